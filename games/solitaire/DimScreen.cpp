/*
 * Fades a canvas group between dim levels, switches its input blocking, and lowers its top edge
 * each frame while it is visible. MakeScreenDark and MakeScreenLight both go through Fade, which
 * replaces a running fade and sets the final blocking state at its end. The hint layer shares
 * these fades but passes a press on to the hint manager.
 */
#include "games/solitaire/DimScreen.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "games/solitaire/BannerInset.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/HintManager.h"

void DimScreen::Awake()
{
    instance = this;
    cg = GetComponent<engine::CanvasGroup>();
    rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (auto* top = world().FindWithTag("TopUI"))
        topCanvas = top->GetComponent<engine::Canvas>();
}

void DimScreen::OnDestroy()
{
    // Another screen may have taken the instance since, and its registration must survive this
    // one's end.
    if (instance.Get() == this)
        instance.Reset();
}

void HintDimScreen::Awake() { cg = GetComponent<engine::CanvasGroup>(); }

void HintDimScreen::OnPointerDown(engine::PointerEventData&)
{
    if (HintManager* hints = HintManager::instance.Get())
        hints->EndShowOnTap();
}

float DimScreen::currentDim() const
{
    auto* group = cg.Get();
    return group ? group->alpha : 0.0f;
}

void DimScreen::Update()
{
    auto* rect = rt.Get();
    if (!rect || currentDim() <= 0.0f)
        return;
    // Keep the top bar uncovered whatever the two canvases' scales.
    float ratio = 1.0f;
    if (auto* top = topCanvas.Get())
        if (auto* game = GetComponentInParent<engine::Canvas>(); game && game->EffectiveScale() > 0.0f)
            ratio = top->EffectiveScale() / game->EffectiveScale();
    engine::Vector2 max = rect->offsetMax();
    // The top bar lies lower by the banner's room where the scene makes room for it.
    const BannerInset* inset = GetComponent<BannerInset>();
    // The ratio stays 1 if either canvas is missing or the game scale is not positive. With ratio
    // 1.25 and an inset of 50, the edge lies at -80 * 1.25 - 50 = -150.
    float top = -Constants::TOP_BAR_SIZE * ratio - (inset ? inset->Current() : 0.0f);
    if (max.y != top)
        rect->SetOffsetMax({max.x, top});
}

void DimScreen::MakeScreenDark(float darkDimValue)
{
    // Input is blocked from the start of the darkening, whereas lightening releases it only when
    // the fade is done.
    if (auto* group = cg.Get())
        group->blocksRaycasts = true;
    Fade(darkDimValue, true);
}

void DimScreen::MakeScreenLight(float lightDimValue) { Fade(lightDimValue, false); }

void DimScreen::Fade(float to, bool blockWhenDone)
{
    auto* group = cg.Get();
    if (!group)
        return;
    auto* animator = TweenAnimator::instance.Get();
    // Two fades at once would both write alpha.
    if (animator)
        animator->Kill(fade);
    engine::Ref<engine::CanvasGroup> ref(group);
    auto done = [ref, blockWhenDone] {
        if (ref)
            ref->blocksRaycasts = blockWhenDone;
    };
    // The field speed is a duration, so zero means an immediate change, with the same closing step
    // as a finished tween.
    if (!animator || speed <= 0.0f) {
        group->alpha = to;
        done();
        return;
    }
    fade = animator->RunFadeAnimation(
        gameObject(), [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float v) {
            if (ref)
                ref->alpha = v;
        },
        to, speed, 0.0f, done);
}
