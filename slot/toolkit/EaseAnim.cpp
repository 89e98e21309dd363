/*
 * Computes easing curves and looks them up by enum value or by name. The easing functions share
 * one signature: elapsed time t, total change c and duration d give the offset from the start
 * value, running from 0 to c. They work on the ratio t / d, so d must not be zero, and t is not
 * clamped to the range 0 to d. A single table, indexed by the numeric value of EaseAnim, ties each
 * name to its function and serves all the lookups at the end.
 */
#include "slot/toolkit/EaseAnim.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/log/Log.h"

namespace Vexo {

namespace {

constexpr float PI = 3.1415927f;
constexpr float PId2 = 1.5707964f;

// Gives the shortest text that reads back as the same float, independent of locale. to_chars
// writes no terminator, so the string is cut at res.ptr.
std::string FloatText(float v)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

float Bounce(float t, float c, float d)
{
    constexpr float k = 7.5625f;
    float x = t / d;
    if (x < 1.0f / 2.75f) {
        return c * k * x * x;
    }
    if (x < 2.0f / 2.75f) {
        x -= 1.5f / 2.75f;
        return c * (k * x * x + 0.75f);
    }
    if (x < 2.5f / 2.75f) {
        x -= 2.25f / 2.75f;
        return c * (k * x * x + 0.9375f);
    }
    x -= 2.625f / 2.75f;
    return c * (k * x * x + 0.984375f);
}

float Linear(float t, float c, float d) { return c * (t / d); }
float InSine(float t, float c, float d) { return c * (1.0f - std::cos(t / d * PId2)); }
float OutSine(float t, float c, float d) { return c * std::sin(t / d * PId2); }
float InOutSine(float t, float c, float d) { return c / 2.0f * (1.0f - std::cos(t / d * PI)); }

float InQuad(float t, float c, float d)
{
    float x = t / d;
    return c * x * x;
}
float OutQuad(float t, float c, float d)
{
    float x = t / d;
    return c * x * (2.0f - x);
}
// The halves meet at c / 2: at x = 0.5 the first gives 2 * 0.25 and the second 0.5 * 3 - 1, both
// 0.5.
float InOutQuad(float t, float c, float d)
{
    float x = t / d;
    if (x < 0.5f) {
        return 2.0f * c * x * x;
    }
    return c * (x * (4.0f - 2.0f * x) - 1.0f);
}

float InCubic(float t, float c, float d)
{
    float x = t / d;
    return c * x * x * x;
}
// y runs from -1 to 0, so the cube is negative and adding 1 lifts it to 0..1; halfway gives 1 -
// 0.125 = 0.875c.
float OutCubic(float t, float c, float d)
{
    float y = t / d - 1.0f;
    return c * (y * y * y + 1.0f);
}
// The factor 4 makes each half cover c / 2, since 4 * 0.5^3 = 0.5. The quartic and quintic
// versions use 8 and 16 for the same reason.
float InOutCubic(float t, float c, float d)
{
    float x = t / d;
    if (x < 0.5f) {
        return 4.0f * c * x * x * x;
    }
    float y = x - 1.0f;
    return c * (4.0f * y * y * y + 1.0f);
}

float InQuart(float t, float c, float d)
{
    float x = t / d;
    return c * x * x * x * x;
}
float OutQuart(float t, float c, float d)
{
    float y = t / d - 1.0f;
    // An even power loses the sign of y, so it is subtracted from 1 here, where the cubic and
    // quintic forms add.
    return c * (1.0f - y * y * y * y);
}
float InOutQuart(float t, float c, float d)
{
    float x = t / d;
    if (x < 0.5f) {
        return 8.0f * c * x * x * x * x;
    }
    float y = x - 1.0f;
    return c * (1.0f - 8.0f * y * y * y * y);
}

float InQuint(float t, float c, float d)
{
    float x = t / d;
    return c * x * x * x * x * x;
}
float OutQuint(float t, float c, float d)
{
    float y = t / d - 1.0f;
    return c * (y * y * y * y * y + 1.0f);
}
float InOutQuint(float t, float c, float d)
{
    float x = t / d;
    if (x < 0.5f) {
        return 16.0f * c * x * x * x * x * x;
    }
    float y = x - 1.0f;
    return c * (16.0f * y * y * y * y * y + 1.0f);
}

float InExpo(float t, float c, float d)
{
    float x = t / d;
    // The power never reaches zero: without this case the start would be c / 1024 instead of 0.
    if (x == 0.0f) {
        return 0.0f;
    }
    return c * std::pow(2.0f, 10.0f * (x - 1.0f));
}
float OutExpo(float t, float c, float d)
{
    float x = t / d;
    // Likewise the formula would stop at c * (1 - 1 / 1024), so the end is returned exactly.
    if (x == 1.0f) {
        return c;
    }
    return c * (1.0f - std::pow(2.0f, -10.0f * x));
}
// Both ends need an exact case, as the formulas miss them by c / 2048.
float InOutExpo(float t, float c, float d)
{
    float x = t / d;
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return c;
    }
    float y = 2.0f * x;
    if (y < 1.0f) {
        return c / 2.0f * std::pow(2.0f, 10.0f * (y - 1.0f));
    }
    return c / 2.0f * (2.0f - std::pow(2.0f, -10.0f * (y - 1.0f)));
}

// A quarter circle; t beyond d makes the root's argument negative and the result NaN.
float InCirc(float t, float c, float d)
{
    float x = t / d;
    return c * (1.0f - std::sqrt(1.0f - x * x));
}
float OutCirc(float t, float c, float d)
{
    float y = t / d - 1.0f;
    return c * std::sqrt(1.0f - y * y);
}
float InOutCirc(float t, float c, float d)
{
    float y = 2.0f * t / d;
    if (y < 1.0f) {
        return c / 2.0f * (1.0f - std::sqrt(1.0f - y * y));
    }
    // Shifts the second half to -1..0, so at y = 1 both halves give c / 2.
    float z = y - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - z * z) + 1.0f);
}

