#pragma once
// CharacterController: an upright capsule moved only by Move, which sweeps it through the world and
// slides it along what it meets: it climbs slopes up to slopeLimit, steps onto ledges up to
// stepOffset and keeps to the ground going down. It is a collider too (rays and triggers see it),
// but forces never move it. Other components on its object that implement
// ControllerColliderHitHandler hear about each surface a move touches, from inside Move.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

template <class T>
class Settings;

class CharacterController : public Collider {
public:
    static void Describe(Settings<CharacterController>& s);
    Vector3 center;             // of the capsule, in the object's frame
    float radius = 0.5f;
    float height = 2.0f;        // end to end, at least 2 * radius
    float slopeLimit = 45.0f;   // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    // Moves by motion (world units, this frame's share: multiply a speed by deltaTime).
    CollisionFlags Move(Vector3 motion);
    // Moves at speed (units per second) along the ground with gravity; true when grounded after.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return grounded; }
    CollisionFlags collisionFlags() const { return flags; }
    // Speed of the last move, units per second.
    Vector3 velocity() const { return lastVelocity; }

    ColliderShape Shape() const override;

private:
    friend class PhysicsScene3D;
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    Vector3 lastVelocity;
    float simpleFallSpeed = 0;
};

} // namespace engine
