/*
 * Links the blackjack table to the engine: one function enters its component types in a type
 * registry by name, the other adds a script command that checks the running table. The command
 * picks one figure by its first argument, turns it into text and compares that with the second
 * argument. It answers with an empty string when they match and with a message otherwise.
 */
#include "games/blackjack/BlackjackComponents.h"

#include <string>

#include "engine/scene/ScriptRunner.h"
#include "engine/scene/TypeRegistry.h"
#include "games/blackjack/CardBJ.h"
#include "games/blackjack/CardsSlot.h"
#include "games/blackjack/Chip.h"
#include "games/blackjack/Dealer.h"
#include "games/blackjack/Game.h"
#include "games/blackjack/SoundManagerBJ.h"
#include "games/blackjack/UIButtonsPanel.h"
#include "games/blackjack/UIChipsPanel.h"
#include "games/blackjack/UIMain.h"

void RegisterBlackjackComponents(engine::TypeRegistry& types) {
    types.AddComponent<CardBJ>("CardBJ");
    types.AddComponent<CardsSlot>("CardsSlot");
    types.AddComponent<Chip>("Chip");
    types.AddComponent<Dealer>("Dealer");
    types.AddComponent<Game>("Game");
    types.AddComponent<SoundManagerBJ>("SoundManagerBJ");
    types.AddComponent<UIButtonsPanel>("UIButtonsPanel");
    types.AddComponent<UIChipsPanel>("UIChipsPanel");
    types.AddComponent<UIMain>("UIMain");
}

namespace {
const char* StateName(Game::State state) {
    switch (state) {
    case Game::State::Betting: return "betting";
    case Game::State::Dealing: return "dealing";
    case Game::State::PlayerTurn: return "player";
    case Game::State::PlayerAction: return "hitting";
    case Game::State::BankerTurn: return "banker";
    case Game::State::Payout: return "payout";
    }
    // Reached only by a value without a case above. With no default label, a compiler can warn
    // about a state that has no name here.
    return "?";
}
} // namespace

void AddBlackjackScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand({"blackjack-expect", "blackjack-expect state|bet|money|player|banker|payouts VALUE", 2, 2, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        // Looked up on each run and not kept, because loading the scene again replaces the table.
        Game* game = Game::Instance();
        if (!game) return "no blackjack table in the scene";
        const std::string& what = c.args[0];
        std::string actual;
        if (what == "state") actual = StateName(game->CurrentState());
        else if (what == "bet") actual = std::to_string(game->chips);
        else if (what == "money") actual = std::to_string(game->money);
        else if (what == "payouts") actual = std::to_string(game->Payouts());
        else if (what == "player" || what == "banker") {
            CardsSlot* slot = (what == "player" ? game->playerSlot : game->bankerSlot).Get();
            if (!slot) return "no " + what + " hand";
            actual = std::to_string(slot->GetPoint());
        } else {
            return "unknown check " + what;
        }
        // Compared as text, so the expected value must be spelled as to_string writes it: 15
        // matches "15" but not "015".
        return actual == c.args[1] ? std::string() : "expected " + c.args[1] + ", found " + actual;
    }});
}
