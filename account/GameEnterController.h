#pragma once
// The hub's entry gates: the jackpot game needs at least 100 jetons and the horse race at least
// 50, tested on the cached Data.Jeton. A gate opens a welcome panel or the warning panel; it
// loads no scene itself. At hub start it refreshes the factory count and the daily mining text.
#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Resources.h"

#include "account/AddScoreToPlayFab.h"

class GameEnterController : public engine::Component {
public:
    inline static constexpr int JACKPOT_MIN_JETONS = 100;
    inline static constexpr int HORSE_RACE_MIN_JETONS = 50;

    static void Describe(engine::Settings<GameEnterController>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;
    void EnterJackpotGame();
    void EnterHorseRaceGame();

    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;
    engine::Ref<engine::GameObject> _warningPanel;
    engine::Ref<engine::GameObject> JackpotWelcomePanel;
    engine::Ref<engine::GameObject> HorseRaceWelcomePanel;
    engine::AssetRef<Data> _data;

private:
    void Gate(int minimum, const engine::Ref<engine::GameObject>& welcome);
};
