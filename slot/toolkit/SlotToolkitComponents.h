#pragma once
// The slot toolkit's document types.
#include "engine/scene/TypeRegistry.h"

namespace Vexo {

void RegisterSlotToolkitComponents(engine::TypeRegistry& types);

} // namespace Vexo
