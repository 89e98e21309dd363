/*
 * Runs a slot machine from its data file to the payout. Start loads the machine and builds reels,
 * probes, line drawings and helpers, and a spin is refused until it has finished. RunSlots checks
 * that a spin may begin and takes the free spin or bet; the coroutine RunSlotsAsync then turns the
 * reels, reads the result, pays it and may call RunSlots again for auto or free spins. slotsRunned
 * is the shared gate: while it is set, new spins and line clicks are ignored.
 */
#include "slot/engine/SlotController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "slot/engine/SceneButton.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotEvents.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/engine/SpinPayout.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SoundMaster.h"
#include "slot/toolkit/ToolkitUtil.h"

namespace Vexo {

namespace {

// Ten colours, reused in turn: the eleventh line gets the first one again.
const engine::Color LINE_COLORS[] = {
    {0.95f, 0.25f, 0.25f, 1}, {0.25f, 0.6f, 1, 1},    {0.3f, 0.9f, 0.35f, 1}, {1, 0.85f, 0.2f, 1},
    {0.85f, 0.35f, 0.95f, 1}, {0.2f, 0.9f, 0.9f, 1},  {1, 0.55f, 0.15f, 1},   {0.6f, 0.8f, 0.2f, 1},
    {1, 0.45f, 0.7f, 1},      {0.55f, 0.5f, 1, 1},
};

} // namespace

void EntryEvent::Describe(engine::Settings<EntryEvent>& s)
{
    // With the default -1 a scatter row stays silent, since scatter events are raised just for
    // entries of 0 or more.
    s.Field("entry", &EntryEvent::entry, -1);
    s.Field("event", &EntryEvent::event);
}

SlotController::SlotController() = default;
SlotController::~SlotController() = default;

// Copies the tuning values and event tables but not controls, menuController, slotGroupsBeh or the
// objects built by Start. A copy therefore does not share reels with its source and has to build
// its own. A new setting must be added to this list by hand, or copies fall back to its default.
SlotController::SlotController(const SlotController& o)
    : engine::Component(o), machineFile(o.machineFile), reelSpacing(o.reelSpacing), BigWinPrefab(o.BigWinPrefab),
      winLineFlashing(o.winLineFlashing), winSymbolParticles(o.winSymbolParticles),
      useLineBetMultiplier(o.useLineBetMultiplier), useLineBetFreeSpinMultiplier(o.useLineBetFreeSpinMultiplier),
      debugPredictSymbols(o.debugPredictSymbols), jackPotIncType(o.jackPotIncType), jackPotIncValue(o.jackPotIncValue),
      useLineBetProgressMultiplier(o.useLineBetProgressMultiplier), loseSpinLevelProgress(o.loseSpinLevelProgress),
      winSpinLevelProgress(o.winSpinLevelProgress), lineWinShowTime(o.lineWinShowTime), linebet(o.linebet),
      lineEvents(o.lineEvents), scatterEvents(o.scatterEvents)
{
}

void SlotController::Describe(engine::Settings<SlotController>& s)
{
    using C = SlotController;
    s.Field("machineFile", &C::machineFile, std::string("slot/SmallMachine"));
    s.Field("controls", &C::controls);
    s.Field("menuController", &C::menuController);
    s.Field("slotGroupsBeh", &C::slotGroupsBeh);
    s.Field("reelSpacing", &C::reelSpacing, 4.0f).Min(0.0f);
    s.Field("BigWinPrefab", &C::BigWinPrefab, std::string("slot/windows/BigWin"));
    s.Field("winLineFlashing", &C::winLineFlashing, WinLineFlashing::Sequenced).Names({"All", "Sequenced", "None"});
    s.Field("winSymbolParticles", &C::winSymbolParticles, true);
    s.Field("useLineBetMultiplier", &C::useLineBetMultiplier, true);
    s.Field("useLineBetFreeSpinMultiplier", &C::useLineBetFreeSpinMultiplier, true);
    s.Field("debugPredictSymbols", &C::debugPredictSymbols, false);
    s.Field("jackPotIncType", &C::jackPotIncType, JackPotIncType::Const).Names({"Const", "Percent"});
    s.Field("jackPotIncValue", &C::jackPotIncValue, 1).Min(0);
    s.Field("useLineBetProgressMultiplier", &C::useLineBetProgressMultiplier, true);
    s.Field("loseSpinLevelProgress", &C::loseSpinLevelProgress, 0.5f).Min(0.0f);
    s.Field("winSpinLevelProgress", &C::winSpinLevelProgress, 2.0f).Min(0.0f);
    s.Field("lineWinShowTime", &C::lineWinShowTime, 5.0f).Min(3.0f).Unit("s");
    s.Field("linebet", &C::linebet, 0.004);
    s.Field("lineEvents", &C::lineEvents);
    s.Field("scatterEvents", &C::scatterEvents);
}

void SlotController::RegisterMessages(engine::MessageTable& table)
{
    table.Add("SpinPress", &SlotController::SpinPress);
    table.Add("RunSlots", &SlotController::RunSlots);
}

// The order matters: reels first, since the win controller and the line drawings use them, then
// lines, presenter and generator. Each early return leaves ready unset, so RunSlots keeps refusing
// spins on a machine that was not built.
void SlotController::Start()
{
    engine::Resources* resources = engine::Resources::Current();
    if (resources == nullptr) {
        engine::Log::Error("SlotController: no resources to read the machine from");
        return;
    }
    auto loaded = LoadSlotMachineFile(resources->AssetFile(machineFile + ".json"));
    if (!loaded) {
        engine::Log::Error("SlotController: machine '" + machineFile + "' not built: " + loaded.Error());
        return;
    }
    machine = loaded.Value();
    BuildReels();
    if (slotGroupsBeh.empty()) {
        engine::Log::Error("SlotController: the machine has no reels");
        return;
    }
    // A selection change goes through the controls when there are some. Without them the count is
    // clamped to 0..LinesCount and applied to the lines directly, so a scene with no control panel
    // can still select lines.
    lines.setSelectedLinesCount = [this](int count, bool burn) {
        if (SlotControls* c = controls.Get()) {
            c->SetSelectedLinesCount(count, burn);
        } else {
            OnSelectedLinesChanged(std::clamp(count, 0, lines.LinesCount()), burn);
        }
    };
    // The presenter is created after the lines are started, so a selection made before that is
    // skipped here and caught up by ShowSelectedLines below. During a spin newly selected lines
    // are not drawn.
    lines.onSelect = [this](int i, bool, float) {
        if (presenter && !slotsRunned) presenter->SetLineVisible(i, true);
    };
    lines.onDeselect = [this](int i) {
        if (presenter) presenter->SetLineVisible(i, false);
    };
    winController = std::make_unique<WinController>(machine, slotGroupsBeh, lines);
    winController->lineEvent = [this](int entry) { RaiseEntry(lineEvents, entry); };
    // The lines are drawn before the first selection so it shows them.
    lines.Start(machine);
    BuildLines();
    engine::GameObject& showHost = world().CreateObject("WinShow", &gameObject());
    WinPresenter::Settings ps;
    ps.lineWinShowTime = lineWinShowTime;
    presenter = std::make_unique<WinPresenter>(showHost, *winController, lineDrawings, ps);
    presenter->ShowSelectedLines(lines.SelectedCount());
    rng = std::make_unique<RNG>(machine.RandomGenerator, machine.ReelsData());
    // The generator starts with zeros for its stops; this first draw replaces them in case a spin
    // begins before the first Update.
    rng->Update();
    // Set once everything RunSlots dereferences without a check, such as presenter and
    // winController, exists.
    ready = true;
    SetInputActivity(true);
    current = engine::Ref<SlotController>(this);
}

// Uses the reels placed in the scene if there are some, otherwise creates one per machine reel.
// Either way each reel gets its strip settings, its cylinder and its probes. Placed reels beyond
// the machine's count are left without a cylinder.
void SlotController::BuildReels()
{
    // Dead references go first, which moves later reels down: with reels A, none, B the reel B
    // takes strip 1, not strip 2.
    slotGroupsBeh.erase(std::remove_if(slotGroupsBeh.begin(), slotGroupsBeh.end(), [](const auto& r) { return !r; }),
                        slotGroupsBeh.end());
    // Fixed before the loop, because created reels are appended to the same list and would make it
    // look designed.
    const bool designed = !slotGroupsBeh.empty();
    engine::GameObject* parent = &gameObject();
    const int n = designed ? static_cast<int>(slotGroupsBeh.size()) : machine.ReelsCount();
    for (int r = 0; r < n && r < machine.ReelsCount(); ++r) {
        SlotGroupBehavior* reel = nullptr;
        if (designed) {
            reel = slotGroupsBeh[static_cast<std::size_t>(r)].Get();
        } else {
            engine::GameObject& obj = world().CreateObject("Reel" + std::to_string(r + 1), parent);
            // Centres the row on the parent: five reels at spacing 4 stand at x = -8, -4, 0, 4 and
            // 8.
            obj.transform().localPosition =
                engine::Vector3(reelSpacing * (static_cast<float>(r) - static_cast<float>(n - 1) / 2.0f), 0, 0);
            reel = &obj.AddComponent<SlotGroupBehavior>();
            slotGroupsBeh.emplace_back(reel);
        }
        reel->settings = machine.reels[static_cast<std::size_t>(r)];
        const bool probesGiven = !reel->rayCasters.empty();
        reel->CreateSlotCylinder(machine.slotIcons, machine.slotTilesCount, nullptr);
        // Probes where the window rows rest, once the cylinder's geometry is known.
        if (!probesGiven) {
            for (int row = 0; row < reel->settings.windowSize; ++row) {
                engine::GameObject& p = world().CreateObject("Probe" + std::to_string(row), &reel->gameObject());
                // The z offset has no effect on GetSymbol, which reads x and y, but BuildLines
                // starts its points from this position.
                p.transform().localPosition = reel->ProbeLocalPosition(row) + engine::Vector3(0, 0, -1);
                reel->rayCasters.emplace_back(&p.AddComponent<RayCaster>());
            }
        }
        for (const auto& tile : reel->SlotSymbols()) {
            if (SlotSymbol* s = tile.Get()) {
                s->gameObject().AddComponent<TileView>();
            }
        }
    }
}

// Draws each line through the probes of the rows it crosses, one point per reel, so it needs the
// reels and probes from BuildReels. One drawing is added per line in order, which keeps the index
// in lineDrawings equal to the line index.
void SlotController::BuildLines()
{
    engine::GameObject& holder = world().CreateObject("Lines", &gameObject());
    const auto& all = lines.Lines();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Two digits, so the drawings' names sort in line order (the pay table lists them so).
        const std::string number = std::to_string(i + 1);
        engine::GameObject& obj = world().CreateObject("Line" + std::string(number.size() < 2 ? "0" : "") + number, &holder);
        auto& line = obj.AddComponent<LineBehavior>();
        line.lineIndex = static_cast<int>(i);
        line.lineInfoColor = LINE_COLORS[i % std::size(LINE_COLORS)];
        std::vector<engine::Vector3> points;
        const auto& rows = all[i].rows.rows;
        for (std::size_t r = 0; r < rows.size() && r < slotGroupsBeh.size(); ++r) {
            SlotGroupBehavior* reel = slotGroupsBeh[r].Get();
            const int row = rows[r];
            // A row without a probe drops just that point, and the line then joins its neighbours
            // directly.
            if (reel == nullptr || row < 0 || row >= static_cast<int>(reel->rayCasters.size())) {
                continue;
            }
            if (RayCaster* probe = reel->rayCasters[static_cast<std::size_t>(row)].Get()) {
                engine::Vector3 p = probe->transform().position();
                // Lines sit a little apart so overlapping ones stay visible.
                p.y += (static_cast<float>(i % 5) - 2.0f) * 0.12f;
                // A lower z is nearer, which brings the line in front of the probe.
                p.z -= 2.0f;
                points.push_back(p);
            }
        }
        line.Build(points, 0.12f);
        line.SetLineVisible(false);
        lineDrawings.emplace_back(&line);
    }
}

