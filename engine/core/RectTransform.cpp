/*
 * Derives parent-relative sizes and edits a rect by its corner offsets or size, storing results
 * only in sizeDelta and anchoredPosition.
 */
#include "engine/core/RectTransform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const { return parent() ? dynamic_cast<RectTransform*>(parent()) : nullptr; }

Vector2 RectTransform::parentSize() const {
    if (RectTransform* p = parentRect()) return p->size();
    // The top of an interface tree spans exactly its own size.
    return {0.0f, 0.0f};
}

// Moves one corner while offsetMax stays put: with sizeDelta 100, pivot 0.5 and position 0,
// setting -30 gives sizeDelta 80 and position 10.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 ps = parentSize();
    sizeDelta[i] = newSize - ps[i] * (anchorMax[i] - anchorMin[i]);
}

} // namespace engine
