#pragma once
// Collider2D: the base of the 2D shapes. On an object (or under one) with a Rigidbody2D it moves
// with that body; otherwise it is fixed geometry that moves only when its transform is moved.
// Shapes lie in the xy plane of their transform; the transform's z orders overlapping colliders
// for point queries (lower z is nearer the camera). Settings are plain fields, read at the next
// fixed step or query.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/PhysicsMaterial.h"

#include <cstdint>
#include <memory>

namespace engine {

template <class T>
class Settings;

class Rigidbody2D;
class PhysicsScene2D;

struct ColliderShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 offset;
    Vector2 size{1, 1};
    float radius = 0.5f;

    friend bool operator==(const ColliderShape2D&, const ColliderShape2D&) = default;
};

class Collider2D : public Component {
public:
    static void Describe(Settings<Collider2D>& s);
    bool isTrigger = false;
    Vector2 offset;
    PhysicsMaterial2D material;

    Rigidbody2D* attachedRigidbody() const;
    // True when the world point lies inside this collider.
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    virtual ColliderShape2D Shape() const = 0;
    std::uint32_t physicsKey() const { return link.key; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    friend class PhysicsScene2D;
    detail::PhysicsLink2D link;
};

class BoxCollider2D : public Collider2D {
public:
    static void Describe(Settings<BoxCollider2D>& s);
    Vector2 size{1, 1};
    ColliderShape2D Shape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    static void Describe(Settings<CircleCollider2D>& s);
    float radius = 0.5f;
    ColliderShape2D Shape() const override;
};

} // namespace engine
