/*
 * Holds what the player bets and plays with (line bet, selected lines, auto and free spins, three
 * jackpot pots) and shows it on the labels. The setters share one path: bring the value into its
 * range, return if nothing changed, keep it, store it where it is a saved value, then raise an
 * event. StartRoutine connects the listeners that turn those events, and the slot player's coin
 * events, into label text, so it has to run before changes become visible. Button presses go on to
 * the slot controller, while ApplyBet and ApllyFreeSpin take the price of a spin. HoldFeature
 * multiplies the total bet by the number of held buttons.
 */
#include "slot/engine/SlotControls.h"

#include <algorithm>
#include <climits>

#include "common/Data.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SceneButton.h"
#include "slot/engine/SlotController.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SceneLoader.h"
#include "slot/toolkit/SimpleTween.h"
#include "slot/toolkit/TouchPad.h"
#include "slot/toolkit/TweenIntValue.h"

namespace Vexo {

namespace {

// Clips a 64-bit result to the int range, so that adding 1 to INT_MAX stays at INT_MAX instead of
// overflowing. Callers widen one operand before the arithmetic, otherwise the overflow would
// happen before this call.
int Sat(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A label that is not set in the scene is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::Text>& t, const std::string& text)
{
    if (auto* p = t.Get()) {
        p->text = text;
    }
}

} // namespace

// Lays the digits of a number into the '#' places of a format. With "# ### ### ### ###", 1234567
// becomes "1 234 567" and 123 stays "123". A format without any '#' gives the plain digits. The
// sign is kept apart and put in front at the end, so it takes no digit place.
std::string FormatCoins(long long value, const std::string& format)
{
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (format.find('#') == std::string::npos) {
        return (negative ? "-" : "") + digits;
    }
    // Fill the digit places from the right; digits beyond the places go in front.
    std::string out;
    int d = static_cast<int>(digits.size()) - 1;
    for (int i = static_cast<int>(format.size()) - 1; i >= 0; --i) {
        const char c = format[static_cast<std::size_t>(i)];
        if (c == '#') {
            if (d >= 0) {
                out.insert(out.begin(), digits[static_cast<std::size_t>(d--)]);
            }
        } else if (d >= 0) {
            // A separator is written only while digits remain to its left; without this test short
            // numbers would begin with blanks.
            out.insert(out.begin(), c);
        }
    }
    // With the format "##" and 1234 the loop yields "34" and leaves d at 1, so "12" goes in front
    // and no digit is lost.
    if (d >= 0) {
        out.insert(0, digits.substr(0, static_cast<std::size_t>(d + 1)));
    }
    return (negative ? "-" : "") + out;
}

// ---- HoldFeature -------------------------------------------------------------------------------

void HoldFeature::Describe(engine::Settings<HoldFeature>& s)
{
    s.Field("holdButtons", &HoldFeature::holdButtons);
    s.Field("multiplierText", &HoldFeature::multiplierText);
    // The limit also decides which multipliers can be reached: at the default of 2, only the first
    // two come into play. A limit of 0 turns holding off.
    s.Field("maxHold", &HoldFeature::maxHold, 2).Min(0);
    s.Field("betMultiplier_1", &HoldFeature::betMultiplier_1, 2).Min(1);
    s.Field("betMultiplier_2", &HoldFeature::betMultiplier_2, 4).Min(1);
    s.Field("betMultiplier_3", &HoldFeature::betMultiplier_3, 6).Min(1);
    s.Field("betMultiplier_4", &HoldFeature::betMultiplier_4, 8).Min(1);
}

void HoldFeature::Start()
{
    pressed.clear();
    holdReels.assign(holdButtons.size(), false);
    for (auto& ref : holdButtons) {
        if (SceneButton* b = ref.Get()) {
            b->canFixed = true;
            // The action keeps a checked reference and not a bare pointer, so a click that arrives
            // after this component is gone does nothing.
            engine::Ref<HoldFeature> self(this);
            b->clickEventAction = [self](SceneButton* clicked) {
                if (auto* h = self.Get()) {
                    h->HoldButtonClick(clicked);
                }
            };
        }
    }
    Refresh();
}

// Keeps pressed in the order of pressing, oldest first. A press beyond maxHold releases the oldest
// button to make room: with a limit of 2 and A and B held, pressing C releases A and leaves B and
// C, so the multiplier stays at betMultiplier_2. A button that is already listed is not added
// twice. A click that leaves the button up takes it off the list.
void HoldFeature::HoldButtonClick(SceneButton* button)
{
    engine::Ref<SceneButton> ref(button);
    auto it = std::find(pressed.begin(), pressed.end(), ref);
    if (button->Pressed()) {
        if (it == pressed.end()) {
            if (static_cast<int>(pressed.size()) >= maxHold && !pressed.empty()) {
                if (SceneButton* oldest = pressed.front().Get()) {
                    oldest->Release();
                }
                pressed.erase(pressed.begin());
            }
            if (maxHold > 0) {
                pressed.push_back(ref);
            } else {
                // With a limit of 0 nothing can be held, so the button is let go at once and the
                // multiplier stays 1.
                button->Release();
            }
        }
    } else if (it != pressed.end()) {
        pressed.erase(it);
    }
    Refresh();
}

void HoldFeature::ReleaseAll()
{
    for (auto& p : pressed) {
        if (SceneButton* b = p.Get()) {
            b->Release();
        }
    }
    pressed.clear();
    Refresh();
}

// Derives the multiplier, the held reels and the labels from pressed. It runs after each change of
// that list, so these values are not to be set elsewhere.
void HoldFeature::Refresh()
{
    // Buttons that no longer exist go first, since the count below decides the multiplier.
    pressed.erase(std::remove_if(pressed.begin(), pressed.end(), [](const auto& r) { return !r; }), pressed.end());
    const int n = static_cast<int>(pressed.size());
    // No held button means 1, and four or more share betMultiplier_4. With the default settings
    // three held buttons give 6.
    const int m = n == 0 ? 1 : n == 1 ? betMultiplier_1 : n == 2 ? betMultiplier_2 : n == 3 ? betMultiplier_3 : betMultiplier_4;
    const int next = std::max(m, 1);
    holdReels.assign(holdButtons.size(), false);
    for (std::size_t i = 0; i < holdButtons.size(); ++i) {
        // The flags follow the order of holdButtons, not the order of pressing, so index i belongs
        // to button i.
        holdReels[i] = std::find(pressed.begin(), pressed.end(), holdButtons[i]) != pressed.end();
    }
    for (auto& t : multiplierText) {
        SetText(t, "x" + std::to_string(next));
    }
    if (next != multiplier) {
        // The value is stored before the event, because the listener that shows the total bet
        // reads the multiplier back. An unchanged multiplier raises no event.
        multiplier = next;
        ChangeBetMultiplierEvent.Invoke(multiplier);
    }
}

// ---- SlotControls ------------------------------------------------------------------------------

SlotControls::SlotControls() = default;
SlotControls::~SlotControls() = default;

// Copies plain settings only. Pots, counters, event connections and tweens belong to one running
// instance, so a copy begins with its own defaults for them.
SlotControls::SlotControls(const SlotControls& o)
    : engine::Component(o), miniStart(o.miniStart), maxiStart(o.maxiStart), megaStart(o.megaStart),
      saveData(o.saveData), maxLineBet(o.maxLineBet), defLineBet(o.defLineBet), autoPlayFreeSpins(o.autoPlayFreeSpins),
      defAutoSpins(o.defAutoSpins), maxAutoSpins(o.maxAutoSpins), coinsFormat(o.coinsFormat)
{
}

void SlotControls::Describe(engine::Settings<SlotControls>& s)
{
    using C = SlotControls;
    s.Field("miniStart", &C::miniStart, 10).Min(0);
    s.Field("maxiStart", &C::maxiStart, 20).Min(0);
    s.Field("megaStart", &C::megaStart, 1000).Min(0);
    s.Field("saveData", &C::saveData, false);
    s.Field("maxLineBet", &C::maxLineBet, 20).Min(1);
    s.Field("defLineBet", &C::defLineBet, 1).Min(1);
    s.Field("autoPlayFreeSpins", &C::autoPlayFreeSpins, true);
    // 2147483647 is INT_MAX, which ShowAuto prints as an infinity sign instead of a number.
    s.Field("defAutoSpins", &C::defAutoSpins, 2147483647).Min(1);
    s.Field("maxAutoSpins", &C::maxAutoSpins, 2147483647).Min(1);
    s.Field("coinsFormat", &C::coinsFormat, std::string("# ### ### ### ###"));
    s.Field("miniJackPotWinPuPrefab", &C::miniJackPotWinPuPrefab, std::string());
    s.Field("maxiJackPotWinPuPrefab", &C::maxiJackPotWinPuPrefab, std::string());
    s.Field("megaJackPotWinPuPrefab", &C::megaJackPotWinPuPrefab, std::string());
    s.Field("miniJackPotWinPrefab", &C::miniJackPotWinPrefab, std::string());
    s.Field("maxiJackPotWinPrefab", &C::maxiJackPotWinPrefab, std::string());
    s.Field("megaJackPotWinPrefab", &C::megaJackPotWinPrefab, std::string());
    s.Field("jackPotController", &C::jackPotController);
    s.Field("LineBetSumText", &C::LineBetSumText);
    s.Field("TotalBetSumText", &C::TotalBetSumText);
    s.Field("LinesCountText", &C::LinesCountText);
    s.Field("FreeSpinText", &C::FreeSpinText);
    s.Field("FreeSpinCountText", &C::FreeSpinCountText);
    s.Field("AutoSpinsCountText", &C::AutoSpinsCountText);
    s.Field("InfoText", &C::InfoText);
    s.Field("balanceAmountText", &C::balanceAmountText);
    s.Field("WinAmountText", &C::WinAmountText);
    s.Field("MiniJackpotAmountText", &C::MiniJackpotAmountText);
    s.Field("MaxiJackpotAmountText", &C::MaxiJackpotAmountText);
    s.Field("MegaJackpotAmountText", &C::MegaJackpotAmountText);
    s.Field("spinButton", &C::spinButton);
    s.Field("autoSpinButton", &C::autoSpinButton);
    s.Field("_data", &C::_data);
    s.Field("hold", &C::hold);
    s.Field("slot", &C::slot);
}

void SlotControls::RegisterMessages(engine::MessageTable& table)
{
    table.Add("Spin_Click", &SlotControls::Spin_Click);
    table.Add("AutoSpin_Click", &SlotControls::AutoSpin_Click);
    table.Add("LinesPlus_Click", &SlotControls::LinesPlus_Click);
    table.Add("LinesMinus_Click", &SlotControls::LinesMinus_Click);
    table.Add("LineBetPlus_Click", &SlotControls::LineBetPlus_Click);
    table.Add("LineBetMinus_Click", &SlotControls::LineBetMinus_Click);
    table.Add("AutoSpinPlus_Click", &SlotControls::AutoSpinPlus_Click);
    table.Add("AutoSpinMinus_Click", &SlotControls::AutoSpinMinus_Click);
    table.Add("MaxBet_Click", &SlotControls::MaxBet_Click);
}

// Applies the limits that depend on each other. The maximums are raised to at least 1 first,
// because std::clamp needs a lower bound that is not above the upper one. A maxLineBet of 0 with a
// defLineBet of 5 ends as 1 and 1.
void SlotControls::OnValidate()
{
    miniStart = std::max(miniStart, 0);
    maxiStart = std::max(maxiStart, 0);
    megaStart = std::max(megaStart, 0);
    maxLineBet = std::max(maxLineBet, 1);
    defLineBet = std::clamp(defLineBet, 1, maxLineBet);
    maxAutoSpins = std::max(maxAutoSpins, 1);
    defAutoSpins = std::clamp(defAutoSpins, 1, maxAutoSpins);
}

// The scene name is the prefix, so each slot scene keeps its own pots and auto spin count. In the
// scene "SlotMachine" the mini pot is stored under "SlotMachine_vx_slot_minijackpot".
std::string SlotControls::Key(const char* suffix) const { return SceneLoader::GetCurrentSceneName() + suffix; }

// A hold feature that is disabled or sits on an inactive object counts as absent, and the bet
// multiplier is then 1.
bool SlotControls::UseHold() const
{
    HoldFeature* h = hold.Get();
    return h != nullptr && h->enabled() && h->gameObject().activeInHierarchy();
}

int SlotControls::HoldMultipler() const { return UseHold() ? hold->GetMultiplier() : 1; }

// Line bet times selected lines times hold multiplier: 3 on 20 lines is 60, and with a multiplier
// of 4 it is 240. With no line selected it is 0. The value is computed on each call, so a change
// in any factor shows up without being stored here.
int SlotControls::TotalBet() const
{
    return Sat(static_cast<long long>(lineBet) * selectedLines * HoldMultipler());
}

int SlotControls::GetJackPotCoins(JackPotType type) const
{
    switch (type) {
    case JackPotType::Mini: return miniJackPot;
    case JackPotType::Maxi: return maxiJackPot;
    case JackPotType::Mega: return megaJackPot;
    case JackPotType::None: break;
    }
    return 0;
}

int SlotControls::GetJackPotStart(JackPotType type) const
{
    switch (type) {
    case JackPotType::Mini: return miniStart;
    case JackPotType::Maxi: return maxiStart;
    case JackPotType::Mega: return megaStart;
    case JackPotType::None: break;
    }
    return 0;
}

void SlotControls::Start() { StartCoroutine(StartRoutine()); }

// Waits for the player and, if a slot is set, for its machine, then connects the listeners before
// it sets any value. In that order the pots and the line bet set further down already reach their
// labels through the events.
engine::Routine SlotControls::StartRoutine()
{
    // The machine's lines decide the selected count, so the labels wait for it too.
    while (SlotPlayer::Instance() == nullptr || (slot && !slot->Ready())) {
        co_await engine::NextFrame{};
    }
    SlotPlayer* player = SlotPlayer::Instance();
    engine::Ref<SlotControls> self(this);
    // Every connection is kept in the list so that OnDestroy can cut it; the player's events are
    // not owned by this component.
    connections.push_back(player->ChangeCoinsEvent.AddListener([self](int b) {
        if (self) self->ShowBalance(b);
    }));
    connections.push_back(player->LoadCoinsEvent.AddListener([self](int b) {
        if (self) self->ShowBalance(b);
    }));
    connections.push_back(player->ChangeWinCoinsEvent.AddListener([self](int w) {
        if (self) self->ShowWin(w);
    }));
    connections.push_back(ChangeTotalBetEvent.AddListener([self](int) {
        if (self) self->ShowTotalBet();
    }));
    connections.push_back(ChangeLineBetEvent.AddListener([self](int v) {
        if (self) SetText(self->LineBetSumText, std::to_string(v));
    }));
    connections.push_back(ChangeSelectedLinesEvent.AddListener([self](int v, bool) {
        if (self) SetText(self->LinesCountText, std::to_string(v));
    }));
    connections.push_back(ChangeFreeSpinsEvent.AddListener([self](int) {
        if (self) self->ShowFreeSpins();
    }));
    connections.push_back(ChangeAutoSpinsCounterEvent.AddListener([self](int, int) {
        if (self) self->ShowAuto();
    }));
    connections.push_back(ChangeAutoSpinsEvent.AddListener([self](int) {
        if (self) self->ShowAuto();
    }));
    connections.push_back(ChangeMiniJackPotEvent.AddListener([self](int v) {
        if (self) SetText(self->MiniJackpotAmountText, std::to_string(v));
    }));
    connections.push_back(ChangeMaxiJackPotEvent.AddListener([self](int v) {
        if (self) SetText(self->MaxiJackpotAmountText, std::to_string(v));
    }));
    connections.push_back(ChangeMegaJackPotEvent.AddListener([self](int v) {
        if (self) SetText(self->MegaJackpotAmountText, FormatCoins(v, self->coinsFormat));
    }));

    auto& prefs = engine::Prefs::Current();
    // Reads a stored number only when saving is on and the key exists; otherwise the start value
    // from the settings is used.
    auto stored = [&](const char* suffix, int start) {
        const std::string k = Key(suffix);
        return saveData && prefs.HasKey(k) ? prefs.GetInt(k, start) : start;
    };
    // SetPot lifts the value to its start amount, so a stored 5 with a start of 10 becomes 10.
    SetMiniJackPotCount(stored("_vx_slot_minijackpot", miniStart));
    SetMaxiJackPotCount(stored("_vx_slot_maxijackpot", maxiStart));
    SetMegaJackPotCount(stored("_vx_slot_megajackpot", megaStart));

    SetLineBet(defLineBet);
    if (HoldFeature* h = hold.Get()) {
        connections.push_back(h->ChangeBetMultiplierEvent.AddListener([self](int) {
            if (self) self->ShowTotalBet();
        }));
    }
    // The tween begins at the current balance, so the label does not count up from zero when the
    // scene opens. Without a balance label no tween is made, and ShowBalance then takes its direct
    // path.
    if (balanceAmountText) {
        balanceTween = std::make_unique<TweenIntValue>(SimpleTween::Engine(), SimpleTween::OwnerOf(&gameObject()),
                                                       player->Coins(), 1.0f, 2.0f, true, [self](int v) {
                                                           if (self) SetText(self->balanceAmountText, v > 0 ? FormatCoins(v, self->coinsFormat) : "0");
                                                       });
    }
    if (WinAmountText) {
        winCoinsTween = std::make_unique<TweenIntValue>(SimpleTween::Engine(), SimpleTween::OwnerOf(&gameObject()), 0,
                                                        0.5f, 2.0f, true, [self](int v) {
                                                            if (self) SetText(self->WinAmountText, v > 0 ? FormatCoins(v, self->coinsFormat) : "0");
                                                        });
    }
    SetAutoSpinsCounter(0);
    SetFreeSpinsCount(0);
    // Assigned directly and not through the setter, so that loading neither writes the preference
    // nor raises an event; RefreshLabels shows it right after. The clamp matters when the maximum
    // was lowered since the value was stored: 100 with a maximum of 50 becomes 50.
    autoSpinCount = std::clamp(stored("_vx_slot_autospins", defAutoSpins), 1, maxAutoSpins);
    started = true;
    RefreshLabels();
}

// Cuts the listeners first and then drops the tweens, so no later coin change leads back into this
// component.
void SlotControls::OnDestroy()
{
    for (auto& c : connections) {
        c.Disconnect();
    }
    connections.clear();
    balanceTween.reset();
    winCoinsTween.reset();
}

// A growing balance is left to the tween, whose callback writes the label as it counts. A balance
// at or below the tween's current value is also written right away, so a paid bet shows without
// delay.
void SlotControls::ShowBalance(int balance)
{
    if (balanceTween) {
        balanceTween->Tween(balance, 100);
        if (balance < balanceTween->Value() || balance == balanceTween->Value()) {
            SetText(balanceAmountText, balance > 0 ? FormatCoins(balance, coinsFormat) : "0");
        }
    } else {
        SetText(balanceAmountText, balance > 0 ? FormatCoins(balance, coinsFormat) : "0");
    }
}

// Works like ShowBalance: a rising win counts up, while a win set back to 0 is shown as "0"
// immediately.
void SlotControls::ShowWin(int win)
{
    if (winCoinsTween) {
        winCoinsTween->Tween(win, 100);
        if (win <= winCoinsTween->Value()) {
            SetText(WinAmountText, win > 0 ? FormatCoins(win, coinsFormat) : "0");
        }
    } else {
        SetText(WinAmountText, win > 0 ? FormatCoins(win, coinsFormat) : "0");
    }
}

void SlotControls::ShowTotalBet() { SetText(TotalBetSumText, "TOTAL BET " + std::to_string(TotalBet())); }

// Shows spins done over spins wanted, such as "1/2". The unlimited setting, INT_MAX, appears as an
// infinity sign.
void SlotControls::ShowAuto()
{
    const std::string count = autoSpinCount == INT_MAX ? std::string("\u221E") : std::to_string(autoSpinCount);
    SetText(AutoSpinsCountText, std::to_string(autoSpinsCounter) + "/" + count);
}

// At zero both labels are emptied, so no "0" stays on screen outside free-spin play.
void SlotControls::ShowFreeSpins()
{
    SetText(FreeSpinText, freeSpins > 0 ? "Free Spins" : "");
    SetText(FreeSpinCountText, freeSpins > 0 ? std::to_string(freeSpins) : "");
}

// Writes the labels straight from the current values. The setters stay silent when a value does
// not change, so a label whose value already matched at the start would otherwise keep its scene
// text.
void SlotControls::RefreshLabels()
{
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        SetText(balanceAmountText, p->Coins() > 0 ? FormatCoins(p->Coins(), coinsFormat) : "0");
        const int win = p->WinCoins();
        // A win takes precedence; without one the hint depends on the bet, since a total of 0
        // means that no line is selected.
        SetText(InfoText, win != 0 ? FormatCoins(win, coinsFormat)
                                   : (TotalBet() > 0 ? "Click to SPIN to start!" : "Select any slot line!"));
    }
    SetText(WinAmountText, "0");
    SetText(LineBetSumText, std::to_string(lineBet));
    SetText(LinesCountText, std::to_string(selectedLines));
    ShowTotalBet();
    ShowAuto();
    ShowFreeSpins();
    SetText(MiniJackpotAmountText, FormatCoins(miniJackPot, coinsFormat));
    SetText(MaxiJackpotAmountText, FormatCoins(maxiJackPot, coinsFormat));
    SetText(MegaJackpotAmountText, FormatCoins(megaJackPot, coinsFormat));
}

