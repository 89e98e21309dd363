/*
 * Decides from the cached jeton balance whether a game button opens that game's welcome panel or
 * the shared warning panel. On start it also has the writer refresh the factory count and fill in
 * the daily mining text.
 */
#include "account/GameEnterController.h"

#include "account/AddScoreToPlayFab.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void GameEnterController::Describe(engine::Settings<GameEnterController>& s) {
    s.Field("addScoreToPlayFab", &GameEnterController::addScoreToPlayFab);
    s.Field("_warningPanel", &GameEnterController::_warningPanel);
    s.Field("JackpotWelcomePanel", &GameEnterController::JackpotWelcomePanel);
    s.Field("HorseRaceWelcomePanel", &GameEnterController::HorseRaceWelcomePanel);
    s.Field("_data", &GameEnterController::_data);
}

void GameEnterController::RegisterMessages(engine::MessageTable& table) {
    table.Add("EnterJackpotGame", &GameEnterController::EnterJackpotGame);
    table.Add("EnterHorseRaceGame", &GameEnterController::EnterHorseRaceGame);
}

void GameEnterController::Start() {
    AddScoreToPlayFab* writer = addScoreToPlayFab.Get();
    if (!writer) {
        engine::Log::Error("GameEnterController: there is no AddScoreToPlayFab component set");
        return;
    }
    // This only starts a request, so the calculation on the next line uses the count already
    // cached: a cached 0 shows 5 even if the service holds 4.
    writer->GetControlFactory();
    writer->CalculatorDailyMining();
}

void GameEnterController::Gate(int minimum, const engine::Ref<engine::GameObject>& welcome) {
    // Without a Data asset the balance counts as 0.
    const int jetons = _data ? _data->Jeton : 0;
    // Having exactly the minimum is enough to enter; one jeton fewer brings up the warning.
    const engine::Ref<engine::GameObject>& panel = jetons < minimum ? _warningPanel : welcome;
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void GameEnterController::EnterJackpotGame() { Gate(JACKPOT_MIN_JETONS, JackpotWelcomePanel); }

void GameEnterController::EnterHorseRaceGame() { Gate(HORSE_RACE_MIN_JETONS, HorseRaceWelcomePanel); }
