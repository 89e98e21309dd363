/*
 * Registers two script commands, one that deals a repeatable game and one that checks the board's
 * state. Both look up the board when they run, so they can be registered before a board exists. A
 * handler returns an empty string on success and a message otherwise.
 */
#include "games/solitaire/SolitaireScriptCommands.h"

#include "engine/scene/ScriptRunner.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/HintManager.h"

#include <memory>
#include <random>
#include <string>

namespace {
// The generator is held by shared_ptr, so copies of the returned function advance one sequence
// instead of each replaying its own.
RandomRange Seeded(unsigned seed)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int min, int max) {
        // max is exclusive but the distribution includes both ends, hence max - 1: (0, 52) gives 0
        // to 51. An empty range such as (3, 3) returns min without touching the generator, as the
        // distribution requires its lower bound not to exceed its upper.
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(*generator);
    };
}
} // namespace

void AddSolitaireScriptCommands(engine::ScriptRunner& runner)
{
    runner.AddCommand({"solitaire-seed", "solitaire-seed N", 1, 1, false, [](engine::ScriptRunner::Context& c) {
        BoardManager* board = BoardManager::instance.Get();
        if (!board)
            return std::string("no solitaire board in the scene");
        unsigned long seed = 0;
        try {
            seed = std::stoul(c.args[0]);
        } catch (const std::exception&) {
            return "not a seed: " + c.args[0];
        }
        // Set before NewGame, because the deal is shuffled from this source.
        board->SetRandom(Seeded(static_cast<unsigned>(seed)));
        board->NewGame();
        return std::string();
    }});
    runner.AddCommand({"solitaire-expect", "solitaire-expect hint|locked|saves|pile NAME [CARD...]", 2, 60, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        BoardManager* board = BoardManager::instance.Get();
        if (!board)
            return "no solitaire board in the scene";
        const std::string& what = c.args[0];
        // Matching is on exact text, so a count written 07 does not match 7.
        auto compare = [](const std::string& actual, const std::string& wanted) {
            return actual == wanted ? std::string() : "expected " + wanted + ", found " + actual;
        };
        if (what == "hint")
            return compare(HintManager::instance && HintManager::instance->isInHintMode ? "true" : "false", c.args[1]);
        if (what == "locked")
            return compare(board->IsBoardLocked() ? "true" : "false", c.args[1]);
        if (what == "saves")
            return compare(std::to_string(board->Model().SaveCount()), c.args[1]);
        if (what == "pile") {
            PileId pile;
            for (int i = 0; i < 7; ++i)
                if (c.args[1] == "Tableau" + std::to_string(i))
                    pile = PileId::Tableau(i);
            for (int i = 0; i < 4; ++i)
                if (c.args[1] == "Foundation" + std::to_string(i))
                    pile = PileId::Foundation(i);
            if (c.args[1] == "Waste")
                pile = PileId::Waste();
            // A name that matched no pile leaves the default PileId, which tests false.
            if (!pile)
                return "no pile " + c.args[1];
            std::string actual, wanted;
            for (int id : board->Model().Cards(pile))
                actual += (actual.empty() ? "" : " ") + Deck::CardName(id);
            // Cards start after the check and the pile name. With none given, wanted stays empty
            // and the check passes only for an empty pile.
            for (std::size_t i = 2; i < c.args.size(); ++i)
                wanted += (wanted.empty() ? "" : " ") + c.args[i];
            return compare(actual, wanted);
        }
        return "unknown check " + what;
    }});
}