// During auto play this press ends auto play and starts nothing. A spin that is already running is
// not stopped; it runs to its end.
void SlotControls::Spin_Click()
{
    if (autoPlay) {
        ResetAutoSpinsMode();
        return;
    }
    if (SlotController* s = slot.Get()) {
        s->RunSlots();
    }
}

void SlotControls::AutoSpin_Click()
{
    if (autoPlay) {
        ResetAutoSpinsMode();
        return;
    }
    SetAutoSpinsCounter(0);
    // Set before RunSlots, so that the spin it starts can already see auto play. The counter is
    // reset above for the same reason.
    autoPlay = true;
    if (SlotController* s = slot.Get()) {
        s->RunSlots();
    }
}

// Selects every line and the highest line bet: 20 lines at a maximum of 20 make a total of 400
// without hold. Lines and line bet change one after the other, so listeners may see a total in
// between.
void SlotControls::MaxBet_Click()
{
    if (SlotController* s = slot.Get()) {
        SetSelectedLinesCount(s->LinesCount(), true);
    }
    SetLineBet(maxLineBet);
}

// The slot supplies the upper limit, so without a slot the call changes nothing. The new count is
// stored before the slot and the listeners are told, and the total bet event comes last because
// its value depends on that count.
void SlotControls::SetSelectedLinesCount(int count, bool burn)
{
    SlotController* s = slot.Get();
    if (s == nullptr) {
        return;
    }
    const int lines = s->LinesCount();
    // Without lines there is no valid count; 0 makes the spin ask for a line.
    const int v = lines > 0 ? std::clamp(count, 1, lines) : 0;
    if (v == selectedLines) {
        return;
    }
    selectedLines = v;
    s->OnSelectedLinesChanged(v, burn);
    ChangeSelectedLinesEvent.Invoke(v, burn);
    ChangeTotalBetEvent.Invoke(TotalBet());
}

