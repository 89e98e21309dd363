/*
 * Hands the joint to the world's physics scene on enabling, withdraws it on disabling.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/physics/PhysicsScene2D.h"

namespace engine {

void SpringJoint2D::OnEnable()
{
    link.Join(world(), *this, &PhysicsScene2D::AddJoint);
}

void SpringJoint2D::OnDisable()
{
    link.Leave(*this, &PhysicsScene2D::RemoveJoint);
}

} // namespace engine
