#pragma once
// Room for the banner at the top of the solitaire screen: the rect moves down by the inset of
// the current orientation (a rect stretched over its parent's height lowers its top edge only),
// from where the scene put it. The dimming layer sets its own top edge and only reads the inset.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"

namespace engine {
class RectTransform;
}

class BannerInset : public engine::Component {
public:
    float portrait = 0.0f;  // reference pixels
    float landscape = 0.0f;

    static void Describe(engine::Settings<BannerInset>& s);
    void Awake() override;
    void Update() override;

    // The inset of the current orientation.
    float Current() const;

private:
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 placed;      // the scene's anchored position, or top edge offset
    bool stretched = false;
    bool applies = true;
    float applied = 0.0f;
};
