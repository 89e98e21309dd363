// Frame time of drawing a scene with the software renderer at 1280x720, the hub's window size.
// HUB_BENCH_SCENE picks the scene (default "Hub"); HUB_BENCH_PNG=FILE also writes the picture
// (HUB_BENCH_TABLE_PNG for the card table).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/Scene3D.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"

namespace {

// A variable that is set but empty counts as unset, so the fallback covers both cases. The value
// is copied into a string, so later changes to the environment do not affect it.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

void BM_DrawScene(benchmark::State& state) {
    engine::LogCapture quiet; // the game areas' component types are not linked here
    engine::Screen::SetResolution(1280, 720);
    engine::Runtime runtime;
    const std::string scene = Env("HUB_BENCH_SCENE", "Hub");
    // Without a scene there is nothing worth timing, so the run is marked as failed and the
    // function returns before the timed loop.
    if (!runtime.scenes.LoadSceneNow(scene)) {
        state.SkipWithError(("scene " + scene + " did not load").c_str());
        return;
    }
    // Half a second of world time passes before timing starts. The loop below draws without
    // advancing the world, so its passes repeat one moment of the scene and their times can be
    // averaged.
    runtime.world.Advance(0.5f);
    engine::OffscreenRenderer shot(runtime.resources.ContentRoot());
    shot.Render(runtime); // caches warm, as after the first frame in a window
    for (auto _ : state) {
        shot.Render(runtime);
        // Tells the compiler that memory may be read here, so the pixels written by the render
        // must really be stored.
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(runtime.world.objectCount());
    state.counters["nodes"] = static_cast<double>(runtime.layout.Nodes().size());
    if (const char* png = std::getenv("HUB_BENCH_PNG")) shot.SavePng(png);
}
BENCHMARK(BM_DrawScene)->Unit(benchmark::kMillisecond);

// A busier table than any scene yet: all 52 cards face up in fanned columns, a label on each,
// a full-screen backdrop and a row of buttons, on a 1920x1080 reference canvas.
void BM_DrawCardTable(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Screen::SetResolution(1280, 720);
    engine::Runtime runtime;
    static const char* const SUITS[] = {"clubs", "diamonds", "hearts", "spades"};
    static const char* const RANKS[] = {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
                                        "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
    std::string cards;
    // Four runs of 13 ranks fill eight columns and seven rows. Card 51 is suit 51 / 13 = 3 and
    // rank 51 % 13 = 12, the King of spades, in column 3 and row 6, at x = -780 + 660 = -120 and y
    // = 380 - 660 = -280. Rows are 110 apart and cards 180 tall, so neighbours in a column overlap
    // by 70 units and the same pixels are painted repeatedly.
    for (int i = 0; i < 52; ++i) {
        const std::string suit = SUITS[i / 13];
        const int x = -780 + (i % 8) * 220;
        const int y = 380 - (i / 8) * 110;
        cards += R"(,{"name": "Card)" + std::to_string(i) + R"(", "rect": {"anchoredPosition": [)" + std::to_string(x) + "," +
                 std::to_string(y) + R"(], "size": [128, 180]}, "components": [{"type": "Image", "sprite": "Cards/)" + suit +
                 "/" + suit + "_" + RANKS[i % 13] + R"("}], "children": [{"name": "Tag", "rect": {"anchoredPosition": [0, -100],
                 "size": [160, 30]}, "components": [{"type": "Text", "text": "card )" + std::to_string(i) +
                 R"(", "fontSize": 20, "alignment": "MiddleCenter"}]}]})";
    }
    std::string buttons;
    // Centres run from x = -500 to 500 in steps of 200, which leaves 20 units between buttons 180
    // wide.
    for (int i = 0; i < 6; ++i)
        buttons += R"(,{"name": "Button)" + std::to_string(i) + R"(", "rect": {"anchoredPosition": [)" + std::to_string(-500 + i * 200) +
                   R"(, -480], "size": [180, 70]}, "components": [{"type": "Image", "sprite": "ui/button", "color": "#2A5C9AFF"},
                   {"type": "Button"}], "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                   "components": [{"type": "Text", "text": "Button )" + std::to_string(i) + R"(", "fontSize": 28,
                   "alignment": "MiddleCenter"}]}]})";
    // Felt comes first among the children so that it lies behind the cards and buttons. Each
    // generated object starts with its own comma, which is valid only because Felt precedes it.
    const std::string doc = R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas",
        "referenceSize": [1920, 1080]}], "children": [{"name": "Felt", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "size": [0, 0]}, "components": [{"type": "Image", "color": "#0E5A2EFF"}]})" + cards + buttons + "]}]}";
    if (!runtime.scenes.LoadSceneFromText("CardTable", doc)) {
        state.SkipWithError("the card table did not load");
        return;
    }
    runtime.world.Step(1.0f / 60.0f);
    engine::OffscreenRenderer shot(runtime.resources.ContentRoot());
    shot.Render(runtime);
    for (auto _ : state) {
        shot.Render(runtime);
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(runtime.layout.Nodes().size());
    if (const char* png = std::getenv("HUB_BENCH_TABLE_PNG")) shot.SavePng(png);
}
BENCHMARK(BM_DrawCardTable)->Unit(benchmark::kMillisecond);

// 500 lit primitives and 20 mesh assets in perspective, drawn by the 3D pass; the argument is
// the number of raster threads.
void BM_Draw3D(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Screen::SetResolution(1280, 720);
    engine::Runtime runtime;
    static const char* const KINDS[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
    std::string objects = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 14, -30], "rotation": [25, 0, 0],
        "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Floor", "scale": [6, 1, 6], "components": [{"type": "MeshRenderer", "mesh": "Plane"}]})";
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns by 20 rows, two units apart: the last object, 499, has x = 24 - 12
        // = 12 and z = 19, so it stands at (24, 1, 38). The four kinds alternate by index, giving
        // 125 of each.
        const int x = i % 25 - 12, z = i / 25;
        objects += R"(,{"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x * 2) + ", 1, " +
                   std::to_string(z * 2) + R"(], "components": [{"type": "MeshRenderer", "mesh": ")" + KINDS[i % 4] +
                   R"(", "materialColor": "#C08040FF"}]})";
    }
    // A row of gems two units apart, from x = -19 to x = 19, raised above the grid at z = 6.
    for (int i = 0; i < 20; ++i)
        objects += R"(,{"name": "G)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 2 - 19) +
                   R"(, 3, 6], "scale": [1.5, 2, 1.5], "components": [{"type": "MeshRenderer", "mesh": "Gem"}]})";
    if (!runtime.scenes.LoadSceneFromText("Bench3D", R"({"objects": [)" + objects + "]}")) {
        state.SkipWithError("the 3D scene did not load");
        return;
    }
    runtime.world.Step(1.0f / 60.0f);
    engine::OffscreenRenderer shot(runtime.resources.ContentRoot());
    shot.Render(runtime);
    // Set after the warm-up frame, which therefore runs with the previous thread count, while the
    // timed frames use the benchmark's argument.
    shot.renderer()->scene3D().threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        shot.Render(runtime);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(shot.renderer()->scene3D().raster().triangleCount());
    if (const char* png = std::getenv("HUB_BENCH_3D_PNG")) shot.SavePng(png);
}
// Registers two runs of the same scene, with one and with four threads, so the gain from threading
// can be read from their times.
BENCHMARK(BM_Draw3D)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
