#pragma once
namespace engine {
class TypeRegistry;
class ScriptRunner;
}

void RegisterBallShooterComponents(engine::TypeRegistry& types);
// ballshooter-shoot (a drag and release, then the whole turn) and ballshooter-expect.
void AddBallShooterScriptCommands(engine::ScriptRunner& runner);
