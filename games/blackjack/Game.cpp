/*
 * Runs a round as a state machine driven by button handlers and coroutines. A handler checks the
 * state, changes it at once, and then starts the routine that plays the action out over time. The
 * deal, hit and stand paths meet in CheckResult, which starts the payout when the rules give a
 * decision, and the payout opens betting again. A bet is moved out of money into chips when it is
 * placed, so money plus chips is the player's total while betting.
 */
#include "games/blackjack/Game.h"

#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "games/blackjack/CardsSlot.h"
#include "games/blackjack/Chip.h"
#include "games/blackjack/Dealer.h"
#include "games/blackjack/SoundManagerBJ.h"
#include "games/blackjack/UIButtonsPanel.h"
#include "games/blackjack/UIChipsPanel.h"

using blackjack::Decision;
using blackjack::RESULT;

namespace {
// Matches the 0.5 s flight in CardsSlot::AddCard, so the next step waits until the card has
// landed.
constexpr float CARD_SECONDS = 0.5f;

SoundManagerBJ* Sound() { return SoundManagerBJ::Instance(); }

void PlayButtonSound() {
    if (SoundManagerBJ* sound = Sound()) sound->PlayButton();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Grows from nothing, stays, then shrinks away.
void Pop(engine::GameObject& panel, float holdSeconds) {
    // Stops an earlier pop of the same panel, whose scaling would otherwise fight with this one.
    engine::Tweens::Kill(panel.transform());
    panel.transform().localScale = engine::Vector3(0, 0, 0);
    panel.SetActive(true);
    engine::Ref<engine::GameObject> target(&panel);
    // Growing takes 0.2 s, then comes the hold, then 0.2 s of shrinking: a hold of 1 s makes 1.4
    // s. The panel ends at scale zero but stays active.
    engine::Tweens::Scale(panel.transform(), 1.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([target, holdSeconds] {
        if (engine::GameObject* p = target.Get())
            engine::Tweens::Scale(p->transform(), 0.0f, 0.2f).SetDelay(holdSeconds).SetEase(engine::Ease::InBack);
    });
}
} // namespace

void Game::Describe(engine::Settings<Game>& s) {
    s.Field("totalMonty", &Game::totalMonty);
    s.Field("btnCancel", &Game::btnCancel);
    s.Field("btnDeal", &Game::btnDeal);
    s.Field("chipsPanel", &Game::chipsPanel);
    s.Field("buttonsPanel", &Game::buttonsPanel);
    s.Field("dealer", &Game::dealer);
    s.Field("bankerSlot", &Game::bankerSlot);
    s.Field("playerSlot", &Game::playerSlot);
    s.Field("playerScorePanel", &Game::playerScorePanel);
    s.Field("bankerScorePanel", &Game::bankerScorePanel);
    s.Field("playerScore", &Game::playerScore);
    s.Field("bankerScore", &Game::bankerScore);
    s.Field("winMoney", &Game::winMoney);
    s.Field("winPanel", &Game::winPanel);
    s.Field("winBJ", &Game::winBJ);
    s.Field("rewardPanel", &Game::rewardPanel);
    s.Field("rewardMoney", &Game::rewardMoney);
    s.Field("musicSwitch", &Game::musicSwitch);
}

void Game::RegisterMessages(engine::MessageTable& table) {
    table.Add("GameStart", &Game::GameStart);
    table.Add("ClearChips", &Game::ClearChips);
    table.Add("Hit", &Game::Hit);
    table.Add("Stand", &Game::Stand);
    table.Add("Double", &Game::Double);
    table.Add("Split", &Game::Split);
    table.Add("Exit", &Game::Exit);
    table.Add("AddChips", &Game::AddChips);
    table.Add("Final", &Game::Final);
}

void Game::Start() {
    // Another kind of value under the key reads as the default, like any missing key.
    const int stored = engine::Prefs::Current().GetInt(MONEY_KEY, DEFAULT_MONEY);
    money = stored;
    // The negative value is already in money, so SetMoney(0) sees a difference and saves the
    // correction.
    if (stored < 0) SetMoney(0);
    // Shown directly because SetMoney does nothing when the value is unchanged, which is the usual
    // case at start.
    if (auto* text = totalMonty.Get()) text->text = std::to_string(money);
    if (auto* panel = chipsPanel.Get()) panel->RefreshChips(money);
    if (Chip* stack = Chip::Instance()) stack->Clear();
    ShowDealButtons(false);
    SetActive(winPanel, false);
    SetActive(rewardPanel, false);
    if (auto* toggle = musicSwitch.Get(); toggle && Sound()) toggle->SetIsOn(Sound()->mute(), false);
    if (money <= 0) {
        // The payout state keeps CanBet false until BrokeAtStart has paid the reward.
        state = State::Payout;
        StartCoroutine(BrokeAtStart());
    }
}

void Game::OnDestroy() {
    // Exit, quitting and destruction can follow one another; the first call sets chips to 0, so
    // later ones add nothing.
    ReturnBet();
    RefSingleton<Game>::OnDestroy();
}

void Game::OnApplicationQuit() { ReturnBet(); }

void Game::ReturnBet() {
    // Once the deal has begun the bet stays at stake, and leaving the table doesn't give it back.
    if (state != State::Betting || chips <= 0) return;
    const int bet = chips;
    chips = 0;
    SetMoney(static_cast<std::int64_t>(money) + bet);
}

// Takes 64 bits so that callers can add a bet or winnings to money without overflowing int; the
// sum is clamped afterwards.
void Game::SetMoney(std::int64_t value) {
    const int clamped = blackjack::ClampMoney(value);
    // An equal value causes no write to the preferences and no redraw.
    if (clamped == money) return;
    money = clamped;
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetInt(MONEY_KEY, money);
    prefs.Save();
    if (auto* panel = chipsPanel.Get()) panel->RefreshChips(money);
    if (auto* text = totalMonty.Get()) text->text = std::to_string(money);
}

void Game::ShowDealButtons(bool show) {
    SetActive(btnDeal, show);
    SetActive(btnCancel, show);
}

void Game::ShowScore(int side, bool show, int score) {
    auto apply = [&](const engine::Ref<engine::CanvasGroup>& panel, const engine::Ref<engine::Text>& text) {
        // Side 0 leaves the score texts alone, so hiding both panels doesn't flash a 0 while they
        // fade.
        if (show && side != 0)
            if (auto* t = text.Get()) t->text = std::to_string(score);
        engine::CanvasGroup* group = panel.Get();
        if (!group) return;
        const float target = show ? 1.0f : 0.0f;
        // A fade still running is stopped first, so a panel caught halfway turns towards the new
        // target from its current alpha.
        engine::Tweens::Kill(*group);
        if (group->alpha != target) engine::Tweens::Fade(*group, target, 0.2f);
    };
    if (side == 0 || side == 1) apply(bankerScorePanel, bankerScore);
    if (side == 0 || side == 2) apply(playerScorePanel, playerScore);
}

void Game::AddChips(int chip) {
    if (!CanBet(chip)) return;
    chips += chip;
    // With money 5000, a chip of 100 leaves 4900 in money and 100 in chips. The lower amount is
    // saved straight away.
    SetMoney(static_cast<std::int64_t>(money) - chip);
    ShowDealButtons(true);
}

void Game::ClearChips() {
    if (state != State::Betting) return;
    PlayButtonSound();
    const int bet = chips;
    chips = 0;
    SetMoney(static_cast<std::int64_t>(money) + bet);
    if (Chip* stack = Chip::Instance()) stack->Clear();
    ShowDealButtons(false);
}

void Game::GameStart() {
    if (state != State::Betting || chips <= 0) return;
    // Set before the routine starts, so a second press is refused during the deal.
    state = State::Dealing;
    StartCoroutine(DealRoutine());
}

void Game::Hit() {
    if (state != State::PlayerTurn) return;
    // PlayerAction shuts out Hit, Stand and Final until HitRoutine hands the turn back or ends the
    // round.
    state = State::PlayerAction;
    StartCoroutine(HitRoutine());
}

void Game::Stand() {
    if (state != State::PlayerTurn) return;
    state = State::BankerTurn;
    StartCoroutine(StandRoutine());
}

void Game::Final() {
    if (state != State::PlayerTurn) return;
    // Judges the hands as they stand, without a banker's turn.
    CheckResult(true);
}

void Game::Exit() {
    // Must come before the scene change, while the bet can still be put back and saved.
    ReturnBet();
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(0);
}

void Game::RecycleCard(CardBJ& card) {
    // Without a dealer there is no pool to return to, so the card is just hidden.
    if (Dealer* d = dealer.Get()) d->Recycle(card);
    else card.gameObject().SetActive(false);
}

int Game::BankerPoint() {
    CardsSlot* slot = bankerSlot.Get();
    // Not a plain read: GetPoint may lower aces in the hand.
    return slot ? slot->GetPoint() : 0;
}

int Game::PlayerPoint() {
    CardsSlot* slot = playerSlot.Get();
    return slot ? slot->GetPoint() : 0;
}

bool Game::DealTo(CardsSlot* slot, bool faceUp) {
    Dealer* d = dealer.Get();
    if (!slot || !d) return false;
    CardBJ* card = d->Deal();
    // False tells BankerTurn to stop drawing, as no card reached the hand.
    if (!card) return false;
    slot->AddCard(*card, faceUp);
    return true;
}

float Game::DrawChanceValue() {
    engine::IRandomSource& source = random ? *random : engine::Random::Source();
    const float r = source.Value();
    // Value() may give 1 itself; the draw is from [0, 1).
    return r < 1.0f ? r : 0.99999994f;
}

engine::Routine Game::DealRoutine() {
    PlayButtonSound();
    ShowDealButtons(false);
    if (auto* panel = chipsPanel.Get()) panel->HidePanel();
    if (Chip* stack = Chip::Instance()) stack->FlyToSide();
    // Gives the bet time to move aside. With the four card waits, the result is checked 3 s after
    // Deal was pressed.
    co_await engine::WaitForSeconds(1.0f);
    DealTo(playerSlot.Get(), true);
    co_await engine::WaitForSeconds(CARD_SECONDS);
    DealTo(playerSlot.Get(), true);
    co_await engine::WaitForSeconds(CARD_SECONDS);
    DealTo(bankerSlot.Get(), true);
    co_await engine::WaitForSeconds(CARD_SECONDS);
    // The banker's second card stays face down, yet its points already count in the check below.
    DealTo(bankerSlot.Get(), false);
    co_await engine::WaitForSeconds(CARD_SECONDS);
    // The round may be settled by the deal alone; otherwise the player's turn begins.
    if (!CheckResult(false)) {
        state = State::PlayerTurn;
        if (auto* panel = buttonsPanel.Get()) panel->ShowButtons(false, false);
    }
}

engine::Routine Game::HitRoutine() {
    PlayButtonSound();
    DealTo(playerSlot.Get(), true);
    co_await engine::WaitForSeconds(CARD_SECONDS);
    const int p = PlayerPoint();
    ShowScore(2, true, p);
    // At 21 or more there is nothing left for the player to decide, so the banker plays at once;
    // at 20 another hit is still possible.
    if (p > 20) {
        state = State::BankerTurn;
        co_await BankerTurn();
        CheckResult(true);
    } else if (!CheckResult(false)) {
        state = State::PlayerTurn;
    }
}

engine::Routine Game::StandRoutine() {
    PlayButtonSound();
    co_await BankerTurn();
    CheckResult(true);
}

engine::Routine Game::BankerTurn() {
    while (true) {
        // The first pass turns over the hidden card; cards already up or turning ignore the call.
        if (auto* slot = bankerSlot.Get()) slot->FlipAll();
        const int b = BankerPoint();
        ShowScore(1, true, b);
        const int p = PlayerPoint();
        // The rules are asked first; the random draw matters when they leave the choice open.
        if (blackjack::BankerStops(b, p)) break;
        const float chance = blackjack::DrawChance(b);
        const float r = DrawChanceValue();
        std::ostringstream line;
        line << "Point: " << b << " : Rnd:" << r << " < " << chance;
        engine::Log::Info(line.str());
        // With a chance of 0.4, an r of 0.39 draws a card and an r of 0.4 stops. The strict
        // comparison means a chance of 0 never draws.
        if (!(chance > r)) break;
        if (!DealTo(bankerSlot.Get(), true)) break;
        co_await engine::WaitForSeconds(CARD_SECONDS);
    }
}

bool Game::CheckResult(bool final) {
    // The round is already decided, so the caller is told so and no second payout starts.
    if (state == State::Payout) return true;
    const int b = BankerPoint();
    const int p = PlayerPoint();
    ShowScore(2, true, p);
    const auto decision = blackjack::Decide(b, p, final);
    // No decision yet: the state is left alone and the caller carries on with the round.
    if (!decision) return false;
    engine::Log::Info(std::string(blackjack::ResultName(decision->result)) + "," + std::to_string(decision->point));
    state = State::Payout;
    StartCoroutine(PayoutRoutine(*decision));
    return true;
}

void Game::ShowWin(std::int64_t amount, bool blackjack) {
    engine::GameObject* panel = winPanel.Get();
    if (!panel) return;
    if (auto* text = winMoney.Get()) text->text = "+" + std::to_string(amount);
    SetActive(winBJ, blackjack);
    Pop(*panel, 1.0f);
}

// The decision is taken by value so the coroutine keeps its own copy; the one in CheckResult is
// gone by the time the first wait ends.
engine::Routine Game::PayoutRoutine(Decision decision) {
    ++payouts;
    if (auto* slot = bankerSlot.Get()) slot->FlipAll();
    ShowScore(1, true, BankerPoint());
    ShowScore(2, true, PlayerPoint());
    if (auto* panel = buttonsPanel.Get()) panel->HideButtons();
    co_await engine::WaitForSeconds(1.0f);

    // Fetched after the wait and used before the next one, since a raw pointer would not show that
    // the object had gone.
    Chip* stack = Chip::Instance();
    // The stake left money when it was bet, so a loss needs no further change to it.
    if (decision.result == RESULT::BANKER_WIN) {
        if (SoundManagerBJ* sound = Sound()) sound->PlayFailed();
        if (stack) stack->FlyToBanker();
    } else {
        if (stack) stack->FlyToPlayer();
        if (decision.result == RESULT::PLAYER_WIN) {
            if (SoundManagerBJ* sound = Sound()) sound->PlayWin();
            const std::int64_t w = blackjack::Winnings(chips, decision.point);
            if (w > 0) {
                ShowWin(w, decision.point == 21);
                // The stake comes back together with the winnings: money 4900, a bet of 100 and
                // winnings of 150 make 5150.
                SetMoney(static_cast<std::int64_t>(money) + w + chips);
                co_await engine::WaitForSeconds(2.0f);
            }
        } else {
            // Neither side wins, so just the stake is returned: 4900 and a bet of 100 make 5000
            // again.
            SetMoney(static_cast<std::int64_t>(money) + chips);
        }
    }

    // Remembers the bet for the next round if it can still be paid: 300 left after a bet of 500
    // gives 0. This comes before the reward, so a player who has just lost everything doesn't have
    // the reward staked automatically.
    lastChips = money < chips ? 0 : chips;
    chips = 0;
    if (auto* slot = bankerSlot.Get()) slot->RemoveAll();
    if (auto* slot = playerSlot.Get()) slot->RemoveAll();
    if (auto* panel = chipsPanel.Get()) panel->ShowPanel();
    ShowScore(0, false, 0);

    if (money <= 0) {
        // The state is still Payout during the reward, so no chip can be placed until it is paid.
        co_await engine::WaitForSeconds(2.0f);
        co_await RewardRoutine(BROKE_REWARD);
    }
    if (lastChips > 0 && lastChips <= money) {
        co_await engine::WaitForSeconds(1.0f);
        // Nothing waits between here and the change to Betting, so the new bet is never on the
        // table in a state where ReturnBet would refuse it.
        chips += lastChips;
        SetMoney(static_cast<std::int64_t>(money) - lastChips);
        // Looked up again because waits have passed since stack was read.
        if (Chip* s = Chip::Instance()) s->ShowChips(nullptr, engine::Vector3(640, 0, 0));
        ShowDealButtons(true);
    }
    state = State::Betting;
}

// Grows in, and 1 s after it has grown pays the amount and shrinks away; ends 2 s after it
// appeared.
engine::Routine Game::RewardRoutine(int amount) {
    if (auto* text = rewardMoney.Get()) text->text = std::to_string(amount);
    if (engine::GameObject* panel = rewardPanel.Get()) Pop(*panel, 1.0f);
    // 0.2 s of growing plus the 1 s hold: the money rises just as the panel starts to shrink.
    co_await engine::WaitForSeconds(1.2f);
    SetMoney(static_cast<std::int64_t>(money) + amount);
    co_await engine::WaitForSeconds(0.8f);
}

engine::Routine Game::BrokeAtStart() {
    co_await RewardRoutine(BROKE_REWARD);
    // Betting opens after the whole reward has played, when money is no longer 0.
    state = State::Betting;
}
