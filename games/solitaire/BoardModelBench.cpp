/*
 * Times the full hint search, waste and stock included, on a mid-game board that a fixed seed and
 * sixty greedy turns rebuild the same way each run.
 */
#include "games/solitaire/BoardModel.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {
// A board some twenty moves into a game: foundations started, face-up runs, a part-drawn stock.
BoardModel MidGameBoard()
{
    std::mt19937 generator(2024);
    DealPool pool = Deck::OrderedPool();
    // The lambda treats max as exclusive, but uniform_int_distribution includes its upper end,
    // hence max - 1.
    Deck::ShuffleCards(pool, [&](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(generator); });
    BoardModel board;
    board.Deal(pool, false);
    std::vector<MoveOption> moves;
    for (int turn = 0; turn < 60; ++turn) {
        if (board.SearchForPossibilitiesOfMove(false, moves))
            board.Drop(moves.front().card, moves.front().target);
        else
            board.GetCard(false, false);
    }
    return board;
}

void BM_SearchForPossibilitiesOfMoveAll(benchmark::State& state)
{
    BoardModel board = MidGameBoard();
    std::vector<MoveOption> moves;
    // Reserving up front keeps vector growth out of the timed loop up to 64 moves.
    moves.reserve(64);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.SearchForPossibilitiesOfMove(true, moves));
        benchmark::ClobberMemory();
    }
    state.counters["moves"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_SearchForPossibilitiesOfMoveAll);
} // namespace

BENCHMARK_MAIN();
