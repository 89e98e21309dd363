/*
 * Keeps one preference, "StartPanel": Start leaves a login-menu scene while it reads 0, and
 * PlayGame stores the 1 that ends this redirect.
 */
#include "account/StartController.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"

void StartController::Start() {
    if (LoginMenu && engine::Prefs::Current().GetInt("StartPanel") == 0)
        if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene("StartPanel");
}

void StartController::PlayGame() { engine::Prefs::Current().SetInt("StartPanel", 1); }
