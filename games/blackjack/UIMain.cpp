/*
 * Turns the screen to landscape left unless it is already in either landscape orientation, and
 * loads BJScene on StartGame, which does nothing without a current scene manager.
 */
#include "games/blackjack/UIMain.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"

void UIMain::Start() {
    const auto now = engine::Screen::orientation();
    if (now != engine::ScreenOrientation::LandscapeLeft && now != engine::ScreenOrientation::LandscapeRight)
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void UIMain::StartGame() {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene("BJScene");
}
