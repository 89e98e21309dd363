#pragma once
// Settings of the game canvas that the cards read: the canvas scale and the visible strip of a
// covered tableau card, which depends on the orientation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

class BehaviourSettings : public engine::Component {
public:
    inline static engine::Ref<BehaviourSettings> instance;

    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
    void OnDestroy() override;
    // Reference pixels to screen pixels; 1 without a canvas.
    float GetScaleFactor() const;
    // The visible strip of a covered tableau card, in reference pixels.
    static float CalculateCardsOffset(float cardHeight);
};
