// Loading a 2,000-object scene document, and the per-frame interface cost (layout plus a
// pointer hit test) over 2,000 elements when nothing changed and when one element moved.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"

namespace {

// 40 panels of 50 buttons (each: panel row object with Image + Button + a Text child) = 2,000+
// objects, the shape of a big menu or a card table.
std::string BigScene(int panels, int rows) {
    std::string s = R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [)";
    for (int p = 0; p < panels; ++p) {
        if (p) s += ",";
        s += R"({"name": "Panel)" + std::to_string(p) + R"(", "rect": {"anchoredPosition": [)" + std::to_string(p * 40 - 800) +
             R"(, 0], "size": [40, 1000]}, "components": [{"type": "VerticalLayoutGroup", "spacing": 2}], "children": [)";
        for (int r = 0; r < rows; ++r) {
            if (r) s += ",";
            s += R"({"name": "Row)" + std::to_string(r) + R"(", "rect": {"size": [38, 18]}, "components": [
                {"type": "Image", "color": [1, 1, 1, 1]},
                {"type": "Button", "onClick": [{"target": "/Canvas", "method": "SetActive", "argument": true}]}]})";
        }
        s += "]}";
    }
    return s + "]}]}";
}

void BM_LoadScene2000Objects(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime(std::filesystem::temp_directory_path());
    const std::string text = BigScene(40, 50);
    for (auto _ : state) {
        auto doc = engine::ParseDocument(text, "Big");
        engine::LoadContext ctx("scene", "Big");
        engine::SceneLoader loader(runtime.world, runtime.types, &runtime.resources);
        auto roots = loader.LoadScene(*doc, ctx);
        benchmark::DoNotOptimize(roots.data());
        state.PauseTiming();
        runtime.world.DestroyAll();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(1 + 40 + 40 * 50);
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

// The JSON parse alone, to tell the reader's share from the object building.
void BM_ParseScene2000Objects(benchmark::State& state) {
    const std::string text = BigScene(40, 50);
    for (auto _ : state) {
        auto doc = engine::ParseDocument(text, "Big");
        benchmark::DoNotOptimize(doc.Ok());
    }
}
BENCHMARK(BM_ParseScene2000Objects)->Unit(benchmark::kMillisecond);

void BM_LayoutAndHitTest2000Elements(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime(std::filesystem::temp_directory_path());
    runtime.scenes.LoadSceneFromText("Big", BigScene(40, 50));
    runtime.layout.Update();
    const bool moveOne = state.range(0) != 0;
    auto& row = static_cast<engine::RectTransform&>(runtime.world.Find("/Canvas/Panel3/Row7")->transform());
    float x = 0;
    for (auto _ : state) {
        if (moveOne) row.SetPosition({x += 0.5f, 300, 0}); // a drag following the pointer
        runtime.layout.Update();
        benchmark::DoNotOptimize(runtime.layout.HitTest({400, 700}));
    }
    state.counters["elements"] = static_cast<double>(runtime.layout.Nodes().size());
    state.counters["passes"] = static_cast<double>(runtime.layout.Passes());
}
BENCHMARK(BM_LayoutAndHitTest2000Elements)->Arg(0)->Arg(1)->ArgNames({"changed"})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
