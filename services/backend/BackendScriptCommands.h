#pragma once
// Script commands of the headless runner that steer the in-process service:
//   server-clock ISO8601             the service's clock stands at that UTC time
//   server-fail REQUEST CODE         the next REQUEST fails with CODE (number or name)
//   server-stat PLAYER STATISTIC N   sets the statistic to N (PLAYER: PlayFabId or display name)
//   expect-request REQUEST           the service received one since the previous expect-request
// `hooks` is asked at each line, so the transport may be installed after the commands; a line
// fails when it returns nullptr.
#include <functional>

#include "engine/scene/ScriptRunner.h"
#include "services/backend/InProcessTransport.h"

namespace backend {

void AddBackendScriptCommands(engine::ScriptRunner& runner, std::function<InProcessHooks*()> hooks);

} // namespace backend