// Redraws every frame, also while the reels turn; a running spin is not affected because
// RunSlotsAsync works on its own copy of the stops.
void SlotController::Update()
{
    if (rng) {
        rng->Update();
    }
}

void SlotController::OnDestroy()
{
    // The presenter was built on a reference to the win controller, so it has to go first.
    presenter.reset();
    winController.reset();
    // Another controller may have started since and taken current; its entry must stay.
    if (current.Get() == this) {
        current.Reset();
    }
}

void SlotController::OnSelectedLinesChanged(int count, bool burn) { lines.OnSelectedLinesChanged(count, burn); }

// Ignored while a spin is being played out, so the selection cannot change between the bet and the
// evaluation.
void SlotController::LineButton_Click(int lineIndex)
{
    if (!slotsRunned) {
        lines.LineButton_Click(lineIndex);
    }
}

// Besides the line controls this switches every line button found in the world, not just those
// below this object.
void SlotController::SetLineButtonsActivity(bool active)
{
    lines.SetControlActivity(active);
    for (auto* b : world().FindObjectsOfType<LineButtonBehavior>()) {
        b->interactable = active;
    }
}

// With no GUI controller nothing counts as open, so the window waits in RunSlotsAsync end at once.
bool SlotController::NoWindowOpen() const
{
    SlotGuiController* gui = SlotGuiController::Instance();
    // A window still fading in holds the spin too, or a jackpot window could be missed.
    return gui == nullptr || gui->HasNoWindow();
}

