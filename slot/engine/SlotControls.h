/*
 * Keeps the numbers a spin is played with in private fields that outside code reads through const
 * getters and changes through the Set and Add methods. The plus and minus click handlers are
 * one-step calls into those same methods, so buttons and code share one path for each value. Event
 * lists let listeners follow bets, lines, spins and pots without polling. HoldFeature keeps its
 * own multiplier and reel flags, which SlotControls reaches through its hold reference.
 */
#pragma once
// The control panel of a slot scene: line bet, selected lines, free spins, auto play and the
// three progressive jackpot pots, shown on labels; it takes the bet from the slot player and
// opens and closes the jackpot windows. Counts saturate at the 32-bit range; pots never fall
// below their start values. HoldFeature holds up to maxHold reels at a higher bet.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "slot/engine/PayLine.h"

namespace engine {
// Forward declarations are enough here because the header names these types only as pointers or
// template arguments. Code that uses their members must include the full definitions.
class Text;
class Button;
class Selectable;
}
struct Data;

namespace Vexo {

class SlotController;
class SlotPlayer;
class SceneButton;
class TweenIntValue;
class PopUpsController;

// "# ### ### ### ###" style formats: each '#' a digit place, other characters as written between
// the groups; leading places without digits vanish with their separators.
std::string FormatCoins(long long value, const std::string& format);

// The pressed buttons, the reel flags and the multiplier describe one selection, so a change to
// one must keep the other two in step. Outside code can only read the flags and the multiplier; a
// selection is changed through HoldButtonClick and ReleaseAll.
class HoldFeature : public engine::Component {
public:
    std::vector<engine::Ref<SceneButton>> holdButtons;
    std::vector<engine::Ref<engine::Text>> multiplierText;
    int maxHold = 2;
    int betMultiplier_1 = 2;
    int betMultiplier_2 = 4;
    int betMultiplier_3 = 6;
    int betMultiplier_4 = 8;

    engine::EventList<int> ChangeBetMultiplierEvent;

    static void Describe(engine::Settings<HoldFeature>& s);

    int GetMultiplier() const { return multiplier; }
    int Length() const { return static_cast<int>(holdButtons.size()); }
    // Hands out a reference to the live flags, not a snapshot. It must not outlive the component,
    // and a caller that needs the flags of an earlier moment has to copy the vector.
    const std::vector<bool>& GetHoldReels() const { return holdReels; }
    // A hold button was clicked (its toggle state already flipped).
    void HoldButtonClick(SceneButton* button);
    void ReleaseAll();

    void Start() override;

private:
    void Refresh();
    std::vector<engine::Ref<SceneButton>> pressed;
    std::vector<bool> holdReels;
    // Starts at 1, the neutral factor, so a bet multiplied by it is unchanged: 20 times 1 stays
    // 20.
    int multiplier = 1;
};

class SlotControls : public engine::Component {
public:
    int miniStart = 10;
    int maxiStart = 20;
    int megaStart = 1000;
    bool saveData = false;
    int maxLineBet = 20;
    int defLineBet = 1;
    bool autoPlayFreeSpins = true;
    // 2147483647 is the largest 32-bit int, so adding even 1 with plain int arithmetic would
    // overflow, which is undefined behaviour. Any step applied to a count this high has to be
    // limited before the addition.
    int defAutoSpins = 2147483647;
    int maxAutoSpins = 2147483647;
    std::string coinsFormat = "# ### ### ### ###";

    std::string miniJackPotWinPuPrefab;
    std::string maxiJackPotWinPuPrefab;
    std::string megaJackPotWinPuPrefab;
    std::string miniJackPotWinPrefab;
    std::string maxiJackPotWinPrefab;
    std::string megaJackPotWinPrefab;
    engine::Ref<engine::GameObject> jackPotController;

    engine::Ref<engine::Text> LineBetSumText;
    engine::Ref<engine::Text> TotalBetSumText;
    engine::Ref<engine::Text> LinesCountText;
    engine::Ref<engine::Text> FreeSpinText;
    engine::Ref<engine::Text> FreeSpinCountText;
    engine::Ref<engine::Text> AutoSpinsCountText;
    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::Text> balanceAmountText;
    engine::Ref<engine::Text> WinAmountText;
    engine::Ref<engine::Text> MiniJackpotAmountText;
    engine::Ref<engine::Text> MaxiJackpotAmountText;
    engine::Ref<engine::Text> MegaJackpotAmountText;
    engine::Ref<engine::Selectable> spinButton;
    engine::Ref<engine::Selectable> autoSpinButton;
    engine::AssetRef<Data> _data;
    engine::Ref<HoldFeature> hold;
    engine::Ref<SlotController> slot;

    engine::EventList<int> ChangeLineBetEvent;
    engine::EventList<int> ChangeTotalBetEvent;
    engine::EventList<int, bool> ChangeSelectedLinesEvent;
    engine::EventList<int> ChangeFreeSpinsEvent;
    engine::EventList<int> ChangeAutoSpinsEvent;
    engine::EventList<int, int> ChangeAutoSpinsCounterEvent;
    engine::EventList<int> ChangeMiniJackPotEvent;
    engine::EventList<int> ChangeMaxiJackPotEvent;
    engine::EventList<int> ChangeMegaJackPotEvent;

