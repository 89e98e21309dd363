/*
 * Forwards moves to the physics scene the controller has joined, and adds gravity for callers that
 * give only a ground speed.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene3D.h"

namespace engine {

CollisionFlags CharacterController::Move(Vector3 motion)
{
    if (!link.scene) {
        return CollisionFlags::None; // disabled: a controller that is off does not move
    }
    // Holds the scene for the whole call: hit handlers run inside the move, and one of them may
    // disable this controller.
    const std::shared_ptr<PhysicsScene3D> scene = link.scene;
    return scene->MoveController(*this, motion);
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    const float dt = world().time.deltaTime;
    // Fall speed builds up only across airborne calls; speed.y is ignored.
    simpleFallSpeed = grounded ? 0.0f : simpleFallSpeed + Physics::gravity().y * dt;
    Move(Vector3(speed.x, simpleFallSpeed, speed.z) * dt);
    return grounded;
}

ColliderShape CharacterController::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

} // namespace engine
