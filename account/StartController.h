#pragma once
// First-launch redirect: in the sign-in scene, a player who never pressed play on the start
// panel is sent to "StartPanel"; the start panel's play button marks the panel as passed.
#include "engine/core/Component.h"
#include "engine/scene/HandleCodecs.h"

class StartController : public engine::Component {
public:
    static void Describe(engine::Settings<StartController>& s) {
        s.Field("LoginMenu", &StartController::LoginMenu, false);
    }
    static void RegisterMessages(engine::MessageTable& table) { table.Add("PlayGame", &StartController::PlayGame); }

    void Start() override;
    // Stores "StartPanel" = 1; loads no scene itself.
    void PlayGame();

    bool LoginMenu = false;
};
