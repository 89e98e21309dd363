#pragma once
// Scalar helpers with the engine's conventions: angles in degrees, rounding half to even.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive float; Approximately scales with the operands on top of it.
inline constexpr float EPSILON = std::numeric_limits<float>::denorm_min();
inline constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
inline constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();

inline float Abs(float v) { return std::fabs(v); }
inline int Abs(int v) { return v < 0 ? -v : v; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Pow(float v, float p) { return std::pow(v, p); }
inline float Exp(float v) { return std::exp(v); }
inline float Log(float v) { return std::log(v); }
inline float Log10(float v) { return std::log10(v); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
// A whole float to int, saturating: out-of-range values would be undefined behaviour; NaN reads 0.
inline int ToIntSaturated(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return INT_MAX;
    if (whole < -2147483648.0f) return INT_MIN;
    return static_cast<int>(whole);
}
inline int FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
inline int CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }

// Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Works from the floor: v - floor(v) is exact, where v + 0.5 would itself round.
inline float Round(float v) {
    const float f = std::floor(v);
    const float frac = v - f;
    if (frac > 0.5f || (frac == 0.5f && std::fmod(f, 2.0f) != 0.0f)) return f + 1.0f;
    return f;
}
inline int RoundToInt(float v) { return ToIntSaturated(Round(v)); }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0 when a == b, so a degenerate range never divides by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// Moves current towards target by at most maxDelta; never passes the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// True when a and b differ by less than a tolerance relative to their size.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
}

// Critically damped spring towards target. Never passes the target; velocity is carried between
// calls by the caller. A zero or negative deltaTime leaves everything unchanged.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);

inline bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
int NextPowerOfTwo(int v);
int ClosestPowerOfTwo(int v);

} // namespace engine::Mathf
