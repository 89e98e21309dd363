// Game logic and physics of one first-person frame: 30 targets with floating health, the aiming
// ray every frame and 50 bullets in flight (fire held, fresh bullets replacing spent ones).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Input.h"
#include "games/shooter/PlayerParameters.h"
#include "games/shooter/ShooterTestSupport.h"

namespace {

void BM_ShooterFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    shooter::test::ShooterFixture f;
    // Faster fire and a deep magazine (and display) keep 50 bullets alive: 25 shots a second for 2 s each.
    f.WriteAsset("shooter/Weapon", R"({"type": "WeaponParam", "maxAmmo": 1000000, "fireRate": 25})");
    std::string targets;
    for (int i = 0; i < 30; ++i) {
        const int x = (i % 10) * 4 - 18, z = 30 + (i / 10) * 6;
        targets += R"(,{"name": "Enemy)" + std::to_string(i) + R"(", "tag": "Enemy", "position": [)" + std::to_string(x) + ", 1, " +
                   std::to_string(z) + R"(], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}],
            "children": [{"name": "Bar", "components": [{"type": "FloatingHealth", "maxHealth": 1000000}]}]})";
    }
    if (!f.LoadRange(targets, "", "1000000")) {
        state.SkipWithError("the range did not load");
        return;
    }
    f.Frames(30);
    // Face away from the targets: the bullets fly their full two seconds.
    f.Find("/Player").transform().Rotate(engine::Vector3::up(), 180);
    engine::Input::SetKey(engine::KeyCode::Mouse0, true);
    engine::Input::SetKey(engine::KeyCode::W, true);
    f.Advance(2.5f);
    float side = 1;
    for (auto _ : state) {
        // Walk in a small square and sweep the view so the aim ray crosses the targets.
        engine::Input::SetKey(engine::KeyCode::D, side > 0);
        engine::Input::SetKey(engine::KeyCode::A, side < 0);
        const engine::Vector3 at = engine::Input::mousePosition();
        engine::Input::SetMousePosition({at.x + 3 * side, at.y});
        f.runtime.world.Step(1.0f / 60);
        if (f.runtime.world.time.frameCount % 60 == 0) side = -side;
    }
    const std::size_t bullets = f.runtime.world.FindObjectsOfType<shooter::Bullet>().size();
    state.counters["bullets"] = static_cast<double>(bullets);
    engine::Input::Reset();
}
BENCHMARK(BM_ShooterFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
