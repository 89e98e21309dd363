#pragma once
// What a 2D contact hook receives. Pointers are valid only during the hook.
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal; // away from the other collider, towards this one
    float separation = 0;
    Collider2D* collider = nullptr;      // the other side
    Collider2D* otherCollider = nullptr; // this side
    Vector2 relativeVelocity;
};

// A collision seen from one side: collider, rigidbody, gameObject and transform name the other
// side; otherCollider and otherRigidbody name this one.
class Collision2D {
public:
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;      // null when the other side is static
    Rigidbody2D* otherRigidbody = nullptr; // null when this side is static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one as they met, before the step resolved it.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts; // empty on an exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Index must be below contactCount().
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    // True when something was hit.
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