bool SlotController::MiniGameStarted() const
{
    SlotEvents* events = SlotEvents::Instance();
    return events != nullptr && events->MiniGameStarted();
}

void SlotController::ShowTimedMessage(const std::string& message)
{
    if (SlotGuiController* gui = SlotGuiController::Instance()) {
        gui->ShowMessage("", message, 1.5f, nullptr);
    } else {
        engine::Log::Info(message);
    }
}

// The controls take two flags. With free spins left, the first flag and the menu stay off and just
// the second is turned on, so the bet settings cannot be touched in between. When input is
// switched off, the second flag stays on in auto mode alone.
void SlotController::SetInputActivity(bool active)
{
    SlotControls* c = controls.Get();
    if (active) {
        const bool others = c == nullptr || !c->HasFreeSpin();
        if (c != nullptr) {
            c->SetControlActivity(others, true);
        }
        if (auto* menu = menuController.Get()) {
            SetSelectablesActivity(*menu, others);
        }
    } else {
        if (c != nullptr) {
            c->SetControlActivity(false, c->Auto());
        }
        if (auto* menu = menuController.Get()) {
            SetSelectablesActivity(*menu, false);
        }
    }
}

// Grows each pot the machine uses, once per finished spin. RunSlotsAsync calls it before the pot
// is paid, so a winner also receives the growth of the winning spin.
void SlotController::IncreaseJackPots()
{
    SlotControls* c = controls.Get();
    if (c == nullptr) {
        return;
    }
    auto grow = [&](int start) {
        if (jackPotIncType == JackPotIncType::Const) {
            return jackPotIncValue;
        }
        // The percentage is of the start value, not of the current pot, so growth is linear: start
        // 1000 with value 5 adds 50 each time. Division drops fractions, so start 10 with value 5
        // adds 0. The wide product and the cap keep large pots within int.
        return static_cast<int>(std::min<long long>(static_cast<long long>(start) * jackPotIncValue / 100, INT_MAX));
    };
    if (machine.useMiniJacPot) c->AddMiniJackPot(grow(c->miniStart));
    if (machine.useMaxiJacPot) c->AddMaxiJackPot(grow(c->maxiStart));
    if (machine.useMegaJacPot) c->AddMegaJackPot(grow(c->megaStart));
}

