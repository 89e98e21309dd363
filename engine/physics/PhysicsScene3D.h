#pragma once
// The 3D physics of one World: keeps the simulation in step with the components (colliders,
// bodies, controllers) and transforms, runs at each fixed step, and delivers contact and trigger
// hooks after it. Created on first use; lives as long as its world or its last component.
// Internal to engine/physics.
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld3D.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class GameObject;
class Rigidbody;
class CharacterController;

class PhysicsScene3D {
public:
    // The scene of world, created when it has none.
    static std::shared_ptr<PhysicsScene3D> For(World& world);
    // The scene of world, or null when nothing has used physics there yet.
    static std::shared_ptr<PhysicsScene3D> Find(World& world);

    explicit PhysicsScene3D(World& world);
    ~PhysicsScene3D();
    PhysicsScene3D(const PhysicsScene3D&) = delete;
    PhysicsScene3D& operator=(const PhysicsScene3D&) = delete;

    PhysicsWorld3D& Simulation() { return simulation; }
    World& OwnerWorld() const { return world; }
    bool queriesHitTriggers = true;

    void AddCollider(Collider& collider);
    // Touching pairs end at once: the other side hears its exit before this returns.
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // Brings the simulation up to date with component settings and transforms.
    void Sync();
    // One fixed step: sync, forces, simulation, poses back to transforms, hooks.
    void FixedStep(float dt);

    CollisionFlags MoveController(CharacterController& controller, Vector3 motion);

    Collider* ColliderOf(std::uint32_t key) const;
    Rigidbody* BodyOf(const Collider& collider) const;
    PhysicsObject3D* BodyObject(const Rigidbody& body) const;
    // The simulation object holding the collider's shape (its own, or its body's).
    PhysicsObject3D* HostOf(const Collider& collider) const;
    RaycastHit ToHit(const RayHit3D& hit) const;
    QueryFilter3D Filter(std::int32_t layerMask, bool includeTriggers) const;

private:
    using PairEvent = detail::PairEvent<ContactPair3D>;
    struct ColliderRec {
        Collider* collider = nullptr;
        Ref<Collider> ref;
        bool live = false;
        bool controller = false;
        bool dirty = true;
        std::uint32_t bodyKey = 0; // the body it rides on, 0 for none
        PhysicsObject3D* own = nullptr; // its own object (fixed, trigger or controller)
        ColliderShape shape;
        Vector3 scale{1, 1, 1};
        bool trigger = false;
        int layer = 0;
        PhysicsMaterial material;
        Vector3 position;
        Quaternion rotation;
        const Transform* parent = nullptr; // when it changes, the body it rides on may have too
        Vector3 localPosition;             // where it sits under its body, when on another object
        Quaternion localRotation;
        bool warned = false;
    };
    struct BodyRec {
        Rigidbody* body = nullptr;
        Ref<Rigidbody> ref;
        bool live = false;
        bool dirty = true;
        PhysicsObject3D* object = nullptr;
        bool kinematic = false;
        float mass = 1;
        int layer = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
        Vector3 angularVelocity;
        // Settings last handed to the simulation; NaN at first so the first step applies them.
        float drag = NAN;
        float angularDrag = NAN;
        float dragStep = NAN;
        int useGravity = -1;
        std::uint32_t constraints = 0xFFFFFFFFu;
        bool warned = false;
    };

    ColliderRec* Rec(std::uint32_t key);
    void RefreshCollider(std::uint32_t key);
    void BuildBody(std::uint32_t bodyKey);
    void BuildOwn(std::uint32_t key);
    bool ShapeFor(const ColliderRec& rec, const btTransform& bodyFromCollider, ShapeDesc3D& out);
    Vector3 ControllerCentre(const CharacterController& cc);
    void SyncPoses();
    void ApplyBodyInputs(BodyRec& rec);
    void WriteBack();
    void DeliverContacts();
    void EndPairsOf(std::uint32_t key);
    void DeliverPair(const PairEvent& e);
    bool PoseOf(GameObject& object, const char* who, bool& warned, btTransform& pose) const;

    World& world;
    PhysicsWorld3D simulation;
    std::vector<ColliderRec> colliders; // key - 1
    std::vector<std::uint32_t> freeColliders;
    std::vector<BodyRec> bodies; // body key - 1
    std::vector<std::uint32_t> freeBodies;
    detail::PairTracker<ContactPair3D> pairs;
    bool attachmentsDirty = true;
};

} // namespace engine
