#pragma once
// The slot engine's document types: the components its scenes name and the machine asset.
#include "engine/scene/TypeRegistry.h"

namespace Vexo {

// Adds "SlotGroupBehavior", "RayCaster", "SlotSymbol" and the asset "SlotMachine".
void RegisterSlotEngineComponents(engine::TypeRegistry& types);

} // namespace Vexo
