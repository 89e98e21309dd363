// Rebuild times of the sandbox's navigation settings: a 100-unit cube at 0.5 voxels.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"

namespace {

using namespace engine;

NavMeshBuildSettings SandboxSettings() {
    NavMeshBuildSettings s;
    s.agentClimb = 0.2f;
    s.agentHeight = 2;
    s.agentRadius = 0.2f;
    s.agentSlope = 30;
    s.voxelSize = 0.5f;
    s.tileSize = 1; // raised to the minimum, as the sandbox asks for 1
    s.minRegionArea = 1;
    return s;
}

// A floor over the whole cube with a scatter of crates and ramps, as a built-up sandbox has.
void Fill(World& world) {
    GameObject& g = world.CreateObject("Ground");
    g.transform().SetPosition(Vector3(0, -0.5f, 0));
    g.AddComponent<BoxCollider>().size = Vector3(100, 1, 100);
    for (int i = 0; i < 60; ++i) {
        GameObject& c = world.CreateObject("Crate");
        c.transform().SetPosition(Vector3(static_cast<float>((i * 37) % 90 - 45), 0.5f, static_cast<float>((i * 53) % 90 - 45)));
        c.AddComponent<BoxCollider>().size = Vector3(2, 1, 2);
    }
}

void BM_FullRebuild(benchmark::State& state) {
    World world;
    Fill(world);
    const Bounds cube(Vector3(), Vector3(100, 100, 100));
    auto sources = NavMeshBuilder::CollectSources(world, cube, ~0);
    for (auto _ : state) {
        NavMeshData data(SandboxSettings(), cube);
        benchmark::DoNotOptimize(NavMeshBuilder::UpdateNavMeshData(data, sources));
    }
    state.SetLabel("tile size 32 voxels (16 units), 7x7 tiles");
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMillisecond);

void BM_DirtyTileRebuild(benchmark::State& state) {
    World world;
    Fill(world);
    GameObject& mover = world.CreateObject("Moved");
    mover.AddComponent<BoxCollider>().size = Vector3(1, 1, 1);
    const Bounds cube(Vector3(), Vector3(100, 100, 100));
    NavMeshData data(SandboxSettings(), cube);
    NavMeshBuilder::UpdateNavMeshData(data, NavMeshBuilder::CollectSources(world, cube, ~0));
    int step = 0;
    int tiles = 0;
    for (auto _ : state) {
        // One crate placed in the middle of a tile, then moved a little: one tile changes.
        mover.transform().SetPosition(Vector3(8.0f + static_cast<float>(step++ % 2) * 0.5f, 0.5f, 8.0f));
        auto sources = NavMeshBuilder::CollectSources(world, cube, ~0);
        tiles = NavMeshBuilder::UpdateNavMeshData(data, sources);
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_DirtyTileRebuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
