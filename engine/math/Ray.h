#pragma once
// Rays and the plane, for picking and placement queries.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // always normalised

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
    Vector2 origin;
    Vector2 direction = Vector2::right();  // always normalised

    Ray2D() = default;
    Ray2D(Vector2 origin_, Vector2 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    // Distance along the ray to the plane; false (enter 0) when parallel or behind.
    bool Raycast(const Ray& ray, float& enter) const {
        float denom = Vector3::Dot(ray.direction, normal);
        float num = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(denom, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = num / denom;
        return enter > 0.0f;
    }
};

} // namespace engine
