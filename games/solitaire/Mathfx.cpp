/*
 * Eases between two numbers. Lerp and Clerp use the value as given, so one outside 0 to 1 runs
 * past the ends; the other curves clamp.
 */
#include "games/solitaire/Mathfx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

namespace Mathfx {

float Lerp(float start, float end, float value) { return (1.0f - value) * start + value * end; }

float Hermite(float start, float end, float value)
{
    return start + (end - start) * Clamp01(value * value * (3.0f - 2.0f * value));
}

float Sinerp(float start, float end, float value)
{
    return start + (end - start) * Clamp01(std::sin(value * PI * 0.5f));
}

float Coserp(float start, float end, float value)
{
    return start + (end - start) * Clamp01(1.0f - std::cos(value * PI * 0.5f));
}

float Berp(float start, float end, float value)
{
    float v = Clamp01(value);
    // Both (1 - v) factors vanish at v = 1, so the curve lands exactly on end after overshooting.
    v = (std::sin(v * PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * v;
}

float Clerp(float start, float end, float value)
{
    // From 350 to 10, d is -340, so the way is (360 - 350) + 10 = 20 upwards; halfway gives 360,
    // not wrapped to 0.
    float d = end - start;
    if (d < -180.0f)
        return start + ((360.0f - start) + end) * value;
    if (d > 180.0f)
        return start - ((360.0f - end) + start) * value;
    return start + d * value;
}

} // namespace Mathfx
