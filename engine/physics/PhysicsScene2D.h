#pragma once
// The 2D physics of one World: keeps the Box2D world in step with the 2D components and
// transforms, runs at each fixed step, and delivers 2D contact and trigger hooks after it.
// Internal to engine/physics.
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class GameObject;
class Rigidbody2D;
class SpringJoint2D;

class PhysicsScene2D {
public:
    static std::shared_ptr<PhysicsScene2D> For(World& world);
    static std::shared_ptr<PhysicsScene2D> Find(World& world);

    explicit PhysicsScene2D(World& world);
    ~PhysicsScene2D();
    PhysicsScene2D(const PhysicsScene2D&) = delete;
    PhysicsScene2D& operator=(const PhysicsScene2D&) = delete;

    PhysicsWorld2D& Simulation() { return simulation; }
    bool queriesHitTriggers = true;

    void AddCollider(Collider2D& collider);
    // Touching pairs end at once: the other side hears its exit before this returns.
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddJoint(SpringJoint2D& joint);
    void RemoveJoint(SpringJoint2D& joint);

    void Sync();
    void FixedStep(float dt);

    Collider2D* ColliderOf(std::uint32_t key) const;
    Rigidbody2D* BodyOf(const Collider2D& collider) const;
    PhysicsObject2D* BodyObject(const Rigidbody2D& body) const;
    // The object the collider's shape lives in (its body's or its own).
    PhysicsObject2D* HostOf(const Collider2D& collider) const;
    RaycastHit2D ToHit(const Hit2D& hit) const;
    QueryFilter2D Filter(std::int32_t layerMask) const;

private:
    using PairEvent = detail::PairEvent<ContactPair2D>;
    struct ColliderRec {
        Collider2D* collider = nullptr;
        Ref<Collider2D> ref;
        bool live = false;
        bool dirty = true;
        std::uint32_t bodyKey = 0;
        PhysicsObject2D* own = nullptr;  // its own fixed object when not on a body
        PhysicsObject2D* host = nullptr; // where its shape lives
        ColliderShape2D shape;
        Vector3 scale{1, 1, 1};
        bool trigger = false;
        int layer = 0;
        float depth = 0;
        PhysicsMaterial2D material;
        Vector3 position;
        float angle = 0;
        Vector3 localPosition; // where it sits under its body, when on another object
        Quaternion localRotation;
        bool warned = false;
    };
    struct BodyRec {
        Rigidbody2D* body = nullptr;
        Ref<Rigidbody2D> ref;
        bool live = false;
        PhysicsObject2D* object = nullptr;
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        bool isKinematic = false;
        Vector3 position;
        float angle = 0;
        Vector2 velocity;
        float angularVelocity = 0;
        Vector2 frozenAt;
        bool warned = false;
        bool restoreVelocity = false;
    };
    struct JointRec {
        SpringJoint2D* joint = nullptr;
        Ref<SpringJoint2D> ref;
        bool live = false;
        bool dirty = true;
        b2Joint* native = nullptr;
        std::uint32_t bodyA = 0;
        std::uint32_t bodyB = 0;
        Vector2 anchor;
        Vector2 connectedAnchor;
        float distance = 0;
        float dampingRatio = 0;
        float frequency = 0;
        bool enableCollision = false;
        bool warned = false;
    };

    ColliderRec* Rec(std::uint32_t key);
    void RefreshCollider(std::uint32_t key);
    void PlaceShape(std::uint32_t key);
    void RemoveShape(ColliderRec& rec);
    void SyncBody(BodyRec& rec);
    void SyncJoint(std::uint32_t key);
    void DropJointsOn(std::uint32_t bodyKey);
    void ApplyBodyInputs(BodyRec& rec, float dt);
    void WriteBack();
    void DeliverContacts();
    void EndPairsOf(std::uint32_t key);
    void DeliverPair(const PairEvent& e);
    bool PoseOf(GameObject& object, const char* who, bool& warned, Vector3& position, float& angle) const;

    World& world;
    PhysicsWorld2D simulation;
    std::vector<ColliderRec> colliders; // key - 1
    std::vector<std::uint32_t> freeColliders;
    std::vector<BodyRec> bodies; // body key - 1
    std::vector<std::uint32_t> freeBodies;
    std::vector<JointRec> joints; // joint key - 1
    std::vector<std::uint32_t> freeJoints;
    detail::PairTracker<ContactPair2D> pairs;
    bool attachmentsDirty = true;
};

} // namespace engine
