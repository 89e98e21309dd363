#pragma once
// Every document type of the slot package: toolkit, machine, lobby and rewards.
#include "engine/scene/TypeRegistry.h"

namespace Vexo {

void RegisterSlotLobbyComponents(engine::TypeRegistry& types);

} // namespace Vexo
