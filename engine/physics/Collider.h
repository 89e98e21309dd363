#pragma once
// Collider: the base of the 3D shapes. On an object (or under one) with a Rigidbody it moves with
// that body; otherwise it is fixed geometry that moves only when its transform is moved.
// Settings are plain fields; the physics step reads them, so a change takes effect at the next
// fixed step or query.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/PhysicsMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class Settings;

class Rigidbody;
class PhysicsScene3D;

// A collider's shape in its own object's frame, before scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    std::uint64_t meshRevision = 0;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
public:
    static void Describe(Settings<Collider>& s);
    bool isTrigger = false;
    PhysicsMaterial material;

    // The body this collider moves with, or null for fixed geometry.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the simulation has it (empty while disabled).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    virtual ColliderShape Shape() const = 0;
    std::uint32_t physicsKey() const { return link.key; }

protected:
    Collider() = default;
    Collider(const Collider&) = default;

protected:
    friend class PhysicsScene3D;
    detail::PhysicsLink link;
};

class BoxCollider : public Collider {
public:
    static void Describe(Settings<BoxCollider>& s);
    Vector3 center;
    Vector3 size{1, 1, 1};
    ColliderShape Shape() const override;
};

class SphereCollider : public Collider {
public:
    static void Describe(Settings<SphereCollider>& s);
    Vector3 center;
    float radius = 0.5f;
    ColliderShape Shape() const override;
};

class CapsuleCollider : public Collider {
public:
    static void Describe(Settings<CapsuleCollider>& s);
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1; // 0 x, 1 y, 2 z
    ColliderShape Shape() const override;
};

// A fixed triangle mesh (level geometry). On a moving dynamic body it is refused; a kinematic
// body may carry it. Call MarkMeshChanged after editing the arrays.
class MeshCollider : public Collider {
public:
    static void Describe(Settings<MeshCollider>& s);
    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
    void MarkMeshChanged() { ++revision; }
    ColliderShape Shape() const override;

private:
    std::uint64_t revision = 0;
};

} // namespace engine
