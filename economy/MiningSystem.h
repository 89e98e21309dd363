#pragma once
// The mining screen: up to four machines bought with tokens ("Puntuation"), and a mine that runs
// once per service period ("timer" 1 while it has run) and credits the machines owned (at least
// 1) plus three per factory. The statistics are the truth; the screen reads them at start and
// keeps its run and buy buttons away until both "timer" and "Mining" have replied, so a slow
// reply can never let a player run twice or buy over a count it does not know yet.
//
// Money steps do not depend on the screen: a purchase takes the tokens first and then records
// the machine (giving the tokens back if that fails); a run claims the period first and then
// pays, and a payout the service refused is kept on the device and paid at the next visit.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "account/AddScoreToPlayFab.h"
#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Graphic.h"

class MiningSystem : public engine::Component {
public:
    inline static constexpr int MACHINE_PRICE = 5;
    inline static constexpr int MAX_MACHINES = 4;
    inline static constexpr float LOADING_SECONDS = 1.0f;
    // Stored preference (suffixed with the display name) holding a refused run payout.
    inline static constexpr std::string_view PENDING_PAYOUT_KEY = AddScoreToPlayFab::MINING_PENDING_KEY;

    static void Describe(engine::Settings<MiningSystem>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;

    void miningAdd();
    void Run();
    void CalculatorDailyMining(int daily);
    void ControllerMiningMachine();
    void ControllerData();

    void GetControlToken();
    void GetControlMining();
    void GetControlTimer();
    void GetControlFactory();
    void TokenUpdate(int amount);
    void MiningUpdate(int amount);
    void TimerUpdate();
    void RunMining(int machines);

    // What a run credits now: machines (at least 1) + 3 per factory.
    int RunCredit() const;
    // Both "timer" and "Mining" have replied: the run and buy buttons may act.
    bool Ready() const { return timerKnown && miningKnown; }

    // Settings.
    engine::Ref<engine::GameObject> _loadingPanel;
    engine::Ref<engine::Text> _dailyMiningAmount;
    engine::Ref<engine::Text> _playerCoin;
    engine::AssetRef<Data> _data;
    engine::Ref<engine::GameObject> _mining1, _mining2, _mining3, _mining4;
    engine::Ref<engine::GameObject> RunButton, BuyButton, OffLight, OnLight;
    // Animations: t1-t3 the mine, then three per machine (t4-t6 machine 1 ... t13-t15 machine 4).
    engine::Ref<engine::TweenAnimation> t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15;
    // State.
    int timer = 0;
    int _token = 0;

private:
    engine::Routine Loading();
    std::array<engine::TweenAnimation*, 15> Animations() const;
    void ShowButtons();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool on) const;
    void PayPendingPayout();
    std::string PendingKey() const;
    void RefreshBalances();

    bool timerKnown = false;
    bool miningKnown = false;
    bool purchasing = false; // a purchase's writes are out: further presses wait
    bool running = false;    // a run's writes are out
};
