#pragma once
// Script commands of the solitaire for the headless runner:
//   solitaire-seed N                     deals a new game shuffled from seed N (the same deal every run)
//   solitaire-expect hint true|false     a hint show is running, or not
//   solitaire-expect locked true|false   the board takes no pointer input, or takes it
//   solitaire-expect saves N             undo steps recorded
//   solitaire-expect pile NAME [CARD...] the cards of Tableau0..6, Foundation0..3 or Waste, bottom first
namespace engine {
class ScriptRunner;
}

void AddSolitaireScriptCommands(engine::ScriptRunner& runner);
