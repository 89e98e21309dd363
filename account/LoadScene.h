#pragma once
// Scene loading by name from buttons; each button gives the scene name as its argument. An
// unknown scene is logged by the scene manager and the button stays usable.
#include "engine/core/Component.h"

#include <string>

class LoadScene : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table) { table.Add("LoadGame", &LoadScene::LoadGame); }
    void LoadGame(std::string nameScene);
};
