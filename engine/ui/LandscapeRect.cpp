/*
 * Switches a rect between the values the scene gave it, captured in Awake, and its landscape
 * values. Apply runs on every Update but writes only when the screen's shape has changed.
 */
#include "engine/ui/LandscapeRect.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Screen.h"

namespace engine {

void LandscapeRect::Describe(Settings<LandscapeRect>& s) {
    s.Field("anchoredPosition", &LandscapeRect::anchoredPosition);
    s.Field("size", &LandscapeRect::size);
    s.Field("scale", &LandscapeRect::scale, 1.0f).Range(0.05f, 20.0f);
}

void LandscapeRect::Awake() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    placedPosition = rect->anchoredPosition;
    placedSize = rect->sizeDelta;
    placedScale = rect->localScale;
    // Without this Apply does nothing, so values that were not captured are never written back.
    captured = true;
    Apply();
}

void LandscapeRect::Apply() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect || !captured) return;
    // A square screen counts as upright.
    const bool landscape = Screen::width() > Screen::height();
    if (landscape == landscapeApplied) return;
    landscapeApplied = landscape;
    if (landscape) {
        rect->anchoredPosition = anchoredPosition;
        // Both sides must be positive for the size to count.
        if (size.x > 0 && size.y > 0) rect->sizeDelta = size;
        rect->localScale = {scale, scale, placedScale.z};
    } else {
        rect->anchoredPosition = placedPosition;
        rect->sizeDelta = placedSize;
        rect->localScale = placedScale;
    }
    CanvasLayout::Current().Invalidate();
}

} // namespace engine
