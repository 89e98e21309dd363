#pragma once
// Graphic: what an interface element shows; the base of Image and Text. raycastTarget makes it
// take pointer input, whatever its colour (a fully transparent image still catches clicks).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void Describe(Settings<Graphic>& s);
    void OnEnable() override;
    void OnDisable() override;

    // Colour with the alpha of the canvas groups above applied (what the front end draws).
    Color EffectiveColor() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite sprite;
    Type imageType = Type::Simple; // "imageType" in documents ("type" names the component)
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f; // 0..1
    bool preserveAspect = false;

    static void Describe(Settings<Image>& s);
    void OnValidate() override;
    // Sets the rect's size to the sprite's pixel size (when the sprite has one).
    void SetNativeSize();
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Text as written: colour tags such as <color=#ff0000>..</color> stay in the string, and the
// front end draws them.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // Drawn smaller, down to resizeTextMinSize, where one line of it would not fit the width
    // (a button's label in a narrow window); otherwise it wraps at fontSize.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;

    static void Describe(Settings<Text>& s);
    void OnValidate() override;
};

} // namespace engine
