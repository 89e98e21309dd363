#pragma once
// LandscapeRect: where an upright layout's piece goes while the screen is wider than tall. The
// rect takes the given anchored position, size (when set) and uniform scale there, and the
// scene's own values again on an upright screen. With the canvas's landscape reference size it
// lets one document lay out both shapes.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"

namespace engine {

class LandscapeRect : public Component {
public:
    Vector2 anchoredPosition;
    Vector2 size; // zero: the scene's size
    float scale = 1.0f;

    static void Describe(Settings<LandscapeRect>& s);
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // Puts the rect where the current screen shape wants it.
    void Apply();

private:
    bool captured = false;
    bool landscapeApplied = false;
    Vector2 placedPosition, placedSize;
    Vector3 placedScale;
};

} // namespace engine
