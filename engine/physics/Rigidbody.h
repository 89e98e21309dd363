#pragma once
// Rigidbody: makes its object (and the colliders on it and under it) a moving body. Dynamic bodies
// move under gravity and forces and write their pose to the transform after each fixed step;
// kinematic ones follow their transform (or MovePosition) and push dynamic bodies aside.
// Settings and velocities are plain fields, read and written at the fixed step: a velocity set
// between steps is what the next step starts from.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

template <class T>
class Settings;

enum class ForceMode {
    Force,          // mass * distance / s^2, over the step
    Acceleration,   // distance / s^2, over the step, whatever the mass
    Impulse,        // mass * distance / s, at once
    VelocityChange, // distance / s, at once, whatever the mass
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

template <>
inline constexpr bool IS_CONSTRAINT_SET<RigidbodyConstraints> = true;

class Rigidbody : public Component {
public:
    static void Describe(Settings<Rigidbody>& s);
    float mass = 1.0f;         // > 0
    float drag = 0.0f;         // linear damping, per second
    float angularDrag = 0.05f; // per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity;        // units per second
    Vector3 angularVelocity; // radians per second, world axes

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Also turns the body: the force acts at a world point.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point, turning included.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // Moves the body to a pose at the next step (a kinematic body sweeps there and pushes).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const { return position(); }
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene3D;
    struct Pending {
        Vector3 force;
        Vector3 torque;
        Vector3 impulse;
        Vector3 angularImpulse;
        std::vector<std::pair<Vector3, Vector3>> pointForces;   // force, world point
        std::vector<std::pair<Vector3, Vector3>> pointImpulses; // impulse, world point
        std::optional<Vector3> movePosition;
        std::optional<Quaternion> moveRotation;
        bool wake = false;
        bool moved = false; // set by the step: the transform follows a MovePosition/MoveRotation
    };
    bool Refuse(const char* what, Vector3 value) const;
    detail::PhysicsLink link;
    Pending pending;
};

} // namespace engine
