/*
 * Stores a corner and a size, and derives edges, centre and hit tests from them on demand. Sizes
 * may be negative: the edge accessors sort the two ends, and Contains and Overlaps use those
 * accessors, so they work either way round.
 */
#pragma once
// Axis-aligned 2D rectangle: position is the minimum corner, y up.
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // The bounds are not sorted. Passing xmin 5 and xmax 2 stores x = 5 and width = -3, yet xMin()
    // still gives 2 and xMax() 5.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    // Moves the rectangle and leaves its size alone.
    void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }

    // Minimum edges inclusive, maximum edges exclusive.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean touching edges do not count: spans 0..2 and 2..4 do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    friend bool operator==(const Rect& a, const Rect& b) {
        // Inherits the tolerance of the Vector2 comparison.
        return a.position() == b.position() && a.size() == b.size();
    }
};

} // namespace engine
