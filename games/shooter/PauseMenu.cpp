/*
 * Switches the game between paused and running, and removes particle objects once they have played
 * out. Escape toggles the pause, while losing focus or being suspended by the system can only
 * start it. Pause and Resume change the flag, the cursor, the menu and the player together.
 */
#include "games/shooter/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Input.h"
#include "games/shooter/PlayerParameters.h"

namespace shooter {

void PauseMenu::Describe(engine::Settings<PauseMenu>& s) {
    s.Field("PauseMenuGO", &PauseMenu::PauseMenuGO);
    s.Field("PlayerParameters", &PauseMenu::playerParameters);
}

void PauseMenu::RegisterMessages(engine::MessageTable& m) {
    m.Add("Pause", &PauseMenu::Pause);
    m.Add("Resume", &PauseMenu::Resume);
}

void PauseMenu::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (GameIsPaused) Resume();
    else Pause();
}

void PauseMenu::OnApplicationFocus(bool focused) {
    // Regaining focus does not resume; the player has to do that. The flag test keeps a focus loss
    // followed by a system pause from pausing twice.
    if (!focused && !GameIsPaused) Pause();
}

void PauseMenu::OnApplicationPause(bool paused) {
    if (paused && !GameIsPaused) Pause();
}

void PauseMenu::Pause() {
    GameIsPaused = true;
    engine::Input::SetCursorLockState(engine::Input::CursorLockMode::None);
    if (PauseMenuGO) PauseMenuGO->SetActive(true);
    if (PlayerParameters* p = playerParameters.Get()) {
        // The flag is raised before PauseStep, so the player's step already sees itself as paused.
        p->isPause = true;
        p->PauseStep();
    } else {
        engine::Log::Error("PauseMenu on '" + name() + "': no player to pause");
    }
}

void PauseMenu::Resume() {
    GameIsPaused = false;
    engine::Input::SetCursorLockState(engine::Input::CursorLockMode::Locked);
    if (PauseMenuGO) PauseMenuGO->SetActive(false);
    if (PlayerParameters* p = playerParameters.Get()) p->ResumeStep();
}

void AutoDestructParticle::Describe(engine::Settings<AutoDestructParticle>& s) {
    s.Field("OnlyDeactivate", &AutoDestructParticle::OnlyDeactivate, false);
}

// Started on each enable, so an object that was only deactivated is watched again when it is
// reused.
void AutoDestructParticle::OnEnable() { StartCoroutine(CheckIfAlive()); }

engine::Routine AutoDestructParticle::CheckIfAlive() {
    engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
    if (!system) co_return;
    while (true) {
        // Waiting before the first test gives the effect time to start; the object goes at the
        // first half-second check that finds it finished.
        co_await engine::WaitForSeconds(0.5f);
        if (system->IsAlive(true)) continue;
        if (OnlyDeactivate) gameObject().SetActive(false);
        else world().Destroy(&gameObject());
        co_return;
    }
}

} // namespace shooter
