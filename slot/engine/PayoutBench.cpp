// The payout tools on the five-reel machine of assets/slot: the exact payout over its 24.3
// million windows and the sampled payout, one thread.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "slot/engine/PayoutAnalysis.h"

#ifndef HUB_SOURCE_DIR
#define HUB_SOURCE_DIR "."
#endif

namespace {

const Vexo::SlotMachineConfig& FiveReels()
{
    static const Vexo::SlotMachineConfig machine = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        auto loaded = Vexo::LoadSlotMachineFile(std::string(HUB_SOURCE_DIR) + "/assets/slot/SmallMachine.json");
        if (!loaded) std::abort();
        return loaded.Value();
    }();
    return machine;
}

void BM_ExactPayoutFiveReels(benchmark::State& state)
{
    const auto& machine = FiveReels();
    std::uint64_t windows = 0;
    for (auto _ : state) {
        auto payout = Vexo::CalcWin(machine);
        windows += payout->windows;
        benchmark::DoNotOptimize(payout->coins);
    }
    state.counters["windows_per_second"] = benchmark::Counter(static_cast<double>(windows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExactPayoutFiveReels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SampledPayoutFiveReels(benchmark::State& state)
{
    const auto& machine = FiveReels();
    // Enough spins that building the tables (once per run) weighs little.
    constexpr std::uint64_t SPINS = 20'000'000;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto payout = Vexo::TestWin(machine, {}, SPINS, seed++);
        benchmark::DoNotOptimize(payout->payout);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SPINS));
}
BENCHMARK(BM_SampledPayoutFiveReels)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The same spins, each window through the full evaluation: what the tables save.
void BM_SampledPayoutWindowByWindow(benchmark::State& state)
{
    const auto& machine = FiveReels();
    constexpr std::uint64_t SPINS = 1'000'000;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto payout = Vexo::TestWinWindowByWindow(machine, {}, SPINS, seed++);
        benchmark::DoNotOptimize(payout->payout);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SPINS));
}
BENCHMARK(BM_SampledPayoutWindowByWindow)->Unit(benchmark::kMillisecond);

} // namespace
