#pragma once
// Slider: a value between minValue and maxValue (whole numbers optional), set by code or by
// pressing and dragging along its rect. fillRect's anchors follow the value.
#include "engine/core/EventList.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"

namespace engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventList<float> onValueChanged;

    static void Describe(Settings<Slider>& s);
    void OnValidate() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    // Clamped (and rounded with wholeNumbers); raises onValueChanged on a real change.
    void SetValue(float newValue, bool sendCallback = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void RemapReferences(const ObjectRemap& remap) override {
        remap(fillRect);
        remap(handleRect);
        remap(onValueChanged);
    }

private:
    void FromPointer(Vector2 screenPoint);
    void UpdateVisuals();
};

} // namespace engine
