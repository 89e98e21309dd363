// Costs of the piece's moves and of a whole frame of the game scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/FallingBlocksComponents.h"
#include "games/fallingblocks/GameManager.h"
#include "games/fallingblocks/MenuManager.h"
#include "games/fallingblocks/Piece.h"

namespace {

using engine::Vector2Int;

struct Fixture {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    std::shared_ptr<TetrominoDataSO> shapes = std::make_shared<TetrominoDataSO>();
    Board* board = nullptr;
    Piece* piece = nullptr;

    explicit Fixture(Tetromino shape) {
        TetrominoData data;
        data.tetromino = shape;
        data.tile = "tile";
        shapes->_tetrominoes.push_back(data);
        shapes->OnValidate();
        engine::GameObject& object = runtime.world.CreateObject("Board");
        runtime.world.CreateObject("Tilemap", &object).AddComponent<engine::Tilemap>();
        board = &object.AddComponent<Board>();
        piece = &object.AddComponent<Piece>();
        board->_tetrominoData = engine::AssetRef<TetrominoDataSO>("shapes", shapes);
        board->StartGame();
        // A half-full well, so the fits look at real neighbours.
        for (int y = -10; y < -2; ++y)
            for (int x = -5; x < 5; ++x)
                if ((x + y) % 3 != 0) board->Tiles()->SetTile(engine::Vector3Int(x, y, 0), "x");
    }
};

void BM_GravityStep(benchmark::State& state) {
    Fixture f(Tetromino::T);
    for (auto _ : state) {
        // A due gravity step falls one row; the move back up is counted too (pausing the timer
        // each time would cost more than the step), so subtract BM_SidewaysMove.
        f.piece->_stepTime = -1.0f;
        f.piece->Step();
        f.piece->MoveShape(Vector2Int(0, 1));
    }
}
BENCHMARK(BM_GravityStep);

void BM_SidewaysMove(benchmark::State& state) {
    Fixture f(Tetromino::L);
    int direction = 1;
    for (auto _ : state) {
        if (!f.piece->MoveShape(Vector2Int(direction, 0))) direction = -direction;
    }
}
BENCHMARK(BM_SidewaysMove);

void BM_TurnWithKicks(benchmark::State& state) {
    Fixture f(Tetromino::T);
    f.piece->Rotate(1);
    while (f.piece->MoveShape(Vector2Int(-1, 0))) {
    }
    // At the left wall in R: the turn to 2 needs the second kick, the turn back the first.
    for (auto _ : state) {
        f.piece->Rotate(1);
        f.piece->Rotate(-1);
        while (f.piece->MoveShape(Vector2Int(-1, 0))) {
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TurnWithKicks);

void BM_GameFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    const auto folder = std::filesystem::temp_directory_path() / "fallingblocks-bench";
    std::filesystem::create_directories(folder);
    engine::Prefs prefs(folder / "prefs.db");
    engine::PrefsOverride use(prefs);
    engine::Runtime runtime;
    RegisterAccountComponents(runtime.types);
    RegisterFallingBlocksComponents(runtime.types);
    runtime.scenes.LoadSceneNow("FallingBlocksGame");
    runtime.world.Advance(0.1f);
    MenuManager::Instance()->SwitchMenu(MenuType::Gameplay);
    GameManager* game = FindGameManager();
    game->StartGame(GameMode::Classic);
    // A fast game keeps pieces falling, landing and locking in the frames measured.
    game->_board->GetPiece()->UpdateStepDelay(0.02f);
    for (auto _ : state) {
        runtime.world.Step(1.0f / 60.0f);
        if (game->_isGameEnd) {
            state.PauseTiming();
            MenuManager::Instance()->SwitchMenu(MenuType::Gameplay);
            game->StartGame(GameMode::Classic);
            game->_board->GetPiece()->UpdateStepDelay(0.02f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
