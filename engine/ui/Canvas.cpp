/*
 * Turns the settings of canvases and canvas groups into what layout and input read: the scale a
 * canvas uses on the present screen, and the combined effect of the groups at an object. Both
 * components report enabling and disabling to the current CanvasLayout. EffectiveScale and At
 * store nothing, so a changed field counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::Describe(Settings<Canvas>& s) {
    s.Field("renderMode", &Canvas::renderMode, Canvas::RenderMode::ScreenSpaceOverlay)
        .Names({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    s.Field("scaleFactor", &Canvas::scaleFactor, 1.0f).Min(0.01f);
    s.Field("referenceSize", &Canvas::referenceSize);
    s.Field("landscapeReferenceSize", &Canvas::landscapeReferenceSize);
    s.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0.5f).Range(0.0f, 1.0f);
    s.Field("screenMatchMode", &Canvas::screenMatchMode, ScreenMatchMode::MatchWidthOrHeight)
        .Names({"MatchWidthOrHeight", "Expand", "Shrink"});
    s.Field("sortingOrder", &Canvas::sortingOrder, 0);
}

void Canvas::OnEnable() { CanvasLayout::Current().Register(*this); }
void Canvas::OnDisable() { CanvasLayout::Current().Unregister(*this); }
void Canvas::OnValidate() {
    // A side of 0 means "not set" to EffectiveScale, so negative sizes fall back to that.
    if (referenceSize.x < 0) referenceSize.x = 0;
    if (referenceSize.y < 0) referenceSize.y = 0;
    if (landscapeReferenceSize.x < 0) landscapeReferenceSize.x = 0;
    if (landscapeReferenceSize.y < 0) landscapeReferenceSize.y = 0;
}

float Canvas::EffectiveScale() const {
    // Both landscape sides must be set, and a square screen keeps referenceSize.
    const bool turned = landscapeReferenceSize.x > 0 && landscapeReferenceSize.y > 0 && Screen::width() > Screen::height();
    const Vector2 reference = turned ? landscapeReferenceSize : referenceSize;
    // The floor of 0.01 keeps the layout from dividing the screen size by zero.
    if (reference.x <= 0 || reference.y <= 0) return scaleFactor > 0.01f ? scaleFactor : 0.01f;
    // Blend in log space, so halfway between a 2x and a 0.5x fit is 1x.
    const float w = std::log2(static_cast<float>(Screen::width()) / reference.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / reference.y);
    // For a 1000 x 1000 reference on a 2000 x 500 screen, w is 1 and h is -1: Expand gives 0.5,
    // Shrink 2, and a match of 0.5 gives 1.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::pow(2.0f, std::min(w, h));
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::pow(2.0f, std::max(w, h));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, w + (h - w) * m);
}

void CanvasGroup::Describe(Settings<CanvasGroup>& s) {
    s.Field("alpha", &CanvasGroup::alpha, 1.0f).Range(0.0f, 1.0f);
    s.Field("interactable", &CanvasGroup::interactable, true);
    s.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true);
    s.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false);
}

void CanvasGroup::OnEnable() { CanvasLayout::Current().Invalidate(); }
void CanvasGroup::OnDisable() { CanvasLayout::Current().Invalidate(); }

CanvasGroup::Effect CanvasGroup::At(const GameObject& obj) {
    Effect e;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* g = dynamic_cast<const CanvasGroup*>(&o->GetComponentAt(i));
            if (!g || !g->isActiveAndEnabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so that the other groups on the same object still count before the
            // walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

} // namespace engine