    static void Describe(engine::Settings<SlotControls>& s);
    static void RegisterMessages(engine::MessageTable& table);

    SlotControls();
    // Has to be declared because the unique_ptr members cannot be copied, which would delete the
    // implicit copy constructor. A new field must be considered in its definition too.
    SlotControls(const SlotControls& other);
    // Defined outside the header because unique_ptr needs the complete TweenIntValue to delete it,
    // and only a forward declaration is visible here.
    ~SlotControls() override;

    int LineBet() const { return lineBet; }
    int SelectedLinesCount() const { return selectedLines; }
    int FreeSpins() const { return freeSpins; }
    int AutoSpinCount() const { return autoSpinCount; }
    int AutoSpinsCounter() const { return autoSpinsCounter; }
    bool Auto() const { return autoPlay; }
    int MiniJackPot() const { return miniJackPot; }
    int MaxiJackPot() const { return maxiJackPot; }
    int MegaJackPot() const { return megaJackPot; }
    int HoldMultipler() const;
    bool UseHold() const;
    int TotalBet() const;
    bool HasFreeSpin() const { return freeSpins > 0; }
    bool AnyLineSelected() const { return selectedLines > 0; }
    int GetJackPotCoins(JackPotType type) const;
    int GetJackPotStart(JackPotType type) const;
    bool Started() const { return started; }

    void Spin_Click();
    void AutoSpin_Click();
    // The second argument is the burn flag: true when a line is added, false when one is removed.
    // The handlers check no limits themselves and pass on just the step.
    void LinesPlus_Click() { AddSelectedLinesCount(1, true); }
    void LinesMinus_Click() { AddSelectedLinesCount(-1, false); }
    void LineBetPlus_Click() { AddLineBet(1); }
    void LineBetMinus_Click() { AddLineBet(-1); }
    void AutoSpinPlus_Click() { AddAutoSpins(1); }
    void AutoSpinMinus_Click() { AddAutoSpins(-1); }
    void MaxBet_Click();

    void SetSelectedLinesCount(int count, bool burn);
    void AddSelectedLinesCount(int n, bool burn);
    void SetLineBet(int v);
    void AddLineBet(int n);
    // Goes through SetLineBet instead of writing lineBet, so the maximum takes the same path as
    // any other bet.
    void SetMaxLineBet() { SetLineBet(maxLineBet); }
    void SetAutoSpinsCount(int v);
    void AddAutoSpins(int n);
    void SetAutoSpinsCounter(int v);
    void IncAutoSpinsCounter();
    void SetFreeSpinsCount(int v);
    void AddFreeSpins(int n);
    bool ApllyFreeSpin();
    void SetMiniJackPotCount(int v);
    void SetMaxiJackPotCount(int v);
    void SetMegaJackPotCount(int v);
    void AddMiniJackPot(int n);
    void AddMaxiJackPot(int n);
    void AddMegaJackPot(int n);
    void SetJackPotCount(int v, JackPotType type);
    void SetDefaultData();

    bool ApplyBet();
    void ResetAutoSpinsMode();
    void SetControlActivity(bool activity, bool spinActivity);
    void JPWinShow(int coins, JackPotType type);
    void JPWinCancel();
    // The pot's label shows the won value for seconds, then the pot as it is; with closeWindow
    // the jackpot windows close then too.
    void HoldJackPotLabel(JackPotType type, int shownValue, float seconds, bool closeWindow);
    void RefreshLabels();
    // Only counts above 1 take the plural: 2 gives "coins", while 1 and 0 both give "coin".
    static std::string GetMoneyName(int n) { return n > 1 ? "coins" : "coin"; }

    void Start() override;
    void OnValidate() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    std::string Key(const char* suffix) const;
    // Shared by the pots: the field comes in by reference, and the start value, key suffix and
    // event are the parts that differ. All of these arguments must belong to the same pot, since
    // the types alone would not reveal a mixed-up call.
    void SetPot(int& pot, int v, int start, const char* suffix, engine::EventList<int>& ev);
    void ShowBalance(int balance);
    void ShowWin(int win);
    void ShowTotalBet();
    void ShowAuto();
    void ShowFreeSpins();
    void ShowPots(bool fullRefresh);

    int lineBet = 1;
    int selectedLines = 0;
    int freeSpins = 0;
    int autoSpinCount = 2147483647;
    int autoSpinsCounter = 0;
    bool autoPlay = false;
    // The pot initialisers are 0, below the default start values of 10, 20 and 1000, so 0 here is
    // a not-yet-set state and not a valid pot.
    int miniJackPot = 0;
    int maxiJackPot = 0;
    int megaJackPot = 0;
    bool started = false;
    std::unique_ptr<TweenIntValue> balanceTween;
    std::unique_ptr<TweenIntValue> winCoinsTween;
    std::vector<engine::Ref<PopUpsController>> jpWindows;
    std::vector<engine::Ref<engine::GameObject>> jpAnimations;
    std::vector<engine::Connection> connections;
};

} // namespace Vexo
