/*
 * Ties document type names to C++ classes; a name must match the documents exactly, and
 * SlotMachineConfig goes by the shorter "SlotMachine", unlike the components.
 */
#include "slot/engine/SlotEngineComponents.h"

#include "slot/engine/RayCaster.h"
#include "slot/engine/SlotGroupBehavior.h"
#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/SlotSymbol.h"

namespace Vexo {

void RegisterSlotEngineComponents(engine::TypeRegistry& types)
{
    types.AddComponent<SlotGroupBehavior>("SlotGroupBehavior");
    types.AddComponent<RayCaster>("RayCaster");
    types.AddComponent<SlotSymbol>("SlotSymbol");
    types.AddAsset<SlotMachineConfig>("SlotMachine");
}

} // namespace Vexo
