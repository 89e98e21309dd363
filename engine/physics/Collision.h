#pragma once
// What a 3D contact hook receives. Pointers are valid only during the hook.
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

struct ContactPoint {
    Vector3 point;
    Vector3 normal; // away from the other collider, towards this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision seen from one side: every "other" field names the other side.
class Collision {
public:
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // null when the other side is static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one, as they met (before the step resolved it).
    Vector3 relativeVelocity;
    // Total impulse the step applied to resolve the contact.
    Vector3 impulse;
    std::vector<ContactPoint> contacts; // empty on an exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Index must be below contactCount().
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

// One surface a character controller's move touched.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0;
};

// Implemented by components that want each surface their object's character controller touches
// during Move; called from inside Move, once per surface touched.
class ControllerColliderHitHandler {
public:
    virtual ~ControllerColliderHitHandler() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

} // namespace engine
