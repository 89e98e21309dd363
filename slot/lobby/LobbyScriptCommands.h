#pragma once
// Runner commands of the slot lobby:
//   lobby-expect WHAT VALUE   balance | level | rewardday | nextrewardday | spindue | wheel | sector | deal;
//                             VALUE "?" prints the value instead
namespace engine {
class ScriptRunner;
}

namespace Vexo {

void AddLobbyScriptCommands(engine::ScriptRunner& runner);

} // namespace Vexo
