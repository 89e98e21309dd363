// The window framework and the persistent timer under load.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "slot/toolkit/GlobalTimer.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SlotToolkitComponents.h"
#include "slot/toolkit/TouchPad.h"

namespace {

using namespace Vexo;

// The name is fixed and nothing here removes the folder, so a later run can find the preference
// files of an earlier one.
std::filesystem::path BenchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / "hub-slot-toolkit-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// Ten windows always opening or closing (their fades never rest) and a loading bar moving.
void BM_TenAnimatedWindowsAndLoaderBar(benchmark::State& state)
{
    engine::LogCapture quiet(false);
    engine::Prefs prefs(BenchFolder() / "prefs.db");
    // Declared after prefs and therefore destroyed before it, so the override does not outlive the
    // store it refers to. The runtime, declared later still, goes first.
    engine::PrefsOverride usePrefs(prefs);
    engine::Runtime runtime(HUB_SOURCE_DIR);
    RegisterSlotToolkitComponents(runtime.types);
    auto& canvas = runtime.world.CreateRectObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& gui = canvas.AddComponent<SlotGuiController>();
    runtime.world.Step(1.0f / 35.0f);
    PopUpsController* loader = gui.ShowPopUp("slot/windows/LoadingWindow");
    PSlider* bar = loader->gameObject().GetComponentInChildren<PSlider>(true);
    // Closed windows disappear while listed here; a reference then turns empty, where a raw
    // pointer would dangle.
    std::vector<engine::Ref<PopUpsController>> windows;
    float fill = 0;
    for (auto _ : state) {
        // Opening and closing windows is left out of the measured time; the bar update and the
        // frame itself are what count.
        state.PauseTiming();
        // Vanished windows are dropped before the count, so the loop below really fills up to ten
        // live ones.
        windows.erase(std::remove_if(windows.begin(), windows.end(), [](const auto& w) { return !w; }), windows.end());
        while (windows.size() < 10) {
            windows.emplace_back(gui.ShowPopUp("slot/windows/About"));
        }
        for (auto& w : windows) {
            // A window that has become visible is sent straight back to closing; the others carry
            // on with their current fade.
            if (w->IsVisible) w->CloseWindow();
        }
        state.ResumeTiming();
        // Climbs by 0.04 and returns to 0 after reaching 1. From one frame to the next the value
        // differs, so SetFillAmount does not leave early and its listeners are part of the load.
        fill = fill >= 1 ? 0 : fill + 0.04f;
        bar->SetFillAmount(fill);
        runtime.world.Step(1.0f / 35.0f);
    }
}
BENCHMARK(BM_TenAnimatedWindowsAndLoaderBar)->Unit(benchmark::kMicrosecond);

void TimerTick(benchmark::State& state, bool save)
{
    engine::LogCapture quiet(false);
    // Each variant has its own file, so the writes of one do not grow the other's.
    engine::Prefs prefs(BenchFolder() / (save ? "timer-save.db" : "timer.db"));
    engine::PrefsOverride usePrefs(prefs);
    // A manual clock moves exactly one second per iteration, however fast the loop runs.
    engine::ManualClock clock(engine::Clock::FromUnixSeconds(1798588800));
    engine::ClockOverride useClock(clock);
    GlobalTimer timer("bench", 3650, 0, 0, 0);
    timer.SetSaveTicks(save);
    int ticks = 0;
    timer.TickRestDaysHourMinSecEvent = [&](int, int, int, float) { ++ticks; };
    for (auto _ : state) {
        clock.Advance(std::chrono::seconds(1));
        timer.Update();
    }
    // Makes the count observable, so the optimizer cannot discard the work of the handler.
    benchmark::DoNotOptimize(ticks);
}

void BM_GlobalTimerTick(benchmark::State& state) { TimerTick(state, false); }
void BM_GlobalTimerTickWithPreferenceWrite(benchmark::State& state) { TimerTick(state, true); }
BENCHMARK(BM_GlobalTimerTick);
BENCHMARK(BM_GlobalTimerTickWithPreferenceWrite)->Unit(benchmark::kMicrosecond);

} // namespace
