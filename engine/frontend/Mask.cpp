/*
 * Describes Mask's one setting and registers both mask component types by the names scenes use.
 */
#include "engine/frontend/Mask.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void Mask::Describe(Settings<Mask>& s) { s.Field("showMaskGraphic", &Mask::showMaskGraphic, true); }

void RegisterFrontendComponents(TypeRegistry& types) {
    types.AddComponent<Mask>("Mask");
    types.AddComponent<RectMask2D>("RectMask2D");
}

} // namespace engine