// A negative n lowers the count. The limits are applied by the setter, so adding 1 to 20 of 20
// lines stays at 20 and raises no event.
void SlotControls::AddSelectedLinesCount(int n, bool burn) { SetSelectedLinesCount(Sat(static_cast<long long>(selectedLines) + n), burn); }

void SlotControls::SetLineBet(int v)
{
    // The inner max keeps the clamp bounds in order even if maxLineBet was set below 1 from code.
    const int nv = std::clamp(v, 1, std::max(maxLineBet, 1));
    if (nv == lineBet) {
        return;
    }
    lineBet = nv;
    ChangeLineBetEvent.Invoke(lineBet);
    ChangeTotalBetEvent.Invoke(TotalBet());
}

void SlotControls::AddLineBet(int n) { SetLineBet(Sat(static_cast<long long>(lineBet) + n)); }

// Sets how many spins auto play should make; the spins already made are kept apart in
// autoSpinsCounter. A changed value is stored before the event goes out.
void SlotControls::SetAutoSpinsCount(int v)
{
    const int nv = std::clamp(v, 1, std::max(maxAutoSpins, 1));
    if (nv == autoSpinCount) {
        return;
    }
    autoSpinCount = nv;
    if (saveData) {
        engine::Prefs::Current().SetInt(Key("_vx_slot_autospins"), autoSpinCount);
    }
    ChangeAutoSpinsEvent.Invoke(autoSpinCount);
}

