#pragma once
// Masks: what lies below a masking object on a canvas is drawn only inside the object's rect.
// RectMask2D clips by the rect alone; Mask also draws (or, with showMaskGraphic off, hides) the
// object's own graphic. Both clip the picture only, as the upright bounds of the rect; pointer
// input still reaches what they hide.
#include "engine/core/Component.h"
#include "engine/scene/Settings.h"

namespace engine {

class TypeRegistry;

class RectMask2D : public Component {
public:
    static void Describe(Settings<RectMask2D>&) {}
};

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static void Describe(Settings<Mask>& s);
};

// The front end's component types ("Mask", "RectMask2D").
void RegisterFrontendComponents(TypeRegistry& types);

} // namespace engine