// Dips below the start before rising: the result has the opposite sign to c until x is about 0.63,
// with a low of roughly -0.1c near x = 0.42. Each call also writes an info line, in which t is the
// ratio t / d.
float InBack(float t, float c, float d)
{
    float x = t / d;
    float result = c * x * x * (2.70158f * x - 1.70158f);
    engine::Log::Info("t: " + FloatText(x) + " ;c: " + FloatText(c) + " ;d: " + FloatText(d) + " ; return: " +
                      FloatText(result));
    return result;
}
// Mirror of InBack, overshooting to about 1.1c before settling at c.
float OutBack(float t, float c, float d)
{
    float y = t / d - 1.0f;
    return c * (y * y * (2.70158f * y + 1.70158f) + 1.0f);
}
float InOutBack(float t, float c, float d)
{
    float y = 2.0f * t / d;
    if (y < 1.0f) {
        return c / 2.0f * y * y * (3.5949094f * y - 2.5949094f);
    }
    float z = y - 2.0f;
    return c / 2.0f * (z * z * (3.5949094f * z + 2.5949094f) + 2.0f);
}

float InElastic(float t, float c, float d)
{
    // Avoids dividing by x = 0. The curve tends to 0 there, because 0.04 / x * sin(25x) tends to
    // 0.04 * 25 = 1, which cancels the added 1.
    if (t == 0.0f) {
        return 0.0f;
    }
    float x = t / d;
    return c * ((0.04f - 0.04f / x) * std::sin(25.0f * x) + 1.0f);
}
float OutElastic(float t, float c, float d)
{
    float x = t / d;
    float y = x - 1.0f;
    if (y == 0.0f) {
        // Only reachable by a direct call at t = d; the curve tends to c there.
        return c;
    }
    // Since sin(25y) / y tends to 25 as y nears 0, the factor 0.04 scales the end to exactly c.
    return c * (0.04f * x / y) * std::sin(25.0f * y);
}
// y runs from -0.5 to 0.5. At either end 0.02 and 0.01 / |y| cancel, leaving 0 at the start and c
// at the finish.
float InOutElastic(float t, float c, float d)
{
    float y = t / d - 0.5f;
    if (y == 0.0f) {
        // Both halves tend to c/2 at the midpoint.
        return c / 2.0f;
    }
    if (y < 0.0f) {
        return c * (0.02f + 0.01f / y) * std::sin(50.0f * y);
    }
    return c * ((0.02f - 0.01f / y) * std::sin(50.0f * y) + 1.0f);
}