void SlotControls::AddAutoSpins(int n) { SetAutoSpinsCount(Sat(static_cast<long long>(autoSpinCount) + n)); }

// Only the lower end is limited here; comparing the counter with the wanted count is left to
// others. The event carries both numbers because the label shows them together.
void SlotControls::SetAutoSpinsCounter(int v)
{
    const int nv = std::max(v, 0);
    if (nv == autoSpinsCounter) {
        return;
    }
    autoSpinsCounter = nv;
    ChangeAutoSpinsCounterEvent.Invoke(autoSpinsCounter, autoSpinCount);
}

void SlotControls::IncAutoSpinsCounter() { SetAutoSpinsCounter(Sat(static_cast<long long>(autoSpinsCounter) + 1)); }

void SlotControls::SetFreeSpinsCount(int v)
{
    const int nv = std::max(v, 0);
    if (nv == freeSpins) {
        return;
    }
    freeSpins = nv;
    ChangeFreeSpinsEvent.Invoke(freeSpins);
}

void SlotControls::AddFreeSpins(int n) { SetFreeSpinsCount(Sat(static_cast<long long>(freeSpins) + n)); }

// Uses up one free spin and returns true, or returns false and changes nothing when none is left.
// The caller can then fall back to a paid bet.
bool SlotControls::ApllyFreeSpin()
{
    if (freeSpins < 1) {
        return false;
    }
    SetFreeSpinsCount(freeSpins - 1);
    return true;
}

