// Frame time of the props alone: traffic of 300 vehicles with their flashing lights and 200
// decorative behaviours, stepped at 60 frames a second.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "props/PropsComponents.h"
#include "props/TrafficKit.h"

namespace {

void BM_PropsFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime(std::filesystem::temp_directory_path());
    RegisterPropsComponents(runtime.types);
    // Vehicles made by hand so the count is exact: each drives with a flashing light on board.
    std::string objects = R"({"name": "Traffic", "components": [{"type": "TCTraffic", "MinSpawnInterval": 1000, "MaxSpawnInterval": 1000}],
        "children": [{"name": "Point"}]})";
    for (int i = 0; i < 300; ++i)
        objects += R"(,{"name": "Car)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                   R"(, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube"}, {"type": "TCVehicle", "CarSpeed": 1, "_TCTrafficLinked": "/Traffic"},
                   {"type": "TCFlash", "IsActive": true, "MatId": 0, "SwitchModes": "broken", "SwitchTime": 0.05}]})";
    static const char* const DECOR[] = {
        R"({"type": "FloatingSway", "Y": true})", R"({"type": "SimpleBounceRot"})", R"({"type": "SimpleRotateObject", "Y": true})",
        R"({"type": "TCWave"})", R"({"type": "Light"}, {"type": "LightFlicker"})"};
    for (int i = 0; i < 200; ++i)
        objects += R"(,{"name": "Decor)" + std::to_string(i) + R"(", "components": [)" + DECOR[i % 5] + "]}";
    if (!runtime.scenes.LoadSceneFromText("PropsBench", R"({"objects": [)" + objects + "]}")) {
        state.SkipWithError("the props scene did not load");
        return;
    }
    runtime.world.Advance(1.0f, 1.0f / 60); // past the lights' first delays
    for (auto _ : state) runtime.world.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(runtime.world.objectCount());
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
