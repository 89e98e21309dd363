/*
 * Lets scripts seed, play and check a block puzzle game without pointer input. Each command
 * answers with an empty string on success and otherwise with the reason it failed. Moves go
 * through GamePlay's TryPlaceShapeAt, and the world is then advanced by a second so that delayed
 * steps such as line clears and refills can run before the next command. The game's objects are
 * looked up inside the commands, because the game screen may come or go between them.
 */
#include "games/blockpuzzle/BlockPuzzleScriptCommands.h"

#include <string>

#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"

namespace {
// Takes the text only when stoi consumes all of it: "12" gives 12, "12x" gives nothing. An empty
// text and a number too large for int make stoi throw, which also ends as nothing.
std::optional<int> Number(const std::string& text) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The first shape (in container order) that fits, and the first cell where it does.
bool PlaceFirstFit(GamePlay& play, BlockShapeSpawner& spawner) {
    // Shapes outrank cells: a later shape is tried only when the earlier ones fit nowhere.
    for (ShapeInfo* shape : spawner.OnBoardShapes())
        for (auto& ref : play.blockGrid)
            if (BlockMagic* cell = ref.Get(); cell && !cell->isFilled && play.CheckShapeCanPlace(*cell, shape))
                return play.TryPlaceShapeAt(*shape, *cell);
    return false;
}

const char* ReasonName(std::optional<GameOverReason> reason) {
    if (!reason) return "none";
    switch (*reason) {
    case GameOverReason::OUT_OF_MOVES: return "OUT_OF_MOVES";
    case GameOverReason::BOMB_COUNTER_ZERO: return "BOMB_COUNTER_ZERO";
    case GameOverReason::TIME_OVER: return "TIME_OVER";
    }
    return "none";
}
} // namespace

void AddBlockPuzzleScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand({"blockpuzzle-seed", "blockpuzzle-seed N", 1, 1, false, [](engine::ScriptRunner::Context& c) -> std::string {
        const auto seed = Number(c.args[0]);
        // A negative number is refused here because the cast below would turn it into a large
        // unsigned seed.
        if (!seed || *seed < 0) return "not a seed: " + c.args[0];
        BlockShapeSpawner::SetShuffleSeed(static_cast<std::uint32_t>(*seed));
        return {};
    }});
    runner.AddCommand({"blockpuzzle-place", "blockpuzzle-place SLOT ROW COLUMN", 3, 3, false, [](engine::ScriptRunner::Context& c) -> std::string {
        GamePlay* play = GamePlay::Instance();
        BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
        if (!play || !spawner) return "no block puzzle game screen";
        const auto slot = Number(c.args[0]), row = Number(c.args[1]), column = Number(c.args[2]);
        if (!slot || !row || !column || *slot < 0 || *slot >= static_cast<int>(spawner->ShapeContainers.size())) return "bad slot or cell";
        engine::GameObject* container = spawner->ShapeContainers[static_cast<std::size_t>(*slot)].Get();
        ShapeInfo* shape = nullptr;
        // The list holds shapes, not slots, so its index is not the slot: once slot 0 is used, the
        // shape of slot 1 comes first. The parent container decides instead.
        for (ShapeInfo* s : spawner->OnBoardShapes())
            if (container && s->transform().parent() == &container->transform()) shape = s;
        if (!shape) return "container " + c.args[0] + " holds no shape";
        BlockMagic* cell = play->CellAt(*row, *column);
        if (!cell) return "no cell " + c.args[1] + "," + c.args[2];
        if (!play->TryPlaceShapeAt(*shape, *cell)) return "the shape does not fit there";
        c.runtime.world.Advance(1.0f);
        return {};
    }});
    runner.AddCommand({"blockpuzzle-play", "blockpuzzle-play MOVES", 1, 1, false, [](engine::ScriptRunner::Context& c) -> std::string {
        const auto moves = Number(c.args[0]);
        if (!moves || *moves < 0) return "not a number of moves: " + c.args[0];
        for (int i = 0; i < *moves; ++i) {
            // Looked up anew for each move, since the previous one may have ended the game and
            // taken the screen with it. TakesInput also turns false while a rescue is pending.
            GamePlay* play = GamePlay::Instance();
            BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
            if (!play || !spawner || !play->TakesInput()) break;
            // When nothing fits, the move is spent on waiting a second, in which a refill may
            // arrive or the end of the game be decided.
            if (!PlaceFirstFit(*play, *spawner)) {
                c.runtime.world.Advance(1.0f);
                continue;
            }
            c.runtime.world.Advance(1.0f);
        }
        return {};
    }});
    runner.AddCommand({"blockpuzzle-expect", "blockpuzzle-expect score|moves|filled|pending|coins VALUE", 2, 2, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        const std::string& what = c.args[0];
        std::string actual;
        GamePlay* play = GamePlay::Instance();
        // Coins and pending can be answered without a game screen, so they are handled ahead of
        // the check for play; the values after it need the screen.
        if (what == "coins") {
            CurrencyManager* coins = CurrencyManager::Instance();
            actual = coins ? std::to_string(coins->GetCoinBalance()) : "none";
        } else if (what == "pending") {
            actual = play ? ReasonName(play->PendingEndOfGame()) : "none";
        } else if (!play) {
            return "no block puzzle game screen";
        } else if (what == "score") {
            actual = std::to_string(ScoreManagerBlock::Instance() ? ScoreManagerBlock::Instance()->Score : 0);
        } else if (what == "moves") {
            actual = std::to_string(play->MoveCount);
        } else if (what == "filled") {
            int filled = 0;
            for (auto& ref : play->blockGrid)
                if (ref && ref->isFilled) ++filled;
            actual = std::to_string(filled);
        } else {
            return "unknown: " + what;
        }
        // Compared as text, so the script has to write a number the way to_string does: 7 matches
        // 7, but 07 does not.
        return actual == c.args[1] ? std::string() : "expected " + c.args[1] + ", found " + actual;
    }});
}
