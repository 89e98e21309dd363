#pragma once
// RectTransform: the Transform of interface objects. Anchors are fractions of the parent's rect,
// anchoredPosition is the pivot's offset from the anchor reference point, sizeDelta is the size
// beyond the anchors' span. Layout and drawing belong to engine/ui, which builds on these fields.
// Create one with World::CreateRectObject or GameObject::EnsureRectTransform.
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // The parent's RectTransform, or nullptr at the top of an interface tree.
    RectTransform* parentRect() const;
    // Size of the parent's rect; zero at the top of a tree, whose size is its sizeDelta.
    Vector2 parentSize() const;
    Vector2 size() const { return sizeDelta + Vector2::Scale(anchorMax - anchorMin, parentSize()); }
    // The rect in local space, relative to the pivot.
    Rect rect() const {
        Vector2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    // Lower-left and upper-right corner offsets from their anchors.
    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
};

} // namespace engine
