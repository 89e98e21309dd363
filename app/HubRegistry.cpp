#include "app/HubRegistry.h"

#include "app/DemoComponents.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/scene/TypeRegistry.h"

void RegisterHubComponents(engine::TypeRegistry& types) {
    // The engine's own types are registered by the Runtime.
    RegisterDemoComponents(types);
}

void RegisterHubScriptCommands(engine::ScriptRunner& runner, engine::Runtime& runtime) {
    (void)runner;
    (void)runtime;
}
