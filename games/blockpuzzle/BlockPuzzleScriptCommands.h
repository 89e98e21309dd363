#pragma once
// Script commands of the block puzzle for the headless runner:
//   blockpuzzle-seed N                 every shape shuffle from now on is fixed by N
//   blockpuzzle-place SLOT ROW COLUMN  drops the shape of container SLOT (0..2) with its first
//                                      block on the cell; fails when it does not fit
//   blockpuzzle-play MOVES             plays up to MOVES placements (each the first shape that
//                                      fits, at the first cell, a second apart) and stops early
//                                      when the game asks for a rescue or ends
//   blockpuzzle-expect score|moves|filled|pending|coins VALUE
namespace engine {
class ScriptRunner;
}

void AddBlockPuzzleScriptCommands(engine::ScriptRunner& runner);
