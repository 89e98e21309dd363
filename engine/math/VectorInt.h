/*
 * Whole-number cell coordinates with exact arithmetic and exact equality, plus hash
 * specialisations that let them serve as keys in unordered containers. Conversion to the float
 * vectors is implicit, while the way back goes through RoundToInt or FloorToInt so that the caller
 * picks the rounding.
 */
#pragma once
// Integer grid vectors (cells of boards and tile maps).
#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // The squares are summed as int before the cast, so the sum must fit in an int here as in
    // sqrMagnitude. Components up to 32767 in size do fit.
    float magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y)); }
    int sqrMagnitude() const { return x * x + y * y; }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int& operator+=(Vector2Int o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2Int& operator-=(Vector2Int o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison, unlike the float vectors, so that equal keys have equal hashes.
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;

    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Rounds towards negative infinity, which is what finding the cell under a point needs: -0.5
    // falls in cell -1, where a plain cast would put it in cell 0.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
};

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }

    operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;

    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
};

} // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(engine::Vector2Int v) const noexcept {
        // Packs x into the upper 32 bits and y into the lower, so distinct cells give distinct
        // 64-bit values. The unsigned cast stops a negative y from spreading its sign bits over x:
        // (1, -1) packs to 0x1FFFFFFFF.
        return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(engine::Vector3Int v) const noexcept {
        // Multiplying by 31 between the steps makes the order of the components count, so (1,2,3)
        // and (3,2,1) do not collide merely by sharing their numbers. Distinct cells can still
        // share a hash, which the container settles with ==.
        std::size_t h = std::hash<int>()(v.x);
        h = h * 31 + std::hash<int>()(v.y);
        return h * 31 + std::hash<int>()(v.z);
    }
};
