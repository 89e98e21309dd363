// Frame time of drawing a scene with the software renderer at 1280x720, the hub's window size.
// HUB_BENCH_SCENE picks the scene (default "Hub"); HUB_BENCH_PNG=FILE also writes the picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

void BM_DrawScene(benchmark::State& state) {
    engine::LogCapture quiet; // the game areas' component types are not linked here
    engine::Screen::SetResolution(1280, 720);
    engine::Runtime runtime;
    const std::string scene = Env("HUB_BENCH_SCENE", "Hub");
    if (!runtime.scenes.LoadSceneNow(scene)) {
        state.SkipWithError(("scene " + scene + " did not load").c_str());
        return;
    }
    runtime.world.Advance(0.5f);
    engine::OffscreenRenderer shot(runtime.resources.ContentRoot());
    shot.Render(runtime); // caches warm, as after the first frame in a window
    for (auto _ : state) {
        shot.Render(runtime);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(runtime.world.objectCount());
    state.counters["nodes"] = static_cast<double>(runtime.layout.Nodes().size());
    if (const char* png = std::getenv("HUB_BENCH_PNG")) shot.SavePng(png);
}
BENCHMARK(BM_DrawScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