// Each row with a matching entry fires, in table order, so one entry may have several rows. An
// entry without a row does nothing.
void SlotController::RaiseEntry(const std::vector<EntryEvent>& table, int entry)
{
    for (const EntryEvent& e : table) {
        if (e.entry == entry) {
            engine::Event copy = e.event;
            copy.Invoke();
        }
    }
}

// A reel that no longer exists counts as stopped; otherwise the wait in RunSlotsAsync could not
// end.
bool SlotController::AnyReelSpinning() const
{
    return std::any_of(slotGroupsBeh.begin(), slotGroupsBeh.end(),
                       [](const auto& r) { return r && r->IsSpinning(); });
}

void SlotController::RotateSlots(const std::vector<int>& stops)
{
    const SpinTimings timings = SpinTimings::FromMachine(machine);
    SlotControls* c = controls.Get();
    HoldFeature* hold = c != nullptr && c->UseHold() ? c->hold.Get() : nullptr;
    // Holds apply just when the feature covers exactly the reels present. This also keeps the
    // index r below within its list.
    const bool useHold = hold != nullptr && hold->Length() == static_cast<int>(slotGroupsBeh.size());
    for (std::size_t r = 0; r < slotGroupsBeh.size(); ++r) {
        SlotGroupBehavior* reel = slotGroupsBeh[r].Get();
        if (reel == nullptr) {
            continue;
        }
        // A stop list shorter than the reels, as forcedStops may be, leaves the rest at stop 0.
        const int stop = r < stops.size() ? stops[r] : 0;
        if (debugPredictSymbols) {
            engine::Log::Info("------- Reel: " + std::to_string(r) + " ------- (down up)");
            const auto& strip = reel->settings.symbOrder;
            for (int j = 0; j < reel->settings.windowSize && !strip.empty(); ++j) {
                // The window wraps at the end of the strip: with 30 symbols, stop 29 and row 2
                // read index 31 % 30 = 1.
                const int id = strip[static_cast<std::size_t>((j + stop) % static_cast<int>(strip.size()))];
                const std::string sprite = id >= 0 && id < static_cast<int>(machine.slotIcons.size())
                                               ? machine.slotIcons[static_cast<std::size_t>(id)].iconSprite
                                               : std::string("null");
                engine::Log::Info("NextSymb ID: " + std::to_string(id) + " ;name : " + sprite);
            }
        }
        if (useHold && hold->GetHoldReels()[r]) {
            continue; // a held reel keeps its position
        }
        reel->NextRotateCylinderEase(timings, stop, nullptr);
    }
}

