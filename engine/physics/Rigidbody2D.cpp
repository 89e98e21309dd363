/*
 * The planar counterpart of Rigidbody works the same way on Box2D: calls gather in pending for
 * PhysicsScene2D, and queries read the native body or fall back to the transform. Angles and spin
 * are in degrees on this side and radians in Box2D, so they are converted where the two meet.
 * Force modes here only choose between two sums or lists, with no scaling by mass.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene2D.h"

#include <cmath>

namespace engine {

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

void Rigidbody2D::OnEnable()
{
    pending = Pending{}; // a copy made by Instantiate does not inherit the template's pushes
    link.Join(world(), *this, &PhysicsScene2D::AddBody);
}

void Rigidbody2D::OnDisable()
{
    link.Leave(*this, &PhysicsScene2D::RemoveBody);
    // Anything gathered but not yet applied is lost on disabling.
    pending = Pending{};
}

bool Rigidbody2D::Refuse(const char* what, Vector2 value) const
{
    if (Finite(value)) {
        return false;
    }
    Log::Warning("Rigidbody2D on '" + gameObject().name + "': " + what + " (" + std::to_string(value.x) + ", " +
                 std::to_string(value.y) + ") is not a number; ignored");
    return true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (Refuse("force", force)) {
        return;
    }
    (mode == ForceMode2D::Force ? pending.force : pending.impulse) += force;
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode)
{
    if (Refuse("force", force) || Refuse("point", worldPoint)) {
        return;
    }
    (mode == ForceMode2D::Force ? pending.pointForces : pending.pointImpulses).emplace_back(force, worldPoint);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    // Refuse takes a Vector2, so the single number is checked and logged here.
    if (!std::isfinite(torque)) {
        Log::Warning("Rigidbody2D on '" + gameObject().name + "': torque is not a number; ignored");
        return;
    }
    (mode == ForceMode2D::Force ? pending.torque : pending.angularImpulse) += torque;
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const
{
    const Vector2 r = worldPoint - position();
    const float w = angularVelocity * DEG_TO_RAD;
    // The spin crossed with r, a quarter turn counter-clockwise from r. At 180 degrees per second
    // and r = (2, 0), w is about 3.14 and the point gains (0, 6.28).
    return velocity + Vector2(-w * r.y, w * r.x);
}

void Rigidbody2D::MovePosition(Vector2 p)
{
    if (!Refuse("position", p)) {
        pending.movePosition = p;
    }
}

void Rigidbody2D::MoveRotation(float degrees)
{
    if (std::isfinite(degrees)) {
        // An absolute angle, not a turn to add; the last call before the step wins.
        pending.moveRotation = degrees;
    }
}

Vector2 Rigidbody2D::position() const
{
    if (PhysicsObject2D* o = link.scene ? link.scene->BodyObject(*this) : nullptr) {
        const b2Vec2 p = o->Native()->GetPosition();
        return Vector2(p.x, p.y);
    }
    return Vector2(transform().position());
}

float Rigidbody2D::rotation() const
{
    if (PhysicsObject2D* o = link.scene ? link.scene->BodyObject(*this) : nullptr) {
        // Box2D keeps a running angle, so a body that has spun past a full turn can report more
        // than 360.
        return o->Native()->GetAngle() / DEG_TO_RAD;
    }
    return transform().eulerAngles().z;
}

bool Rigidbody2D::IsSleeping() const
{
    PhysicsObject2D* o = link.scene ? link.scene->BodyObject(*this) : nullptr;
    // The body type plays no part here, unlike the kinematic exception in Rigidbody.
    return o && !o->Native()->IsAwake();
}

void Rigidbody2D::WakeUp() { pending.wake = true; }

} // namespace engine
