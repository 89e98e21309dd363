#pragma once
// Script commands of the account area for the headless runner:
//   settle SECONDS        runs frames of 1/60 s for SECONDS, letting the embedded backend finish
//                         every request before each frame (so replies arrive as they would for
//                         a player, whatever the machine's speed)
//   wait-scene NAME SECONDS  like settle, until NAME is the active scene and has had a frame
//   jackpot-update N      the scene's AddScoreToPlayFab sends N to "Jackpot", as a won game does
namespace engine {
class ScriptRunner;
}

void AddAccountScriptCommands(engine::ScriptRunner& runner);
