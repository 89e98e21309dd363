#pragma once
namespace engine {
class ScriptRunner;
}

// props-expect PATH vehicles-min|animator|lines|mech VALUE: the props' state as a script checks it.
void AddPropsScriptCommands(engine::ScriptRunner& runner);
