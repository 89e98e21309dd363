#pragma once
// Rigidbody2D: makes its object (and the 2D colliders on it and under it) a moving body in the xy
// plane. Dynamic bodies move under gravity, forces and joints and write their pose to the
// transform after each fixed step; kinematic ones follow their transform or MovePosition; static
// ones do not move. Settings and velocities are plain fields, read and written at the fixed step.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

template <class T>
class Settings;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : std::uint32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

template <>
inline constexpr bool IS_CONSTRAINT_SET<RigidbodyConstraints2D> = true;

enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public Component {
public:
    static void Describe(Settings<Rigidbody2D>& s);
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // The same switch as bodyType (Kinematic versus Dynamic), for code that thinks in a flag.
    bool isKinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;         // linear damping, per second
    float angularDrag = 0.05f; // per second
    float gravityScale = 1.0f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    Vector2 velocity;            // units per second
    float angularVelocity = 0;   // degrees per second, counter-clockwise

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    Vector2 position() const;
    float rotation() const; // degrees
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene2D;
    struct Pending {
        Vector2 force;
        Vector2 impulse;
        float torque = 0;
        float angularImpulse = 0;
        std::vector<std::pair<Vector2, Vector2>> pointForces;
        std::vector<std::pair<Vector2, Vector2>> pointImpulses;
        std::optional<Vector2> movePosition;
        std::optional<float> moveRotation;
        bool wake = false;
        bool moved = false;
    };
    bool Refuse(const char* what, Vector2 value) const;
    detail::PhysicsLink2D link;
    Pending pending;
};

} // namespace engine
