/*
 * Keeps a box as centre and half size and works out its corners on demand; containment, overlap,
 * growth and distance all go through min() and max(). Sizes should not be negative: min() would
 * then exceed max() and Contains would reject every point. Encapsulate keeps what the box already
 * covers, so begin from a box placed at the first point, not from a default one.
 */
#pragma once
// Axis-aligned box given by centre and extents (half size).
#include "engine/math/Vector3.h"

namespace engine {

struct Ray;

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        // Extents come first because the centre is built from them: corners 2 and 6 give extents 2
        // and centre 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Boundaries inclusive.
    bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Boxes meet only when their ranges overlap on all three axes; sharing just a face counts.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    // Two opposite corners are enough, since both boxes are aligned to the axes.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // Grows the size by amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Clamps each axis separately, so a point inside comes back unchanged and its SqrDistance is
    // 0.
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    // Distance along the ray to the first hit; false when the ray misses.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d = 0.0f;
        return IntersectRay(ray, d);
    }
    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

} // namespace engine
