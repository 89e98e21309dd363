/*
 * Names the settings of the interface graphics for loading, keeps values such as the fill amount
 * in range, and enters each graphic in the current CanvasLayout while it is enabled. Image and
 * Text take over the settings of Graphic first, then add their own.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

void Graphic::Describe(Settings<Graphic>& s) {
    s.Field("color", &Graphic::color, Color::white());
    s.Field("raycastTarget", &Graphic::raycastTarget, true);
}

void Graphic::OnEnable() { CanvasLayout::Current().Register(*this); }
// Undoes the registration of OnEnable; without it the layout would keep an entry for a disabled
// graphic.
void Graphic::OnDisable() { CanvasLayout::Current().Unregister(*this); }

Color Graphic::EffectiveColor() const {
    Color c = color;
    // Works on a copy, so the colour field itself stays as set: alpha 0.5 under a group alpha of
    // 0.5 gives 0.25.
    c.a *= CanvasGroup::At(gameObject()).alpha;
    return c;
}

void Image::Describe(Settings<Image>& s) {
    s.Inherit<Graphic>();
    s.Field("sprite", &Image::sprite);
    s.Field("imageType", &Image::imageType, Type::Simple).Names({"Simple", "Sliced", "Tiled", "Filled"});
    s.Field("fillMethod", &Image::fillMethod, FillMethod::Horizontal)
        .Names({"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    s.Field("fillAmount", &Image::fillAmount, 1.0f).Range(0.0f, 1.0f);
    s.Field("preserveAspect", &Image::preserveAspect, false);
}

void Image::OnValidate() { fillAmount = std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    // Without a RectTransform, or with a sprite size of zero in either direction, the current size
    // is kept.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && sprite.size.x > 0 && sprite.size.y > 0)
        rt->sizeDelta = sprite.size;
}

void Text::Describe(Settings<Text>& s) {
    s.Inherit<Graphic>();
    s.Field("text", &Text::text);
    s.Field("font", &Text::font, std::string("DejaVuSans"));
    s.Field("fontSize", &Text::fontSize, 14).Range(1, 500);
    s.Field("alignment", &Text::alignment, TextAnchor::UpperLeft)
        .Names({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"});
    s.Field("richText", &Text::richText, true);
    s.Field("resizeTextForBestFit", &Text::resizeTextForBestFit, false);
    s.Field("resizeTextMinSize", &Text::resizeTextMinSize, 10).Range(1, 500);
}

void Text::OnValidate() { fontSize = std::clamp(fontSize, 1, 500); }

} // namespace engine
