#pragma once
// Selectable: an interface control that can be switched off (interactable), also by the canvas
// groups above it. Button: a Selectable that raises onClick when clicked: the calls written in the
// document first, then the listeners added by code.
#include "engine/core/EventList.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    static void Describe(Settings<Selectable>& s);
    // interactable, enabled on an active object, and every canvas group above allows it.
    bool IsInteractable() const;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event onClick;

    static void Describe(Settings<Button>& s);
    void OnPointerClick(PointerEventData& event) override;
    // What a click does, without a pointer (scripts, keyboard).
    void Press();
    void RemapReferences(const ObjectRemap& remap) override { remap(onClick); }
};

} // namespace engine
