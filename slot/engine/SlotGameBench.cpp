// The playable machine: a whole spin with its win show, frame by frame at 35 frames a second
// (the heaviest frame is reported), and headless spins counted by the same rules without reels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <memory>

#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "slot/engine/RNG.h"
#include "slot/engine/SlotController.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotGameComponents.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/engine/SpinPayout.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SlotToolkitComponents.h"

namespace {

using namespace Vexo;

constexpr float FRAME = 1.0f / 35.0f;

// Holds the log capture for as long as the object lives, so each benchmark needs a named local and
// not a temporary.
struct Quiet {
    engine::LogCapture log{false};
};

void BM_WholeSpinWithWinShow(benchmark::State& state)
{
    Quiet quiet;
    const auto folder = std::filesystem::temp_directory_path() / "hub-slot-bench";
    std::filesystem::create_directories(folder);
    engine::Prefs prefs(folder / "prefs.db");
    // Declared after prefs and before runtime, so destruction runs in reverse: the runtime goes
    // first, then the override, and the store it refers to last.
    engine::PrefsOverride usePrefs(prefs);
    engine::Runtime runtime(HUB_SOURCE_DIR);
    // The types have to be registered before the scene loads, because the scene names its
    // components by these registrations.
    RegisterAccountComponents(runtime.types);
    RegisterSlotToolkitComponents(runtime.types);
    RegisterSlotGameComponents(runtime.types);
    runtime.scenes.LoadSceneNow("SlotMachine");
    // Lets the scene run five frames, about 0.14 seconds, before the slot, controls and window
    // controller are fetched and used without null checks.
    for (int i = 0; i < 5; ++i) runtime.world.Step(FRAME);
    SlotController* slot = SlotController::CurrentSlot();
    SlotControls* controls = slot->controls.Get();
    SlotGuiController* gui = SlotGuiController::Instance();
    // A window with a line win (two cherries on the bottom row).
    slot->forcedStops = {3, 3, 0, 0, 0};
    if (std::getenv("SLOT_BENCH_NOSHOW")) {
        slot->winLineFlashing = WinLineFlashing::None;
        slot->winSymbolParticles = false;
    }
    // Phase stamps for the trace: where a heavy frame spends its time.
    std::vector<std::pair<const char*, std::chrono::steady_clock::time_point>> stamps;
    if (std::getenv("SLOT_BENCH_TRACE")) {
        const std::pair<engine::FramePhase, const char*> phases[] = {
            {engine::FramePhase::Input, "input"}, {engine::FramePhase::FixedStep, "fixed"},
            {engine::FramePhase::Update, "update"}, {engine::FramePhase::LateUpdate, "late"},
            {engine::FramePhase::EndOfFrame, "end"}, {engine::FramePhase::SceneActivation, "activation"}};
        for (const auto& [phase, label] : phases) {
            // The init-capture copies the label pointer, since a structured binding cannot be
            // captured directly before C++20. The stamps are captured by reference, so all phases
            // append to one list in call order.
            runtime.world.AddPhaseCallback(phase, [&stamps, label = label] { stamps.emplace_back(label, std::chrono::steady_clock::now()); });
        }
    }
    double heaviest = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        // Refills the balance before each spin, so that earlier bets and wins do not decide
        // whether this one can be paid.
        SlotPlayer::Instance()->SetCoinsCount(100000);
        controls->Spin_Click();
        // Press to paid win and two seconds of its show.
        bool idle = false;
        float showing = 0;
        // Ends after 2 seconds of show, or after 1050 frames (30 seconds of game time) if the
        // machine never becomes idle, so a stuck spin cannot hang the run.
        for (int f = 0; f < 35 * 30 && showing < 2.0f; ++f) {
            // Drops the previous frame's stamps, otherwise the first difference would be taken
            // against an older frame.
            stamps.clear();
            const auto t0 = std::chrono::steady_clock::now();
            runtime.world.Step(FRAME);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            if (us > 150 && std::getenv("SLOT_BENCH_TRACE")) {
                std::fprintf(stderr, "frame %d: %.0f us:", f, us);
                auto prev = t0;
                for (const auto& [label, t] : stamps) {
                    // Each label is charged with the time since the stamp before it, the first one
                    // since the frame began. Stamps at 40 and 100 microseconds print as 40 and 60.
                    std::fprintf(stderr, " %s %.0f", label, std::chrono::duration<double, std::micro>(t - prev).count());
                    prev = t;
                }
                std::fprintf(stderr, "\n");
            }
            heaviest = std::max(heaviest, us);
            total += us;
            ++frames;
            idle = !slot->SlotsRunned() && gui->HasNoWindow();
            // Counts frames that are idle after the step. The sum is not reset when a window
            // opens, so the 2 seconds need not be continuous.
            if (idle) showing += FRAME;
        }
    }
    state.counters["heaviest_frame_us"] = heaviest;
    state.counters["mean_frame_us"] = frames ? total / static_cast<double>(frames) : 0;
}
// The fixed count makes the heaviest frame a maximum over the same 20 spins in every run.
BENCHMARK(BM_WholeSpinWithWinShow)->Unit(benchmark::kMillisecond)->Iterations(20);

