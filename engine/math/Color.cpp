/*
 * Converts between RGB and hue, saturation and value, and packs float colours into bytes. Hue is a
 * fraction of a full turn on both sides and is scaled to six sectors only inside. Alpha takes no
 * part in the hue conversions, so HSVToRGB returns an opaque colour.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can round a tiny negative hue up to exactly 1, making h 6; the remainder folds that
    // back to sector 0. Hue 0.5 gives sector 3 with f 0, which is cyan at full saturation and
    // value.
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
    case 0: c = {v, t, p}; break;
    case 1: c = {q, v, p}; break;
    case 2: c = {p, v, t}; break;
    case 3: c = {p, q, v}; break;
    case 4: c = {t, p, v}; break;
    default: c = {v, p, q}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float mx = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    float mn = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    float delta = mx - mn;
    v = mx;
    s = mx > 0.0f ? delta / mx : 0.0f;
    // Greys have no hue; leaving here with 0 avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (mx == rgb.r) h = (rgb.g - rgb.b) / delta;
    else if (mx == rgb.g) h = 2.0f + (rgb.b - rgb.r) / delta;
    else h = 4.0f + (rgb.r - rgb.g) / delta;
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

// Clamping before scaling keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
Color32::Color32(Color c)
    : r(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.r) * 255.0f))),
      g(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.g) * 255.0f))),
      b(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.b) * 255.0f))),
      a(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.a) * 255.0f))) {}

} // namespace engine
