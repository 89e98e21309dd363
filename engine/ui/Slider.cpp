/*
 * Turns pointer positions and code requests into a bounded value and shows it by moving the
 * anchors of the fill and the handle. A press or drag goes through FromPointer to
 * SetNormalizedValue and then SetValue, which clamps, stores, redraws and raises the event in that
 * order. Writing the value field directly skips the redraw and the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

void Slider::Describe(Settings<Slider>& s) {
    s.Inherit<Selectable>();
    s.Field("minValue", &Slider::minValue, 0.0f);
    s.Field("maxValue", &Slider::maxValue, 1.0f);
    s.Field("value", &Slider::value, 0.0f);
    s.Field("wholeNumbers", &Slider::wholeNumbers, false);
    s.Field("direction", &Slider::direction, Direction::LeftToRight)
        .Names({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    s.Field("fillRect", &Slider::fillRect);
    s.Field("handleRect", &Slider::handleRect);
    s.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::OnValidate() {
    // Must come before the clamp below: std::clamp is undefined when the lower bound exceeds the
    // upper. A minimum of 5 with a maximum of 3 becomes the range 5 to 5.
    if (maxValue < minValue) maxValue = minValue;
    if (wholeNumbers) {
        minValue = std::round(minValue);
        maxValue = std::round(maxValue);
    }
    value = std::clamp(wholeNumbers ? std::round(value) : value, minValue, maxValue);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::SetValue(float v, bool sendCallback) {
    // Code can write the bounds without OnValidate running, so they are sorted here before they
    // reach std::clamp.
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    // An unchanged value ends here, so dragging within one whole-number step raises no repeated
    // events.
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so the slider shows as empty.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) FromPointer(e.position);
}

void Slider::FromPointer(Vector2 p) {
    const auto* node = CanvasLayout::Current().Find(gameObject());
    // Without a layout node for this object there is no rect to measure against, and the value
    // stays as it was.
    if (!node) return;
    const Rect& r = node->bounds;
    float t = 0;
    switch (direction) {
    case Direction::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
    // With r.x 100 and width 200, a pointer at x 150 gives 1 - 0.25 = 0.75. A pointer outside the
    // rect gives a value beyond 0 to 1, which SetNormalizedValue clamps.
    case Direction::RightToLeft: t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0; break;
    case Direction::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    case Direction::TopToBottom: t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->anchorMin;
        Vector2 mx = fill->anchorMax;
        // The fill grows from the starting edge: at t 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed. Anchors on the other axis are left alone.
        mn[axis] = reversed ? 1 - t : 0;
        mx[axis] = reversed ? 1 : t;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->anchorMin;
        Vector2 mx = handle->anchorMax;
        mn[axis] = mx[axis] = reversed ? 1 - t : t;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

} // namespace engine
