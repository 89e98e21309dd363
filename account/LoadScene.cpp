/*
 * Passes the button's scene name to the current scene manager, or logs an error when there is
 * none.
 */
#include "account/LoadScene.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

void LoadScene::LoadGame(std::string nameScene) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) {
        engine::Log::Error("LoadScene: no scene manager to load '" + nameScene + "'");
        return;
    }
    scenes->LoadScene(nameScene);
}
