/*
 * Fills a type registry with the slot game's components, so that scene documents can name them, in
 * one call that enters the engine's own slot types first.
 */
#include "slot/engine/SlotGameComponents.h"

#include "slot/engine/SceneButton.h"
#include "slot/engine/SlotController.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotEngineComponents.h"
#include "slot/engine/SlotEvents.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/engine/WinPresentation.h"

namespace Vexo {

void RegisterSlotGameComponents(engine::TypeRegistry& types)
{
    RegisterSlotEngineComponents(types);
    // The string is the key a lookup by name uses, so it has to stay the same when the C++ class
    // is renamed.
    types.AddComponent<SlotController>("SlotController");
    types.AddComponent<SlotControls>("SlotControls");
    types.AddComponent<HoldFeature>("HoldFeature");
    types.AddComponent<SlotPlayer>("SlotPlayer");
    types.AddComponent<SlotEvents>("SlotEvents");
    types.AddComponent<SceneButton>("SceneButton");
    types.AddComponent<LineButtonBehavior>("LineButtonBehavior");
    types.AddComponent<LineBehavior>("LineBehavior");
    types.AddComponent<TileView>("TileView");
}

} // namespace Vexo
