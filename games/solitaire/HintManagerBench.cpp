/*
 * Times the search for legal moves on a mid-game board at two levels: through HintManager in a
 * loaded scene, and on a bare BoardModel. PlayToMidGame brings both boards to the measured
 * position outside the timed loop, and both draw from a generator seeded with 2024. The "moves"
 * counter reports how many moves the last search found.
 */
#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/HintManager.h"
#include "games/solitaire/SolitaireComponents.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {
// Plays the fixed deal some sixty turns in, taking the first hinted move or drawing: the
// foundations are started, runs lie face up and the stock is part drawn.
void PlayToMidGame(BoardModel& board)
{
    std::vector<MoveOption> moves;
    for (int turn = 0; turn < 60; ++turn) {
        // A true result is what allows front() to be read; with no move found, the turn goes to
        // the stock.
        if (board.SearchForPossibilitiesOfMove(false, moves))
            board.Drop(moves.front().card, moves.front().target);
        else
            board.GetCard(false, false);
    }
}

// Copies of the returned callable share one generator through the shared_ptr, so they continue a
// single sequence. The upper bound is excluded: (0, 52) yields 0 to 51.
RandomRange Seeded(unsigned seed)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*generator); };
}

void BM_HintSearchAllOnTheBoard(benchmark::State& state)
{
    engine::LogCapture quiet;
    engine::Runtime runtime;
    RegisterAccountComponents(runtime.types);
    RegisterSolitaireComponents(runtime.types);
    runtime.scenes.LoadSceneNow("Solitaire");
    BoardManager* board = BoardManager::instance.Get();
    board->SetRandom(Seeded(2024));
    runtime.world.Advance(2.0f);
    PlayToMidGame(board->Model());
    // The turns were played on the model alone, so the scene's cards have to catch up before the
    // timing starts.
    board->SyncAllCards();
    HintManager& hints = *HintManager::instance;
    for (auto _ : state)
        benchmark::DoNotOptimize(hints.SearchForPossibilitiesOfMove(true));
    state.counters["moves"] = static_cast<double>(hints.hintMoves.size());
}
BENCHMARK(BM_HintSearchAllOnTheBoard);

void BM_HintSearchAllOnTheLogicalBoard(benchmark::State& state)
{
    std::mt19937 generator(2024);
    DealPool pool = Deck::OrderedPool();
    Deck::ShuffleCards(pool, [&](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(generator); });
    BoardModel board;
    board.Deal(pool, false);
    PlayToMidGame(board);
    std::vector<MoveOption> moves;
    // Reserved outside the loop, so up to 64 moves are stored without an allocation being timed.
    moves.reserve(64);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.SearchForPossibilitiesOfMove(true, moves));
        benchmark::ClobberMemory();
    }
    state.counters["moves"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_HintSearchAllOnTheLogicalBoard);
} // namespace

BENCHMARK_MAIN();
