#pragma once
// The explicit lists of what the hub is made of: every component type of every area, and the
// runner commands each area adds. An area joins by adding its call here, in order.
namespace engine {
class TypeRegistry;
class ScriptRunner;
class Runtime;
} // namespace engine

void RegisterHubComponents(engine::TypeRegistry& types);
void RegisterHubScriptCommands(engine::ScriptRunner& runner, engine::Runtime& runtime);
// Services that watch the running hub (the local notifications shown when due).
void StartHubServices(engine::Runtime& runtime);