// Collected afresh for each payout, so settings changed while the game runs count from the next
// one.
SpinRules SlotController::Rules() const
{
    SpinRules r;
    r.useLineBetMultiplier = useLineBetMultiplier;
    r.useLineBetFreeSpinMultiplier = useLineBetFreeSpinMultiplier;
    r.useLineBetProgressMultiplier = useLineBetProgressMultiplier;
    r.loseSpinLevelProgress = loseSpinLevelProgress;
    r.winSpinLevelProgress = winSpinLevelProgress;
    return r;
}

// Starts a spin if one may begin. The refusals come before the free spin or bet is taken, so a
// refused spin costs nothing, and those for missing lines or money also end auto mode so that it
// does not keep retrying.
void SlotController::RunSlots()
{
    if (slotsRunned || !ready) {
        return;
    }
    SlotControls* c = controls.Get();
    SlotPlayer* player = SlotPlayer::Instance();
    if (c == nullptr || player == nullptr) {
        engine::Log::Warning("SlotController: no controls or slot player; the spin is refused");
        return;
    }
    // The last win show may still be running, because slotsRunned is cleared before it starts. It
    // is cancelled before the wins it displays are cleared.
    presenter->WinShowCancel();
    winController->ClearWins();
    c->JPWinCancel();
    if (!c->AnyLineSelected()) {
        ShowTimedMessage("Please select a any line.");
        c->ResetAutoSpinsMode();
        return;
    }
    // The counter goes up once per started auto spin, so with a count of 10 the eleventh call ends
    // auto mode here.
    if (c->Auto() && c->AutoSpinsCounter() >= c->AutoSpinCount()) {
        c->ResetAutoSpinsMode();
        return;
    }
    // A free spin is used up before money is touched; ApplyBet runs just when none is left.
    if (c->HasFreeSpin()) {
        c->ApllyFreeSpin();
    } else if (!c->ApplyBet()) {
        ShowTimedMessage("You have no money.");
        c->ResetAutoSpinsMode();
        return;
    }
    StartCoroutine(RunSlotsAsync());
}

