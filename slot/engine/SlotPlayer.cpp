/*
 * Keeps the player's coins, pending win, level and level progress, and raises an event when one of
 * them changes. The coins live in the linked _data object, or in a local field when there is none.
 * Start sets the opening values and raises the load events. Later level changes are only marked as
 * unstored; StoreProgress writes them to the preferences on pause, quit or destruction.
 */
#include "slot/engine/SlotPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "account/AddScoreToPlayFab.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"

namespace Vexo {

void SlotPlayer::Describe(engine::Settings<SlotPlayer>& s)
{
    s.Field("addScoreToPlayFab", &SlotPlayer::addScoreToPlayFab);
    s.Field("_data", &SlotPlayer::_data);
    s.Field("balanceAmountText", &SlotPlayer::balanceAmountText);
    s.Field("defFBCoinsCount", &SlotPlayer::defFBCoinsCount, 100).Min(0);
    s.Field("useLevelUpReward", &SlotPlayer::useLevelUpReward, true);
    s.Field("levelUpReward", &SlotPlayer::levelUpReward, 3000).Min(0);
    s.Field("useBigWinCongratulation", &SlotPlayer::useBigWinCongratulation, true);
    s.Field("minWin", &SlotPlayer::minWin, 5000);
    s.Field("saveData", &SlotPlayer::saveData, false);
}

void SlotPlayer::RegisterMessages(engine::MessageTable& table)
{
    table.Add("GameFinish", &SlotPlayer::GameFinish);
    table.Add("AddFbCoins", &SlotPlayer::AddFbCoins);
    table.Add("SetDefaultData", &SlotPlayer::SetDefaultData);
    table.Add("AddCoins", &SlotPlayer::AddCoins);
}

void SlotPlayer::OnValidate()
{
    defFBCoinsCount = std::max(defFBCoinsCount, 0);
    levelUpReward = std::max(levelUpReward, 0);
}

void SlotPlayer::Awake()
{
    // The first player stays the shared instance, and a later one destroys its own game object.
    // OnDestroy compares before resetting, so the duplicate does not clear the reference to the
    // first.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<SlotPlayer>(this);
}

void SlotPlayer::OnDestroy()
{
    StoreProgress();
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void SlotPlayer::OnApplicationPause(bool paused)
{
    if (paused) {
        StoreProgress();
    }
}

void SlotPlayer::OnApplicationQuit() { StoreProgress(); }

void SlotPlayer::StoreProgress()
{
    if (saveData && progressUnstored) {
        engine::Prefs::Current().SetInt(saveLevelKey, level);
        engine::Prefs::Current().SetFloat(saveLevelProgressKey, levelProgress);
    }
    // The mark is cleared even when saving is off.
    progressUnstored = false;
}

void SlotPlayer::Start()
{
    OnValidate();
    // The balance starts from DEFAULT_COINS each time; unlike the level, it is not read from the
    // preferences.
    SetBalance(DEFAULT_COINS);
    LoadCoinsEvent.Invoke(Coins());
    ShowBalance();
    auto& prefs = engine::Prefs::Current();
    level = saveData ? std::max(prefs.GetInt(saveLevelKey, 0), 0) : 0;
    LoadLevelEvent.Invoke(level);
    float p = saveData ? prefs.GetFloat(saveLevelProgressKey, 0) : 0.0f;
    // std::clamp would let a NaN through, so non-finite values are replaced first. The upper bound
    // stays below 100, the point at which SetLevelProgress turns progress into a level.
    levelProgress = std::isfinite(p) ? std::clamp(p, 0.0f, 99.999f) : 0.0f;
    loaded = true;
    LoadLevelProgressEvent.Invoke(levelProgress);
}

int SlotPlayer::Coins() const { return _data ? _data->Credit : localCoins; }

// Takes a wide value so that callers can add without overflowing; the result is held within
// 0..INT_MAX. With 100 coins, adding -300 leaves 0.
void SlotPlayer::SetBalance(long long value)
{
    const int v = static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
    if (_data) {
        _data->Credit = v;
    } else {
        localCoins = v;
    }
}

void SlotPlayer::ShowBalance()
{
    if (auto* t = balanceAmountText.Get()) {
        t->text = std::to_string(Coins());
    }
}

void SlotPlayer::AddCoins(int count)
{
    const int before = Coins();
    SetBalance(static_cast<long long>(before) + count);
    // Compares the balance after clamping, so taking coins from an empty balance raises no event.
    if (Coins() != before) {
        ChangeCoinsEvent.Invoke(Coins());
        ShowBalance();
    }
}

void SlotPlayer::SetCoinsCount(int count)
{
    const int before = Coins();
    SetBalance(count);
    if (Coins() != before) {
        ChangeCoinsEvent.Invoke(Coins());
        ShowBalance();
    }
}

void SlotPlayer::AddWinCoins(int n) { SetWinCoinsCount(static_cast<int>(std::clamp<long long>(static_cast<long long>(winCoins) + n, 0, INT_MAX))); }

void SlotPlayer::SetWinCoinsCount(int n)
{
    const int v = std::max(n, 0);
    if (v != winCoins) {
        winCoins = v;
        ChangeWinCoinsEvent.Invoke(winCoins);
    }
}

// The win must be added before it is cleared, since both steps use the same field.
void SlotPlayer::TakeWin()
{
    AddCoins(winCoins);
    SetWinCoinsCount(0);
}

void SlotPlayer::AddLevel(int n) { SetLevel(static_cast<int>(std::clamp<long long>(static_cast<long long>(level) + n, 0, INT_MAX)), true); }

void SlotPlayer::SetLevel(int n, bool announce)
{
    const int old = level;
    const int v = std::max(n, 0);
    if (v == old) {
        return;
    }
    level = v;
    progressUnstored = true;
    if (announce) {
        // The reward counts the levels gained: going from 2 to 4 at 3000 each gives 6000, and a
        // drop gives 0. It is only passed to the listeners along with the flag; no coins are added
        // here.
        const long long reward = std::max<long long>(0, (static_cast<long long>(v) - old) * levelUpReward);
        ChangeLevelEvent.Invoke(level, static_cast<int>(std::min<long long>(reward, INT_MAX)), useLevelUpReward);
    }
}

void SlotPlayer::AddLevelProgress(float p) { SetLevelProgress(levelProgress + p, true); }

void SlotPlayer::SetLevelProgress(float p, bool announce)
{
    float v = std::isfinite(p) ? std::max(p, 0.0f) : 0.0f;
    // Each full 100 is worth one level and the rest is not carried over: 250 adds two levels and
    // progress restarts at 0, not 50. The level change is announced even when announce is false.
    if (v >= 100) {
        const double levels = std::floor(static_cast<double>(v) / 100.0);
        SetLevel(static_cast<int>(std::min<double>(static_cast<double>(level) + levels, INT_MAX)), true);
        v = 0;
    }
    if (v == levelProgress) {
        return;
    }
    levelProgress = v;
    progressUnstored = true;
    if (announce) {
        ChangeLevelProgressEvent.Invoke(levelProgress);
    }
}

void SlotPlayer::AddFbCoins()
{
    auto& prefs = engine::Prefs::Current();
    // The coins are given once. The stored flag blocks further calls until SetDefaultData resets
    // it.
    if (prefs.GetInt(saveFbCoinsKey, 0) != 0) {
        return;
    }
    prefs.SetInt(saveFbCoinsKey, 1);
    AddCoins(defFBCoinsCount);
}

// Resets level, progress and the coin gift flag; the balance is left as it is.
void SlotPlayer::SetDefaultData()
{
    engine::Prefs::Current().SetInt(saveFbCoinsKey, 0);
    SetLevel(0, true);
    SetLevelProgress(0, true);
}

// Each limit belongs to the higher step: 499 coins give 0, 500 give 100, and 4500 or more give
// 800.
int SlotPlayer::GameFinishReward(int b)
{
    if (b < 500) return 0;
    if (b < 700) return 100;
    if (b < 900) return 200;
    if (b < 1500) return 300;
    if (b < 2000) return 400;
    if (b < 2500) return 500;
    if (b < 3500) return 600;
    if (b < 4500) return 700;
    return 800;
}

void SlotPlayer::GameFinish()
{
    if (finishPaid) {
        return;
    }
    const int jetons = GameFinishReward(Coins());
    if (jetons <= 0) {
        return;
    }
    AddScoreToPlayFab* writer = addScoreToPlayFab.Get();
    if (writer == nullptr) {
        engine::Log::Error("SlotPlayer: no statistics writer; the game finish pays nothing");
        return;
    }
    // Set only after both early returns, so a call with too few coins or no writer does not use up
    // the single payment.
    finishPaid = true;
    if (_data) {
        // The sum is formed in a wider type and capped, so a large total cannot overflow.
        _data->Jeton = static_cast<int>(std::min<long long>(static_cast<long long>(_data->Jeton) + jetons, INT_MAX));
    }
    writer->JackpotUpdate(jetons);
    engine::Log::Info("Slot game finished: " + std::to_string(jetons) + " jetons");
}

} // namespace Vexo
