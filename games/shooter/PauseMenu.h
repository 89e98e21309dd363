#pragma once
// The escape-key pause (it freezes the player, not the game's time) and effects that put
// themselves away once their particles are done.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class Settings;
}

namespace shooter {

class PlayerParameters;

class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> PauseMenuGO;
    engine::Ref<PlayerParameters> playerParameters;
    bool GameIsPaused = false;

    static void Describe(engine::Settings<PauseMenu>& s);
    static void RegisterMessages(engine::MessageTable& m);
    void Update() override;
    // The window giving the pointer back (focus lost, minimised) pauses a game in play, so the
    // look never sits unlocked while play goes on.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void Pause();
    void Resume();
};

class AutoDestructParticle : public engine::Component {
public:
    bool OnlyDeactivate = false;

    static void Describe(engine::Settings<AutoDestructParticle>& s);
    void OnEnable() override;

private:
    engine::Routine CheckIfAlive();
};

} // namespace shooter
