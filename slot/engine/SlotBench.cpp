// Window evaluation on the small machine and the per-frame cost of animating its reels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "slot/engine/RandomMT.h"
#include "slot/engine/SlotGroupBehavior.h"
#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/SlotReel.h"
#include "slot/engine/WinEvaluator.h"

namespace {

using namespace Vexo;

const SlotMachineConfig& Machine()
{
    static const SlotMachineConfig machine = [] {
        auto loaded = LoadSlotMachineFile(HUB_SOURCE_DIR "/assets/slot/SmallMachine.json");
        if (!loaded) {
            engine::Log::Fatal(loaded.Error());
        }
        return loaded.Value();
    }();
    return machine;
}

// The machine's five reels on one tween engine, each with its cylinder built.
std::vector<std::unique_ptr<SlotReel>> MakeReels(TweenEngine& engine, const SlotMachineConfig& m)
{
    std::vector<std::unique_ptr<SlotReel>> reels;
    for (int r = 0; r < 5; ++r) {
        reels.push_back(std::make_unique<SlotReel>(engine, TweenOwner{static_cast<std::uint64_t>(r + 1)},
                                                   m.reels[static_cast<std::size_t>(r)]));
        reels.back()->CreateSlotCylinder(m.slotTilesCount);
    }
    return reels;
}

void BM_EvaluateWindow20Lines(benchmark::State& state)
{
    const auto& m = Machine();
    WinEvaluator ev(m.MakeEvaluatorConfig());
    // A spread of real strip windows, evaluated in turn (few enough to stay in cache, as in an
    // enumeration that builds each window in place).
    std::vector<SlotWindow> windows(64);
    RandomMT mt(1);
    for (auto& w : windows) {
        w.reels = 5;
        for (int r = 0; r < 5; ++r) {
            w.rows[static_cast<std::size_t>(r)] = 3;
            const auto& strip = m.reels[static_cast<std::size_t>(r)].symbOrder;
            const int stop = mt.RandomRange(0, static_cast<int>(strip.size()) - 1);
            for (int j = 0; j < 3; ++j) {
                w.Set(r, j, strip[static_cast<std::size_t>((stop + j) % strip.size())]);
            }
        }
    }
    WindowResult result;
    std::size_t i = 0;
    for (auto _ : state) {
        ev.Evaluate(windows[i++ & 63], 20, result);
        benchmark::DoNotOptimize(result.winCoins);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_EvaluateWindow20Lines);

// One frame of five turning reels: tween steps, rotation and tape relabelling.
void BM_ReelAnimationFrame(benchmark::State& state)
{
    const auto& m = Machine();
    TweenEngine engine;
    std::vector<std::unique_ptr<SlotReel>> reels = MakeReels(engine, m);
    const SpinTimings timings = SpinTimings::FromMachine(m);
    RandomMT mt(3);
    for (auto _ : state) {
        for (auto& reel : reels) {
            if (!reel->IsSpinning()) {
                reel->NextRotateCylinderEase(timings, mt.RandomRange(0, 29), nullptr);
            }
        }
        engine.Update(1.0f / 35.0f);
    }
}
BENCHMARK(BM_ReelAnimationFrame);

// Whole spins of the five reels, headless, frame by frame at 35 frames a second.
void BM_HeadlessSpins(benchmark::State& state)
{
    const auto& m = Machine();
    TweenEngine engine;
    std::vector<std::unique_ptr<SlotReel>> reels = MakeReels(engine, m);
    const SpinTimings timings = SpinTimings::FromMachine(m);
    RandomMT mt(5);
    for (auto _ : state) {
        for (auto& reel : reels) {
            reel->NextRotateCylinderEase(timings, mt.RandomRange(0, 29), nullptr);
        }
        bool spinning = true;
        while (spinning) {
            engine.Update(1.0f / 35.0f);
            spinning = false;
            for (auto& reel : reels) {
                spinning = spinning || reel->IsSpinning();
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_HeadlessSpins);

// One frame of the reel scene: five reels of 30 tile objects turning, each tile measuring its
// speed and choosing its sprite, the group transforms following the tweens.
void BM_ReelSceneFrame(benchmark::State& state)
{
    const auto& m = Machine();
    engine::World world;
    std::vector<SlotGroupBehavior*> reels;
    for (int r = 0; r < 5; ++r) {
        auto& obj = world.CreateObject("Reel" + std::to_string(r + 1));
        auto& reel = obj.AddComponent<SlotGroupBehavior>();
        reel.settings = m.reels[static_cast<std::size_t>(r)];
        reel.CreateSlotCylinder(m.slotIcons, m.slotTilesCount, nullptr);
        reels.push_back(&reel);
    }
    const SpinTimings timings = SpinTimings::FromMachine(m);
    RandomMT mt(3);
    for (auto _ : state) {
        for (auto* reel : reels) {
            if (!reel->IsSpinning()) {
                reel->NextRotateCylinderEase(timings, mt.RandomRange(0, 29), nullptr);
            }
        }
        world.Step(1.0f / 35.0f);
    }
}
BENCHMARK(BM_ReelSceneFrame);

// The five reels' windows read through their probes at rest: fifteen 2D point queries.
void BM_ReadWindowThroughProbes(benchmark::State& state)
{
    const auto& m = Machine();
    engine::World world;
    std::vector<SlotGroupBehavior*> reels;
    for (int r = 0; r < 5; ++r) {
        auto& obj = world.CreateObject("Reel" + std::to_string(r + 1));
        obj.transform().localPosition = engine::Vector3(4.0f * static_cast<float>(r), 0, 0);
        auto& reel = obj.AddComponent<SlotGroupBehavior>();
        reel.settings = m.reels[static_cast<std::size_t>(r)];
        reel.CreateSlotCylinder(m.slotIcons, m.slotTilesCount, nullptr);
        for (int row = 0; row < reel.settings.windowSize; ++row) {
            auto& p = world.CreateObject("Probe" + std::to_string(row), &obj);
            p.transform().localPosition = reel.ProbeLocalPosition(row) + engine::Vector3(0, 0, -1);
            reel.rayCasters.emplace_back(&p.AddComponent<RayCaster>());
        }
        reels.push_back(&reel);
    }
    world.Step(1.0f / 35.0f);
    for (auto _ : state) {
        for (auto* reel : reels) {
            auto ids = reel->ReadWindow();
            benchmark::DoNotOptimize(ids.data());
        }
    }
}
BENCHMARK(BM_ReadWindowThroughProbes);

} // namespace

BENCHMARK_MAIN();
