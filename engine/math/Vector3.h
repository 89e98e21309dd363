/*
 * Float vector arithmetic whose operators and helpers take vectors by value and return new ones,
 * apart from the compound operators, Normalize and Set, which change the object itself. The
 * geometric helpers build on a few primitives: sqrMagnitude feeds magnitude, which feeds
 * normalized and Distance, while Dot and Cross carry projection, reflection and angles. Lengths
 * too close to zero to divide by are caught by small thresholds, with a zero vector, a zero angle
 * or the target returned instead of NaN. Plain operator/ has no such guard.
 */
#pragma once
// 3D vector of floats: x right, y up, z forward (left-handed). == compares within a tiny tolerance.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Any index other than 0 or 1 selects z, so an index out of range is not reported.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Below a length of 1e-5 the direction is mostly rounding noise, so the result is the zero
        // vector. Callers that need a unit vector must handle that case.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

    // Drops z.
    operator Vector2() const { return {x, y}; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // The squared distance is compared, so 1e-10 means points closer than 1e-5. Closeness does not
    // chain: a == b and b == c do not imply a == c, which makes this unsuitable as a key
    // comparison.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // With t outside 0..1 this runs past the ends: from 0 to 10 with t = 1.5 gives 15, where Lerp
    // stops at 10.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself lands on it exactly, with no overshoot or rounding left over,
        // and the zero test keeps d / m from dividing by zero. From (0,0,0) to (10,0,0) with a
        // delta of 3 the result is (3,0,0).
        if (m <= maxDistanceDelta || m == 0.0f) return target;
        return current + d / m * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength && m > 0.0f ? v / m * maxLength : v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float s = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
        // (2,0,0) gives 6 / 4 = 1.5, times (2,0,0) = (3,0,0). A near-zero onNormal projects to
        // zero, so ProjectOnPlane then returns v unchanged.
        return s < 1e-15f ? Vector3() : onNormal * (Dot(v, onNormal) / s);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // normal must have unit length, since nothing here divides by it. (1,-1,0) against (0,1,0) has
    // a dot of -1 and becomes (1,1,0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - 2.0f * Dot(dir, normal) * normal; }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then
        // return NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed by the side of axis the rotation from->to turns (clockwise seen along axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // From forward to right around up, the cross product is (0,1,0) and the dot is positive,
        // so the angle is +90; swapping from and to gives -90. A cross product perpendicular to
        // axis counts as positive.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Rotates current towards target by at most maxRadiansDelta, and its length by maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

// Defined here and not beside its declaration because the body needs the complete Vector3 type.
inline Vector2::operator Vector3() const { return {x, y, 0.0f}; }

} // namespace engine
