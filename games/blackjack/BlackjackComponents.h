#pragma once
namespace engine {
class TypeRegistry;
class ScriptRunner;
}

void RegisterBlackjackComponents(engine::TypeRegistry& types);
// blackjack-expect: the table's state, bet and hands, for headless scripts.
void AddBlackjackScriptCommands(engine::ScriptRunner& runner);
