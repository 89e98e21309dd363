#pragma once
namespace engine {
class TypeRegistry;
class ScriptRunner;
} // namespace engine

void RegisterSlingshotComponents(engine::TypeRegistry& types);
// slingshot-shoot and slingshot-expect: a shot through the pointer, and the game's state.
void AddSlingshotScriptCommands(engine::ScriptRunner& runner);