// Shared by the three pots, with pot passed by reference so the member itself changes. A pot
// cannot fall below its start: with a start of 10, setting 3 gives 10. Each real change is stored
// at once when saving is on, so a pot growing from 250 to 251 is written before its listeners hear
// of it.
void SlotControls::SetPot(int& pot, int v, int start, const char* suffix, engine::EventList<int>& ev)
{
    const int nv = std::max(v, start);
    if (nv == pot) {
        return;
    }
    pot = nv;
    if (saveData) {
        engine::Prefs::Current().SetInt(Key(suffix), pot);
    }
    ev.Invoke(pot);
}

void SlotControls::SetMiniJackPotCount(int v) { SetPot(miniJackPot, v, miniStart, "_vx_slot_minijackpot", ChangeMiniJackPotEvent); }
void SlotControls::SetMaxiJackPotCount(int v) { SetPot(maxiJackPot, v, maxiStart, "_vx_slot_maxijackpot", ChangeMaxiJackPotEvent); }
void SlotControls::SetMegaJackPotCount(int v) { SetPot(megaJackPot, v, megaStart, "_vx_slot_megajackpot", ChangeMegaJackPotEvent); }
void SlotControls::AddMiniJackPot(int n) { SetMiniJackPotCount(Sat(static_cast<long long>(miniJackPot) + n)); }
void SlotControls::AddMaxiJackPot(int n) { SetMaxiJackPotCount(Sat(static_cast<long long>(maxiJackPot) + n)); }
void SlotControls::AddMegaJackPot(int n) { SetMegaJackPotCount(Sat(static_cast<long long>(megaJackPot) + n)); }

