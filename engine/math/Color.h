/*
 * Holds a colour as four floats with channel-wise arithmetic, or as four bytes compared exactly.
 * The float operators never clamp, so sums and HDR values can leave 0..1 until conversion to
 * Color32 clamps and rounds them. Both conversions are implicit, so either form can be passed
 * where the other is expected, at the cost of precision when going to bytes.
 */
#pragma once
// RGBA colour with float channels in 0..1, and its 8-bit form.
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Opaque black by default, because alpha starts at 1 while the other channels start at 0.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Differs from {1, 1, 0}: the green channel is 235/255 and the blue one 4/255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // The weights add up to 1, so white gives 1 and pure green 0.587; alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(r, Mathf::Max(g, b)); }
    operator Vector4() const { return {r, g, b, a}; }

    // Alpha is added like the other channels, so the sum of two opaque colours has alpha 2.
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Works as a tint: multiplying by white changes nothing, and the alphas multiply too.
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    // Equality is whatever Vector4's operator== decides, so a change there also changes colour
    // comparison.
    friend bool operator==(Color x, Color y) {
        return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
    }

    // Only t is clamped, not the channels: from black to white, t = 2 gives white here but
    // channels of 2 from LerpUnclamped.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    // h, s, v in 0..1 (hue wraps). hdr=false clamps the result to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Writes all three outputs in every case: a grey gets hue 0, and black also gets saturation 0.
    // Alpha is dropped, so the caller must carry it over.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are clamped to 0..1 and rounded.
    Color32(Color c);
    // Dividing by 255 maps 255 to exactly 1, and converting back through the rounding constructor
    // restores the same bytes.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32, Color32) = default;
};

} // namespace engine
