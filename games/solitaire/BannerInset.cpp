/*
 * Shifts a rect by the inset of the current orientation, measured from the place recorded in
 * Awake, so repeated orientation changes do not add up. Update compares the inset on each call and
 * writes only when it has changed.
 */
#include "games/solitaire/BannerInset.h"

#include "engine/core/RectTransform.h"
#include "games/solitaire/DimScreen.h"
#include "games/solitaire/ScreenOrientationSwitcher.h"

void BannerInset::Describe(engine::Settings<BannerInset>& s)
{
    s.Field("portrait", &BannerInset::portrait, 0.0f).Range(0.0f, 1000.0f);
    s.Field("landscape", &BannerInset::landscape, 0.0f).Range(0.0f, 1000.0f);
}

void BannerInset::Awake()
{
    engine::RectTransform* r = dynamic_cast<engine::RectTransform*>(&transform());
    if (!r)
        return;
    rect = engine::Ref<engine::RectTransform>(r);
    stretched = r->anchorMin.y != r->anchorMax.y;
    placed = stretched ? r->offsetMax() : r->anchoredPosition;
    applies = GetComponent<DimScreen>() == nullptr;
}

float BannerInset::Current() const { return ScreenOrientationSwitcher::IsPortrait() ? portrait : landscape; }

void BannerInset::Update()
{
    engine::RectTransform* r = rect.Get();
    const float inset = Current();
    if (!r || !applies || inset == applied)
        return;
    applied = inset;
    // With placed.y at -10 and an inset of 100 the new y is -110; x keeps its current value.
    if (stretched)
        r->SetOffsetMax({r->offsetMax().x, placed.y - inset});
    else
        r->anchoredPosition = {r->anchoredPosition.x, placed.y - inset};
}