void SlotControls::SetJackPotCount(int v, JackPotType type)
{
    switch (type) {
    case JackPotType::Mini: SetMiniJackPotCount(v); break;
    case JackPotType::Maxi: SetMaxiJackPotCount(v); break;
    case JackPotType::Mega: SetMegaJackPotCount(v); break;
    case JackPotType::None: break;
    }
}

// Goes through the setters, so with saving on the stored pots and auto spin count change as well,
// and the labels follow. Selected lines, free spins and the auto spin counter are left as they
// are.
void SlotControls::SetDefaultData()
{
    SetMiniJackPotCount(miniStart);
    SetMaxiJackPotCount(maxiStart);
    SetMegaJackPotCount(megaStart);
    SetLineBet(defLineBet);
    SetAutoSpinsCount(defAutoSpins);
}

// The total is read once, so the amount checked is the amount taken. False means that nothing was
// taken, either because the player is missing or because the money does not cover the bet.
bool SlotControls::ApplyBet()
{
    SlotPlayer* player = SlotPlayer::Instance();
    const int total = TotalBet();
    if (player == nullptr || !player->HasMoneyForBet(total)) {
        return false;
    }
    player->AddCoins(-total);
    return true;
}

// Clears the flag and lets the button up. The counter keeps its value until AutoSpin_Click starts
// the next series from 0.
void SlotControls::ResetAutoSpinsMode()
{
    autoPlay = false;
    if (auto* b = autoSpinButton.Get()) {
        if (auto* sb = b->GetComponent<SceneButton>()) {
            sb->Release();
        }
    }
}

