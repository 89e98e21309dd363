#pragma once
// The slot machine's own document types: machine, controls, player, events and buttons.
#include "engine/scene/TypeRegistry.h"

namespace Vexo {

// Adds the core types too (reels, probes, tiles, the machine asset).
void RegisterSlotGameComponents(engine::TypeRegistry& types);

} // namespace Vexo
