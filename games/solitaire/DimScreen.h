#pragma once
// The dimming layer behind pop-up screens (the single instance) and behind hint shows (the hint
// manager's own, which keeps no instance and leaves the top bar alone). It takes pointer input
// while dark, so nothing under it can be touched.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"
#include "games/solitaire/TweenAnimator.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}

class DimScreen : public engine::Component {
public:
    inline static engine::Ref<DimScreen> instance;

    float speed = 0.2f; // fade time, seconds
    engine::Ref<engine::Canvas> topCanvas;
    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::CanvasGroup> cg;

    static void Describe(engine::Settings<DimScreen>& s) { s.Field("speed", &DimScreen::speed, 0.2f).Min(0.0f); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    float currentDim() const;
    void MakeScreenDark(float darkDimValue);
    void MakeScreenLight(float lightDimValue);

protected:
    void Fade(float to, bool blockWhenDone);
    TweenAnimator::Handle fade = 0;
};

// While a hint shows, a press on the dimmed screen ends the show (the player's tap).
class HintDimScreen : public DimScreen, public engine::IPointerDownHandler {
public:
    static void Describe(engine::Settings<HintDimScreen>& s) { s.Inherit<DimScreen>(); }
    void Awake() override;
    void Update() override {}
    void OnPointerDown(engine::PointerEventData& event) override;
};