void SlotControls::SetControlActivity(bool activity, bool spinActivity)
{
    // Passing true includes inactive children, so a control that is hidden now has the right state
    // when it appears.
    for (auto* s : gameObject().GetComponentsInChildren<engine::Selectable>(true)) {
        s->interactable = activity;
    }
    for (auto* s : gameObject().GetComponentsInChildren<SceneButton>(true)) {
        s->interactable = activity;
    }
    // Set after the loops, which may have covered the spin button too. This order lets it stay
    // usable while the rest is locked, as when a press should end auto play.
    if (auto* sb = spinButton.Get()) {
        sb->interactable = spinActivity;
    }
    if (SlotController* s = slot.Get()) {
        s->SetLineButtonsActivity(activity);
    }
}

// Starts the animation and the window for a pot. Either name may be empty, which skips that part,
// and the animation also needs jackPotController as its parent. What is created is remembered for
// JPWinCancel to remove.
void SlotControls::JPWinShow(int, JackPotType type)
{
    const std::string* window = nullptr;
    const std::string* animation = nullptr;
    switch (type) {
    case JackPotType::Mini: window = &miniJackPotWinPuPrefab; animation = &miniJackPotWinPrefab; break;
    case JackPotType::Maxi: window = &maxiJackPotWinPuPrefab; animation = &maxiJackPotWinPrefab; break;
    case JackPotType::Mega: window = &megaJackPotWinPuPrefab; animation = &megaJackPotWinPrefab; break;
    case JackPotType::None: return;
    }
    if (!animation->empty() && jackPotController) {
        if (engine::GameObject* a = InstantiateTemplate(*animation, jackPotController.Get())) {
            jpAnimations.emplace_back(a);
        }
    }
    if (!window->empty()) {
        if (SlotGuiController* gui = SlotGuiController::Instance()) {
            if (PopUpsController* w = gui->ShowPopUp(*window)) {
                jpWindows.emplace_back(w);
            }
        }
    }
}

