// The fit check of three shapes on a full-size board, one placement with a two-line clear, and a
// whole frame of the game scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockPuzzleComponents.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"
#include "games/blockpuzzle/StackManager.h"

namespace {

// Brings up the whole game in CLASSIC mode on a preferences store of its own. Members are built in
// the order declared, so the store and its override are in place before runtime exists, and they
// outlive it on the way down.
struct Game {
    Game() {
        std::filesystem::create_directories(folder);
        RegisterBlockPuzzleComponents(runtime.types);
        // A fixed seed deals the same shapes in every run, which keeps timings comparable.
        BlockShapeSpawner::SetShuffleSeed(1);
        prefs.SetInt("isBasicHelpShown", 1);
        runtime.scenes.LoadSceneNow("BlockPuzzle");
        runtime.world.Advance(0.5f);
        GameController::gameMode = GameModeBlock::CLASSIC;
        StackManager::Instance()->ActivateGamePlay();
        runtime.world.Advance(1.2f);
    }
    ~Game() {
        // Game objects go first, while the runtime and the preferences are still alive; the
        // members themselves are destroyed only after this body.
        runtime.world.DestroyAll();
        std::filesystem::remove_all(folder);
    }
    GamePlay& Play() { return *GamePlay::Instance(); }
    ShapeInfo& Give(int slot, int id) {
        engine::GameObject& c = *BlockShapeSpawner::Instance()->ShapeContainers[static_cast<std::size_t>(slot)];
        while (c.childCount() > 0) engine::Object::DestroyImmediate(&c.GetChild(0));
        return *BlockShapeSpawner::Instance()->CreateShapeWithID(c, id);
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("blockpuzzle-bench-" + std::to_string(getpid()));
    // The comma expression creates the folder before the store is opened in it. Member
    // initialisers run ahead of the constructor's body, so the call there would come too late for
    // this.
    engine::Prefs prefs{(std::filesystem::create_directories(folder), folder / "prefs.db")};
    engine::PrefsOverride useStore{prefs};
    engine::LogCapture quiet;
    engine::Runtime runtime;
};

void BM_FitCheckThreeShapes(benchmark::State& state) {
    Game game;
    std::vector<ShapeInfo*> shapes = {&game.Give(0, 10), &game.Give(1, 7), &game.Give(2, 8)};
    // Nearly full: only a diagonal of holes, so every cell is tried.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (r != c) game.Play().CellAt(r, c)->SetBlockImage({}, 0);
    // Keeps the compiler from dropping a call whose result nobody uses.
    for (auto _ : state) benchmark::DoNotOptimize(game.Play().CanExistingBlocksPlaced(shapes));
}
BENCHMARK(BM_FitCheckThreeShapes);

// Each round fills columns 2 to 7 of rows 0 and 1, so the square put on columns 0 and 1 completes
// both rows. Only the highlight, the fill and the line check are timed.
void BM_PlacementWithTwoLineClear(benchmark::State& state) {
    Game game;
    GamePlay& play = game.Play();
    ShapeInfo& square = game.Give(0, 9);
    std::vector<engine::Ref<BlockMagic>> placed;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 1; ++c) placed.emplace_back(play.CellAt(r, c));
    for (auto _ : state) {
        // Let the previous clear, its cascade and the refill run out (not timed).
        game.runtime.world.Advance(1.0f);
        for (int r = 0; r <= 1; ++r)
            for (int c = 2; c < 8; ++c) play.CellAt(r, c)->SetBlockImage({}, 0);
        const auto start = std::chrono::steady_clock::now();
        // Highlight, fill and the line check with its break.
        play.currentShape = engine::Ref<ShapeInfo>(&square);
        play.CanPlaceShape(*play.CellAt(0, 0));
        for (auto& ref : placed) ref->SetBlockImage(square.blockImage, square.ShapeID);
        // The drag state is reset by hand, because the same square serves every round and is not
        // dropped as a player would drop it.
        play.highlightingBlocks.clear();
        play.currentShape.Reset();
        play.CheckBoardStatus(placed);
        // Reports the measured span to the framework, which uses it because of UseManualTime at
        // the registration below. Otherwise the second of world time and the refilling of the rows
        // would count as well.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_PlacementWithTwoLineClear)->UseManualTime();

void BM_GameSceneFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.runtime.world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_GameSceneFrame);

} // namespace

BENCHMARK_MAIN();
