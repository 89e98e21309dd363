#pragma once
namespace engine {
class TypeRegistry;
class ScriptRunner;
} // namespace engine

// The first-person shooter's component and asset types.
void RegisterShooterComponents(engine::TypeRegistry& types);
// shooter-look DX DY (turns the view as the mouse would), shooter-expect PATH ammo|score|health|
// reloading|paused|fov VALUE: the shooter's state as a script drives and checks it.
void AddShooterScriptCommands(engine::ScriptRunner& runner);
