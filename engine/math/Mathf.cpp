/*
 * Implements damped springs for scalars, angles and vectors, power-of-two rounding, and the
 * turning of one vector towards another. The springs keep no state: the caller must pass the same
 * velocity variable on each step, and it is rewritten in place. Angles use the scalar spring,
 * Vector2 the Vector3 one, and Slerp uses RotateTowards, so a change in one reaches its users. The
 * scalar and Vector3 springs repeat the same formula and need to be changed together.
 */
#include "engine/math/Mathf.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here, before it can spoil the
    // velocity.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when the caller passes a zero smoothTime.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. It stays
    // between 0 and 1 however long the frame is.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the gap the spring sees: maxSpeed 10 with smoothTime 0.5 allows a
    // gap of 5. The target is then moved to match, which is why the real one was saved for the
    // overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The spring may step past the target on a long frame; stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Leftover velocity would carry the next call past the target.
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Re-expresses the target as the nearest equivalent angle: from 350 to 10 becomes 350 to 370.
    // The result is not wrapped back into 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Doubles until v is reached, so 5 gives 8 and 8 stays 8. Inputs above 2^30 yield 2^30, because
// another shift would overflow int.
int NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    int p = 1;
    while (p < v && p < (1 << 30)) p <<= 1;
    return p;
}

int ClosestPowerOfTwo(int v) {
    if (v <= 1) return 1;
    int next = NextPowerOfTwo(v);
    int prev = next >> 1;
    // Ties go up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4.
    return (v - prev) < (next - v) ? prev : next;
}

} // namespace engine::Mathf

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The Vector3 spring needs a Vector3 reference, so the velocity goes through a local and is
    // copied back afterwards.
    Vector3 velocity = currentVelocity;
    Vector3 r = Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = velocity;
    return r;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    // Limits the length of the whole gap, not each axis, so the direction of travel is kept.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Past the target when the output lies beyond it along the original direction.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Vector3();
    }
    return output;
}

// Turns the direction and changes the length independently, each by at most its own limit.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float currentMag = current.magnitude();
    float targetMag = target.magnitude();
    // A vector of almost no length has no usable direction, so it moves in a straight line
    // instead.
    if (currentMag < 1e-6f || targetMag < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 from = current / currentMag;
    Vector3 to = target / targetMag;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    float step = Mathf::Min(angle, maxRadiansDelta);
    Vector3 dir = to;
    if (angle > 1e-6f) {
        Vector3 axis = Cross(from, to);
        // Opposite vectors have a zero cross product, so any perpendicular axis will do. Up is
        // tried first, then right in case from itself lies along up.
        if (axis.sqrMagnitude() < 1e-12f) {
            axis = Cross(from, Vector3::up());
            if (axis.sqrMagnitude() < 1e-12f) axis = Cross(from, Vector3::right());
        }
        axis.Normalize();
        // Rodrigues rotation of from about axis by step.
        dir = from * std::cos(step) + Cross(axis, from) * std::sin(step) + axis * (Dot(axis, from) * (1 - std::cos(step)));
    }
    float mag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);
    return dir.normalized() * mag;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude();
    float mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    float angle = std::acos(Mathf::Clamp(Dot(a / ma, b / mb), -1.0f, 1.0f));
    // Unit vectors and a zero magnitude step make this a pure rotation; length is blended
    // separately. Halfway from (2, 0, 0) to (0, 4, 0) is 45 degrees round with length 3.
    Vector3 dir = RotateTowards(a / ma, b / mb, angle * t, 0.0f);
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}

} // namespace engine