// Plays one spin that is already paid for. The controls and the player can disappear during a
// wait, so they are fetched again after waits and tested before use instead of being kept from the
// start.
engine::Routine SlotController::RunSlotsAsync()
{
    jackPotType = JackPotType::None;
    jackPotWinCoins = 0;
    slotsRunned = true;
    engine::Ref<SlotControls> controlsRef = controls;
    if (controlsRef && controlsRef->Auto()) {
        controlsRef->IncAutoSpinsCounter();
    }
    ++spinCount;
    engine::Log::Info("Spins count from game start: " + std::to_string(spinCount));
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        p->SetWinCoinsCount(0);
    }
    SetInputActivity(false);
    presenter->HideAllLines();
    if (auto* sound = SlotSoundController::Instance()) {
        sound->StopAllClip(false);
        sound->SoundPlayRotation(0, nullptr);
    }

    // Forced stops replace the drawn ones when present. The copy matters: Update keeps redrawing
    // the generator's list while this coroutine waits.
    std::vector<int> stops = forcedStops.empty() ? rng->GetRandSymbols() : forcedStops;
    RotateSlots(stops);
    // Polled, so the result may come up to about 0.2 s after the last reel has stopped.
    while (AnyReelSpinning()) {
        co_await engine::WaitForSeconds(0.2f);
    }
    if (auto* sound = SlotSoundController::Instance()) {
        sound->StopLoopClip();
    }

    // The search fills the result that HasAnyWinn and Result read below, so it must follow the
    // last reel's stop and come before both.
    winController->SearchWinSymbols();
    IncreaseJackPots();
    bool lineWin = false;
    bool scatterWin = false;
    JackPotType jp = JackPotType::None;
    const bool anyWin = winController->HasAnyWinn(lineWin, scatterWin, jp);
    SlotControls* c = controlsRef.Get();
    SlotPlayer* player = SlotPlayer::Instance();
    auto wait = [](float s) { return engine::WaitForSeconds(s); };
    auto noWindow = [this] { return NoWindowOpen(); };

    // With nothing won there are no windows or shows to wait for, so the gate opens at once and
    // the lose progress is granted.
    if (!anyWin) {
        if (auto* sound = SlotSoundController::Instance()) sound->SoundPlaySlotLoose(0, nullptr);
        if (player) player->AddLevelProgress(loseSpinLevelProgress);
        playFreeSpins = c != nullptr && c->autoPlayFreeSpins && c->HasFreeSpin();
        slotsRunned = false;
        SetInputActivity(true);
        if (auto* sound = SlotSoundController::Instance()) sound->PlayCurrentMusic();
    } else {
        presenter->WinEffectsShow(winLineFlashing == WinLineFlashing::All, winSymbolParticles);
        while (!noWindow()) co_await wait(0.1f);
        c = controlsRef.Get();
        player = SlotPlayer::Instance();

        // A won pot is paid and reset at once; only its label and window stay a while.
        if (jp != JackPotType::None && c != nullptr) {
            // Read before the pot is set back to its start value, or the win would be lost. An
            // empty pot pays nothing and shows no label.
            const int pot = c->GetJackPotCoins(jp);
            if (pot > 0) {
                jackPotType = jp;
                jackPotWinCoins = pot;
                if (player) player->AddCoins(pot);
                c->SetJackPotCount(c->GetJackPotStart(jp), jp);
                c->JPWinShow(pot, jp);
                const bool keepPlaying = c->HasFreeSpin() || c->Auto();
                c->HoldJackPotLabel(jp, pot, keepPlaying ? 5.0f : 3.0f, keepPlaying);
            }
        }

        const WindowResult& result = winController->Result();
        // If the controls are gone by now, the win is still paid, at a line bet of 1.
        const int lineBet = c != nullptr ? c->LineBet() : 1;
        const SpinPayout payout = ComputeSpinPayout(result, lineBet, Rules());
        const int coins = payout.coins;
        if (player) {
            // Counts the line and scatter coins; the jackpot was added to the balance above and is
            // not part of this number.
            player->SetWinCoinsCount(coins);
            player->AddCoins(coins);
        }
        if (coins > 0) {
            // From MinWin up, with congratulation enabled, the win opens a window; otherwise the
            // coin sound plays. The first wait keeps that window from opening over another one.
            if (player && coins >= player->MinWin() && player->UseBigWinCongratulation()) {
                while (!noWindow()) co_await wait(0.1f);
                if (SlotGuiController* gui = SlotGuiController::Instance()) {
                    gui->ShowMessage(BigWinPrefab, FormatCoins(coins, c ? c->coinsFormat : "# ### ### ### ###"), "", 3.0f, nullptr);
                }
            } else if (auto* sound = SlotSoundController::Instance()) {
                sound->SoundPlayWinCoins(0, nullptr);
            }
        }
        const int spins = payout.freeSpins;
        c = controlsRef.Get();
        if (spins > 0) {
            if (auto* sound = SlotSoundController::Instance()) {
                // Delayed by 1.5 s when coins or a pot were won too, so the sounds do not start
                // together; free spins alone sound at once.
                sound->SoundPlayWinFreeSpin(coins > 0 || jackPotWinCoins > 0 ? 1.5f : 0.0f, nullptr);
            }
            if (c) c->AddFreeSpins(spins);
        }
        // Evaluated after AddFreeSpins so that spins won just now count.
        playFreeSpins = c != nullptr && c->autoPlayFreeSpins && c->HasFreeSpin();
        if (scatterWin && result.scatterEntry >= 0) {
            RaiseEntry(scatterEvents, result.scatterEntry);
        }

        while (!noWindow()) co_await wait(0.1f);
        player = SlotPlayer::Instance();
        c = controlsRef.Get();
        if (player && payout.progress > 0) player->AddLevelProgress(payout.progress);
        // Line events wait until the windows are closed. They may start a mini game, and that may
        // leave a window open, hence the two waits in this order.
        winController->StartLineEvents();
        while (MiniGameStarted()) co_await wait(0.1f);
        while (!noWindow()) co_await wait(0.1f);

        // The gate opens before the win symbols are shown, so the player can cut the show short
        // with a new spin.
        slotsRunned = false;
        c = controlsRef.Get();
        // Asked again because the events and the mini game may have changed the free spins. If
        // more are to be played, input stays locked until they run.
        playFreeSpins = c != nullptr && c->autoPlayFreeSpins && c->HasFreeSpin();
        if (!playFreeSpins) {
            SetInputActivity(true);
        }
        if (auto* sound = SlotSoundController::Instance()) sound->PlayCurrentMusic();
        // Shared with the callback, which may still be held by the presenter after this coroutine
        // has moved on; a plain local would be gone by then.
        auto passEnded = std::make_shared<bool>(false);
        // Numbers the shows. If this one is 4 and a later spin starts show 5, the loop below ends
        // instead of waiting on a show that is not its own.
        const unsigned show = ++showGeneration;
        presenter->WinSymbolShow(winLineFlashing == WinLineFlashing::Sequenced, nullptr, nullptr, nullptr,
                                 [passEnded] { *passEnded = true; });
        // A new spin may cancel the show before its first pass ends.
        while (!*passEnded && presenter->Showing() && show == showGeneration) co_await wait(0.2f);
    }

    while (!noWindow()) co_await wait(0.1f);
    c = controlsRef.Get();
    // If a new spin began during the waits, slotsRunned is set and this older coroutine must not
    // start another. RunSlots repeats its own checks, so the auto limit and the money still
    // decide.
    if (c != nullptr && !slotsRunned && (c->Auto() || playFreeSpins)) {
        RunSlots();
    }
}

} // namespace Vexo
