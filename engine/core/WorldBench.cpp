// Per-frame costs of the frame loop: Update dispatch, waiting routines, and heap use per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"

// The replacement operators below pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Gates the counting so that setup, warm-up and the timed loop stay out of the total;
// ReportAllocations opens it around its own frames.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

} // namespace

// Counts heap allocations while gCounting is set.
void* operator new(std::size_t size) {
    // The standard array and nothrow forms of new forward here by default and are counted as well.
    // Over-aligned new and direct malloc calls go elsewhere and are missed.
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int COUNT = 10000;
constexpr float DT = 1.0f / 60.0f;

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Component {};

class Waiter : public Component {
public:
    // At 1/60 s per frame this wait needs about 6e10 frames, so the routine stays asleep for the
    // whole benchmark.
    Routine Sleep() {
        while (true) co_await WaitForSeconds(1e9f);
    }
    Routine EveryFrame() {
        while (true) co_await NextFrame{};
    }
};

// Steps a few frames with allocation counting on and reports the average per frame.
void ReportAllocations(benchmark::State& state, World& world) {
    // Runs after the timed loop, so its 100 extra frames do not affect the measured time. 250
    // allocations over them are reported as 2.5.
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 100; ++i) world.Step(DT);
    gCounting = false;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / 100.0;
}

void BM_UpdateDispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < COUNT; ++i) world.CreateObject("T").AddComponent<Ticker>();
    // An untimed first frame takes the one-off Start pass out of the measurement.
    world.Step(DT);
    for (auto _ : state) world.Step(DT);
    // Rate plus invert gives seconds per component: 1000 frames of 10000 components in 0.1 s come
    // out as 1e-8, printed as 10n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * COUNT,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReportAllocations(state, world);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

void BM_ComponentsWithoutUpdate(benchmark::State& state) {
    World world;
    // Idle overrides no hook, so the difference from BM_UpdateDispatch is what calling Update
    // costs.
    for (int i = 0; i < COUNT; ++i) world.CreateObject("I").AddComponent<Idle>();
    world.Step(DT);
    for (auto _ : state) world.Step(DT);
    ReportAllocations(state, world);
}
BENCHMARK(BM_ComponentsWithoutUpdate)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutinesOneDue(benchmark::State& state) {
    World world;
    Waiter& host = world.CreateObject("W").AddComponent<Waiter>();
    // Sleepers fill the scheduler while a single routine is due per frame; compare with
    // BM_RoutinesAllDueEachFrame, where all COUNT resume.
    for (int i = 0; i < COUNT; ++i) host.StartCoroutine(host.Sleep());
    host.StartCoroutine(host.EveryFrame());
    world.Step(DT);
    for (auto _ : state) world.Step(DT);
    ReportAllocations(state, world);
}
BENCHMARK(BM_WaitingRoutinesOneDue)->Unit(benchmark::kMicrosecond);

void BM_RoutinesAllDueEachFrame(benchmark::State& state) {
    World world;
    Waiter& host = world.CreateObject("W").AddComponent<Waiter>();
    for (int i = 0; i < COUNT; ++i) host.StartCoroutine(host.EveryFrame());
    world.Step(DT);
    for (auto _ : state) world.Step(DT);
    ReportAllocations(state, world);
}
BENCHMARK(BM_RoutinesAllDueEachFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
