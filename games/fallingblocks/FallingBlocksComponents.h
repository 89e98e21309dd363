#pragma once
namespace engine {
class TypeRegistry;
class ScriptRunner;
}

void RegisterFallingBlocksComponents(engine::TypeRegistry& types);
// fallingblocks-expect: the game's state for headless scripts.
void AddFallingBlocksScriptCommands(engine::ScriptRunner& runner);
