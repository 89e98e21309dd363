/*
 * Ties colliders to the 3D physics scene: enabling joins it, disabling leaves it, and queries go
 * through the link in between. Each Shape override copies the current fields into a ColliderShape,
 * whose equality lets changes be noticed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene3D.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return link.scene ? link.scene->BodyOf(*this) : nullptr; }

Bounds Collider::bounds() const
{
    if (!link.scene) {
        return Bounds(transform().position(), Vector3());
    }
    // Brings the simulation up to date with edited fields and transforms before the box is read.
    link.scene->Sync();
    PhysicsObject3D* host = link.scene->HostOf(*this);
    if (!host) {
        return Bounds(transform().position(), Vector3());
    }
    btVector3 min;
    btVector3 max;
    link.scene->Simulation().ShapeBounds(host, link.key, min, max);
    const Vector3 lo(min.x(), min.y(), min.z());
    const Vector3 hi(max.x(), max.y(), max.z());
    // Bounds takes a centre and a full size, not two corners.
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void Collider::OnEnable()
{
    link.Join(world(), *this, &PhysicsScene3D::AddCollider);
}

void Collider::OnDisable()
{
    link.Leave(*this, &PhysicsScene3D::RemoveCollider);
}

ColliderShape BoxCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ColliderShape MeshCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // Points at this collider's own arrays, so the shape must not outlive it. Equality compares
    // these addresses, not the contents, which is why meshRevision has to signal edits.
    s.vertices = &vertices;
    s.triangles = &triangles;
    // Growing or shrinking the arrays counts as a change without MarkMeshChanged.
    s.meshRevision = revision * 1000003u + vertices.size() * 31u + triangles.size();
    return s;
}

} // namespace engine
