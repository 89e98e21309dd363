#pragma once
namespace engine {
class ScriptRunner;
}

namespace services::ads {
// `ads-fill on|off` (off: every later load fails to fill) and `ads-show-fail on|off`.
void AddAdScriptCommands(engine::ScriptRunner& runner);
} // namespace services::ads
