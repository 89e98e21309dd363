/*
 * Ties 2D colliders to the 2D physics scene: enabling joins it, disabling leaves it, and point
 * tests run against the fixtures built there from the Shape values.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene2D.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const { return link.scene ? link.scene->BodyOf(*this) : nullptr; }

bool Collider2D::OverlapPoint(Vector2 point) const
{
    if (!link.scene) {
        return false;
    }
    // Applies pending changes first, so the host and its fixtures match the current settings.
    link.scene->Sync();
    PhysicsObject2D* host = link.scene->HostOf(*this);
    if (!host) {
        return false;
    }
    // One host body can carry the fixtures of several colliders, so the key stored with each
    // fixture picks out this one. Fixtures without shape data are skipped.
    for (b2Fixture* f = host->Native()->GetFixtureList(); f; f = f->GetNext()) {
        const auto* shape = reinterpret_cast<const PhysicsObject2D::Shape*>(f->GetUserData().pointer);
        if (shape && shape->key == link.key) {
            return f->TestPoint(b2Vec2(point.x, point.y));
        }
    }
    return false;
}

void Collider2D::OnEnable()
{
    link.Join(world(), *this, &PhysicsScene2D::AddCollider);
}

void Collider2D::OnDisable()
{
    link.Leave(*this, &PhysicsScene2D::RemoveCollider);
}

ColliderShape2D BoxCollider2D::Shape() const
{
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Box;
    s.offset = offset;
    s.size = size;
    return s;
}

ColliderShape2D CircleCollider2D::Shape() const
{
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.offset = offset;
    s.radius = radius;
    return s;
}

} // namespace engine