// Bet, stops, evaluation, payout, pots and balance as the spin flow counts them, without reels.
void BM_HeadlessSpinsNoPresentation(benchmark::State& state)
{
    auto loaded = LoadSlotMachineFile(HUB_SOURCE_DIR "/assets/slot/SmallMachine.json");
    if (!loaded) engine::Log::Fatal(loaded.Error());
    const SlotMachineConfig machine = loaded.Value();
    WinEvaluator evaluator(machine.MakeEvaluatorConfig());
    RNG rng(RNGType::MersenneTwister, machine.ReelsData());
    const SpinRules rules;
    const int lines = 20;
    const int lineBet = 1;
    // About 1.1 trillion coins, enough for some 55 billion paid spins of 20 coins even without a
    // win.
    long long balance = 1LL << 40;
    int freeSpins = 0;
    // Indexed by the integer value of JackPotType. Slot 0 is never raised, and starts must keep
    // the same order because a won pot is reset from it.
    int pots[4] = {0, 10, 20, 1000};
    const int starts[4] = {0, 10, 20, 1000};
    float progress = 0;
    SlotWindow window;
    window.reels = machine.ReelsCount();
    WindowResult result;
    for (auto _ : state) {
        // A free spin is used up in place of the bet, so the balance stays untouched on that spin.
        if (freeSpins > 0) --freeSpins; else balance -= lineBet * lines;
        rng.Update();
        const auto& stops = rng.GetRandSymbols();
        for (int r = 0; r < window.reels; ++r) {
            const auto& strip = machine.reels[static_cast<std::size_t>(r)].symbOrder;
            const int n = static_cast<int>(strip.size());
            window.rows[static_cast<std::size_t>(r)] = 3;
            // The modulo wraps the window round the end of the strip: with 30 symbols and stop 29
            // the rows show 29, 0 and 1.
            for (int j = 0; j < 3; ++j) window.Set(r, j, strip[static_cast<std::size_t>((stops[static_cast<std::size_t>(r)] + j) % n)]);
        }
        evaluator.Evaluate(window, lines, result);
        // The pots grow before the payout, so slot 1 won on the first spin pays 11 and then
        // returns to 10.
        for (int k = 1; k <= 3; ++k) pots[k] += 1;
        const SpinPayout payout = ComputeSpinPayout(result, lineBet, rules);
        if (result.jackPot != JackPotType::None) {
            const int k = static_cast<int>(result.jackPot);
            balance += pots[k];
            pots[k] = starts[k];
        }
        balance += payout.coins;
        freeSpins += payout.freeSpins;
        progress += payout.progress;
        if (progress >= 100) progress = 0;
        // Keeps the compiler from discarding the balance arithmetic, whose result is not used
        // otherwise.
        benchmark::DoNotOptimize(balance);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_HeadlessSpinsNoPresentation);

} // namespace
