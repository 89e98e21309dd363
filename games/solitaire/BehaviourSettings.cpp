/*
 * Publishes itself as the shared instance in Awake, sets the frame rate target and answers scale
 * and spacing queries.
 */
#include "games/solitaire/BehaviourSettings.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/ScreenOrientationSwitcher.h"

void BehaviourSettings::Awake()
{
    world().time.targetFrameRate = 60;
    instance = this;
    canvas = GetComponent<engine::Canvas>();
}

void BehaviourSettings::OnDestroy()
{
    // Another instance may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (instance.Get() == this)
        instance.Reset();
}

float BehaviourSettings::GetScaleFactor() const
{
    if (auto* c = canvas.Get())
        return c->EffectiveScale();
    // Used while the reference from Awake is empty, for instance when this object has no Canvas
    // itself.
    if (auto* c = GetComponentInParent<engine::Canvas>())
        return c->EffectiveScale();
    return 1.0f;
}

float BehaviourSettings::CalculateCardsOffset(float cardHeight)
{
    return cardHeight + (ScreenOrientationSwitcher::isPortrait ? Constants::TABLEAU_SPACING
                                                               : Constants::LANDSCAPE_TABLEAU_SPACING);
}