// Keeps a paid amount on the label for some seconds, although the pot itself may already be back
// at its start. After a payout of 251 the label can show 251 while the pot is 10. Call it after
// the pot was reset: the pot's change event writes the same label and would replace the held
// value.
void SlotControls::HoldJackPotLabel(JackPotType type, int shownValue, float seconds, bool closeWindow)
{
    auto label = [this](JackPotType t) -> engine::Ref<engine::Text>& {
        return t == JackPotType::Mini ? MiniJackpotAmountText : t == JackPotType::Maxi ? MaxiJackpotAmountText : MegaJackpotAmountText;
    };
    if (type == JackPotType::None) {
        return;
    }
    SetText(label(type), FormatCoins(shownValue, coinsFormat));
    Invoke(
        [this, type, closeWindow, label] {
            // The pot is read when the time is up, not when the hold began, so growth in the
            // meantime is shown.
            SetText(label(type), FormatCoins(GetJackPotCoins(type), coinsFormat));
            if (closeWindow) {
                JPWinCancel();
            }
        },
        seconds);
}

// Closes the windows and destroys the animations that JPWinShow recorded. Entries that are already
// gone, such as a window the player closed, are skipped. Both lists are emptied, so calling it
// again does no harm.
void SlotControls::JPWinCancel()
{
    for (auto& w : jpWindows) {
        if (PopUpsController* p = w.Get()) {
            p->CloseWindow();
        }
    }
    jpWindows.clear();
    for (auto& a : jpAnimations) {
        if (engine::GameObject* o = a.Get()) {
            engine::Object::Destroy(o);
        }
    }
    jpAnimations.clear();
}

} // namespace Vexo
