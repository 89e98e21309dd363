// A turn with 500 balls: game logic and physics of each frame while they fly, bounce and come
// back, measured through the game scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "ads/AdsComponents.h"
#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "games/ballshooter/BallShooterComponents.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Generator.h"
#include "games/ballshooter/Player.h"

namespace {

using namespace ballshooter;

struct Game {
    engine::LogCapture quiet;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "ballshooter-bench";
    engine::Prefs prefs{(std::filesystem::create_directories(folder), folder / "prefs.db")};
    engine::PrefsOverride use{prefs};
    engine::RandomGenerator seeded{5};
    engine::RandomOverride draws{seeded};
    engine::Runtime runtime;
    GameManagerShot* game = nullptr;
    Player* player = nullptr;

    Game() {
        RegisterAccountComponents(runtime.types);
        RegisterBallShooterComponents(runtime.types);
        RegisterAdsComponents(runtime.types);
        runtime.scenes.LoadSceneNow("BallShooterGame");
        runtime.world.Advance(0.5f);
        game = FindGameManagerShot();
        player = game->player.Get();
    }
    // 500 balls in flight at once, fanned out across the aim.
    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            player->CreateBall(engine::Vector3(-4.0f + 8.0f * static_cast<float>(i % 50) / 49.0f, 0, -3.5f + 0.25f * static_cast<float>(i / 50)),
                               -60.0f + 120.0f * static_cast<float>(i % 37) / 36.0f);
        player->isShooting = true;
        player->isShootAllBalls = true;
    }
};

// A whole turn as played: a volley of 500 balls, one every 0.1 s, aimed to the side, until the
// last has come back and the rows have moved.
void BM_TurnWith500Balls(benchmark::State& state) {
    Game g;
    std::int64_t frames = 0;
    double seconds = 0;
    int peak = 0;
    for (auto _ : state) {
        g.player->countBalls = 500;
        g.player->PointerDown(engine::Vector2(600, 300));
        g.player->PointerDrag(engine::Vector2(690, 300));
        g.player->PointerUp();
        const int turn = g.game->turns();
        const auto start = std::chrono::steady_clock::now();
        while (g.game->turns() == turn && !g.game->isGameOver()) {
            g.runtime.world.Step(1.0f / 60.0f);
            peak = std::max(peak, g.game->ball);
            ++frames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["most_balls_in_field"] = peak;
}
BENCHMARK(BM_TurnWith500Balls)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every frame of a turn whose 500 balls were all in the field at once, until the last came back.
void BM_TurnWith500BallsAtOnce(benchmark::State& state) {
    Game g;
    std::int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.Fill(500);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (g.game->ball > 0 && !g.game->isGameOver()) {
            g.runtime.world.Step(1.0f / 60.0f);
            ++frames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_TurnWith500BallsAtOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame with 500 balls in flight.
void BM_FrameWith500BallsInFlight(benchmark::State& state) {
    Game g;
    g.Fill(500);
    g.runtime.world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        if (g.game->ball < 400) {
            state.PauseTiming();
            g.Fill(500 - g.game->ball);
            state.ResumeTiming();
        }
        g.runtime.world.Step(1.0f / 60.0f);
    }
    state.counters["balls"] = static_cast<double>(g.game->ball);
}
BENCHMARK(BM_FrameWith500BallsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