// OutBounce turned round in time and value: at t = 0 it is c - Bounce(d) = 0.
float InBounce(float t, float c, float d) { return c - Bounce(d - t, c, d); }
float OutBounce(float t, float c, float d) { return Bounce(t, c, d); }
// Each half plays a whole bounce at double speed and half height, the first one reversed. With c =
// d = 1 and t = 0.25, Bounce(0.5) is 0.7656, giving (1 - 0.7656) / 2 = 0.117.
float InOutBounce(float t, float c, float d)
{
    if (t < d / 2.0f) {
        return (c - Bounce(d - 2.0f * t, c, d)) / 2.0f;
    }
    return Bounce(2.0f * t - d, c, d) / 2.0f + c / 2.0f;
}

struct EaseEntry {
    std::string_view name;
    EaseFunction func;
};

// The order must match the numeric values of EaseAnim, because a position here is used as the enum
// value in both directions. Moving an entry changes the curve and the name of that value.
constexpr std::array<EaseEntry, EASE_ANIM_COUNT> EASES = {{
    {"EaseLinear", Linear},         {"EaseInSine", InSine},         {"EaseOutSine", OutSine},
    {"EaseInOutSine", InOutSine},   {"EaseInQuad", InQuad},         {"EaseOutQuad", OutQuad},
    {"EaseInOutQuad", InOutQuad},   {"EaseInCubic", InCubic},       {"EaseOutCubic", OutCubic},
    {"EaseInOutCubic", InOutCubic}, {"EaseInQuart", InQuart},       {"EaseOutQuart", OutQuart},
    {"EaseInOutQuart", InOutQuart}, {"EaseInQuint", InQuint},       {"EaseOutQuint", OutQuint},
    {"EaseInOutQuint", InOutQuint}, {"EaseInExpo", InExpo},         {"EaseOutExpo", OutExpo},
    {"EaseInOutExpo", InOutExpo},   {"EaseInCirc", InCirc},         {"EaseOutCirc", OutCirc},
    {"EaseInOutCirc", InOutCirc},   {"EaseInBack", InBack},         {"EaseOutBack", OutBack},
    {"EaseInOutBack", InOutBack},   {"EaseInElastic", InElastic},   {"EaseOutElastic", OutElastic},
    {"EaseInOutElastic", InOutElastic}, {"EaseInBounce", InBounce}, {"EaseOutBounce", OutBounce},
    {"EaseInOutBounce", InOutBounce},
}};

} // namespace

EaseFunction GetEaseFunction(EaseAnim ease)
{
    int i = static_cast<int>(ease);
    // Value 0 and anything out of range fall back to Linear, so the result is always callable.
    if (i < 1 || i >= EASE_ANIM_COUNT) {
        return Linear;
    }
    return EASES[static_cast<std::size_t>(i)].func;
}

float Ease(EaseAnim ease, float t, float c, float d) { return GetEaseFunction(ease)(t, c, d); }

// An out-of-range value gives an empty string, unlike GetEaseFunction, which substitutes a
// default.
std::string EaseAnimName(EaseAnim ease)
{
    int i = static_cast<int>(ease);
    if (i < 0 || i >= EASE_ANIM_COUNT) {
        return {};
    }
    return std::string(EASES[static_cast<std::size_t>(i)].name);
}

// Matches the whole name, case included. When nothing matches, out keeps its previous value, so a
// default set beforehand survives.
bool EaseAnimFromName(const std::string& name, EaseAnim& out)
{
    for (std::size_t i = 0; i < EASES.size(); ++i) {
        if (EASES[i].name == name) {
            out = static_cast<EaseAnim>(i);
            return true;
        }
    }
    return false;
}

} // namespace Vexo
