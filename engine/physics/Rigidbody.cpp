/*
 * Pushes, pose targets and wake requests are gathered here between fixed steps, and the simulated
 * pose is read back. The methods that push, move or wake write only to pending, which the friend
 * class PhysicsScene3D can reach; none of them touches the Bullet object. The pose and sleep
 * queries instead ask the scene for that object and fall back when there is none.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene3D.h"

#include <cmath>

namespace engine {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

void Rigidbody::OnEnable()
{
    pending = Pending{}; // a copy made by Instantiate does not inherit the template's pushes
    link.Join(world(), *this, &PhysicsScene3D::AddBody);
}

void Rigidbody::OnDisable()
{
    link.Leave(*this, &PhysicsScene3D::RemoveBody);
    // Pushes are still accepted while disabled; the reset in OnEnable drops those.
    pending = Pending{};
}

bool Rigidbody::Refuse(const char* what, Vector3 value) const
{
    // Infinities fail here as well as NaN. Pushes are summed with +=, so one bad value would spoil
    // the whole sum.
    if (Finite(value)) {
        return false;
    }
    Log::Warning("Rigidbody on '" + gameObject().name + "': " + what + " (" + std::to_string(value.x) + ", " +
                 std::to_string(value.y) + ", " + std::to_string(value.z) + ") is not a number; ignored");
    return true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (Refuse("force", force)) {
        return;
    }
    // A zero, negative or NaN mass fails the comparison and counts as 1e-4, so the scale stays
    // positive. With mass 2, an Acceleration of 10 is stored as a force of 20.
    const float m = mass > 0 ? mass : 1e-4f;
    switch (mode) {
    case ForceMode::Force: pending.force += force; break;
    case ForceMode::Acceleration: pending.force += force * m; break;
    case ForceMode::Impulse: pending.impulse += force; break;
    case ForceMode::VelocityChange: pending.impulse += force * m; break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode)
{
    if (Refuse("force", force) || Refuse("point", worldPoint)) {
        return;
    }
    const float m = mass > 0 ? mass : 1e-4f;
    switch (mode) {
    // Kept as pairs and not summed, since each push has its own lever arm.
    case ForceMode::Force: pending.pointForces.emplace_back(force, worldPoint); break;
    case ForceMode::Acceleration: pending.pointForces.emplace_back(force * m, worldPoint); break;
    case ForceMode::Impulse: pending.pointImpulses.emplace_back(force, worldPoint); break;
    // An impulse of mass times the change: the same change at the point whatever the mass.
    case ForceMode::VelocityChange: pending.pointImpulses.emplace_back(force * m, worldPoint); break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (Refuse("torque", torque)) {
        return;
    }
    const float m = mass > 0 ? mass : 1e-4f;
    switch (mode) {
    case ForceMode::Force: pending.torque += torque; break;
    case ForceMode::Acceleration: pending.torque += torque * m; break;
    case ForceMode::Impulse: pending.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending.angularImpulse += torque * m; break;
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const
{
    // Spin (0, -4, 0) with an arm of (0.5, 0, 0) adds (0, 0, 2).
    return velocity + Vector3::Cross(angularVelocity, worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(Vector3 p)
{
    if (!Refuse("position", p)) {
        // A later call before the step replaces this target; the two do not add up.
        pending.movePosition = p;
    }
}

void Rigidbody::MoveRotation(Quaternion q)
{
    if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) {
        pending.moveRotation = q;
    }
}

Vector3 Rigidbody::position() const
{
    // A pose still waiting in pending does not show here.
    if (PhysicsObject3D* o = link.scene ? link.scene->BodyObject(*this) : nullptr) {
        const btVector3& p = o->Native()->getWorldTransform().getOrigin();
        return Vector3(p.x(), p.y(), p.z());
    }
    return transform().position();
}

Quaternion Rigidbody::rotation() const
{
    if (PhysicsObject3D* o = link.scene ? link.scene->BodyObject(*this) : nullptr) {
        const btQuaternion q = o->Native()->getWorldTransform().getRotation();
        return Quaternion(q.x(), q.y(), q.z(), q.w());
    }
    return transform().rotation();
}

bool Rigidbody::IsSleeping() const
{
    PhysicsObject3D* o = link.scene ? link.scene->BodyObject(*this) : nullptr;
    // A kinematic body, or one without a native object, reports awake.
    return o && !isKinematic && !o->Native()->isActive();
}

void Rigidbody::WakeUp() { pending.wake = true; }

} // namespace engine
