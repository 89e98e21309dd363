#pragma once
// The blackjack table: the player's money and bet, the deal, the player's and the banker's
// turns, the result and its payout, the broke player's reward and the automatic re-bet.
//
// Money not on the table lives in the preference "Money" and is written on every change. Input
// is taken in one state at a time: chips, Cancel and Deal only while betting (which begins when
// the payout has ended), Hit and Stand only on the player's turn and one at a time, so a round
// pays exactly once. A bet not yet dealt goes back to the money when the table is left.
#include <cstdint>

#include "common/RefSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "games/blackjack/BlackjackRules.h"

class CardBJ;
class CardsSlot;
class Dealer;
class UIButtonsPanel;
class UIChipsPanel;

class Game : public RefSingleton<Game> {
public:
    inline static constexpr int DEFAULT_MONEY = 5000;
    inline static constexpr int BROKE_REWARD = 500;
    inline static constexpr const char* MONEY_KEY = "Money";

    enum class State { Betting, Dealing, PlayerTurn, PlayerAction, BankerTurn, Payout };

    int money = 0;
    int chips = 0;
    int lastChips = 0;
    engine::Ref<engine::Text> totalMonty;
    engine::Ref<engine::GameObject> btnCancel, btnDeal;
    engine::Ref<UIChipsPanel> chipsPanel;
    engine::Ref<UIButtonsPanel> buttonsPanel;
    engine::Ref<Dealer> dealer;
    engine::Ref<CardsSlot> bankerSlot, playerSlot;
    engine::Ref<engine::CanvasGroup> playerScorePanel, bankerScorePanel;
    engine::Ref<engine::Text> playerScore, bankerScore;
    engine::Ref<engine::Text> winMoney;
    engine::Ref<engine::GameObject> winPanel, winBJ, rewardPanel;
    engine::Ref<engine::Text> rewardMoney;
    engine::Ref<engine::Toggle> musicSwitch;
    // The banker's draws come from here; the engine's generator unless a test sets one.
    engine::IRandomSource* random = nullptr;

    static void Describe(engine::Settings<Game>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    int Money() const { return money; }
    // Stores, saves and shows the value (brought into the int range) when it differs.
    void SetMoney(std::int64_t value);

    // Button handlers.
    void GameStart();
    void ClearChips();
    void Hit();
    void Stand();
    void Double() {}
    void Split() {}
    void Exit();
    void AddChips(int chip);
    // The final result check, during the player's turn.
    void Final();
    void RecycleCard(CardBJ& card);

    void ShowDealButtons(bool show);
    // side 1 banker, 2 player, 0 both.
    void ShowScore(int side, bool show, int score);

    bool CanBet(int chip) const { return state == State::Betting && chip > 0 && chip <= money; }
    State CurrentState() const { return state; }
    // Rounds paid out since the table started.
    int Payouts() const { return payouts; }

private:
    engine::Routine DealRoutine();
    engine::Routine HitRoutine();
    engine::Routine StandRoutine();
    engine::Routine BankerTurn();
    engine::Routine PayoutRoutine(blackjack::Decision decision);
    engine::Routine RewardRoutine(int amount);
    engine::Routine BrokeAtStart();
    bool CheckResult(bool final);
    bool DealTo(CardsSlot* slot, bool faceUp);
    void ShowWin(std::int64_t amount, bool blackjack);
    void ReturnBet();
    float DrawChanceValue();
    int BankerPoint();
    int PlayerPoint();

    State state = State::Betting;
    int payouts = 0;
};
