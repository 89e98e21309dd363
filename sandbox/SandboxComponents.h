#pragma once
// Registers the sandbox's component and asset types; resets its process-wide tables when a
// scene loads (the port manager must start empty for each scene).
namespace engine {
class TypeRegistry;
class ScriptRunner;
class Runtime;
} // namespace engine

void RegisterSandboxComponents(engine::TypeRegistry& types);
// Script commands of the sandbox for the headless runner:
//   sandbox-wait-navmesh SECONDS       frames run until the navigation mesh has been rebuilt once more
//   sandbox-move X Y Z                 the scene's player is commanded to walk there
//   sandbox-interact PATH              ... to interact with the interactable at PATH
//   sandbox-stop                       ... to stop
//   sandbox-equip N                    the equipped slot becomes slot N of the player's inventory
//   sandbox-place X Y Z                the placer shows its preview at the world point and confirms it
//   sandbox-expect-slot PATH NAME N    the slot at PATH holds N ("N+": at least N) of NAME ("-" and 0 for empty)
//   sandbox-expect-connected PATH B    the port at PATH is connected (true) or open (false)
//   sandbox-expect-count NAME N        N objects named NAME (or starting "NAME(") are in the scene
void AddSandboxScriptCommands(engine::ScriptRunner& runner);
