/*
 * Sends a left click and a direct Press through the same interactability check before onClick is
 * raised.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Selectable::Describe(Settings<Selectable>& s) { s.Field("interactable", &Selectable::interactable, true); }

bool Selectable::IsInteractable() const {
    // The groups above are read on each call, so a changed group counts at once.
    return interactable && isActiveAndEnabled() && CanvasGroup::At(gameObject()).interactable;
}

void Button::Describe(Settings<Button>& s) {
    s.Inherit<Selectable>();
    s.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
