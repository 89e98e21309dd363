#pragma once
// The 3D simulation behind the engine's components: a Bullet world with our layer matrix, our
// pair rules (who collides, who only reports), contact collection per fixed step, queries and the
// capsule sweep-and-slide of the character controller.
// Only engine/physics includes this header; games see the component types.
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsTypes.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// One shape of a physics object, in the object's frame.
struct ShapeDesc3D {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    btVector3 halfExtents{0.5f, 0.5f, 0.5f}; // box
    btScalar radius = 0.5f;                   // sphere, capsule
    btScalar height = 2.0f;                   // capsule, end to end
    int axis = 1;                             // capsule direction: 0 x, 1 y, 2 z
    std::vector<btVector3> vertices;          // mesh, in the object's frame, already scaled
    std::vector<int> indices;                 // mesh, three per triangle
    btTransform local = btTransform::getIdentity();
    std::uint32_t key = 0; // reported back in contacts and queries
};

struct ObjectDesc3D {
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    // Objects of one group never touch each other (a body and the triggers riding on it).
    std::uint32_t group = 0;
    btScalar mass = 1.0f;
    btTransform pose = btTransform::getIdentity();
    MaterialDesc material;
    std::vector<ShapeDesc3D> shapes;
};

struct ContactPoint3D {
    btVector3 point;
    btVector3 normal; // from B towards A
    btScalar separation = 0;
    std::uint32_t keyA = 0;
    std::uint32_t keyB = 0;
};

class PhysicsObject3D;

// Touching pairs found after one step; A and B in a stable order per pair.
struct ContactPair3D {
    PhysicsObject3D* a = nullptr;
    PhysicsObject3D* b = nullptr;
    std::uint32_t keyA = 0;
    std::uint32_t keyB = 0;
    bool trigger = false;
    std::vector<ContactPoint3D> points;
    btVector3 relativeVelocity{0, 0, 0}; // velocity of B relative to A before the step solved it
    btScalar impulse = 0;
};

struct RayHit3D {
    std::uint32_t key = 0;
    PhysicsObject3D* object = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btScalar distance = 0;
};

struct QueryFilter3D {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
    const PhysicsObject3D* ignore = nullptr;
};

// A capsule standing on y, as the character controller sees it.
struct CapsuleMove3D {
    btScalar radius = 0.5f;
    btScalar height = 2.0f;
    btScalar skin = 0.08f;
    btScalar slopeLimitDegrees = 45.0f;
    btScalar stepOffset = 0.3f;
    bool wasGrounded = false;
};

struct CapsuleHit3D {
    std::uint32_t key = 0;
    PhysicsObject3D* object = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btVector3 moveDirection{0, 0, 0};
    btScalar moveLength = 0;
};

struct CapsuleMoveResult3D {
    btVector3 position{0, 0, 0};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<CapsuleHit3D> hits;
};

class PhysicsObject3D {
public:
    BodyKind Kind() const { return kind; }
    bool IsTrigger() const { return trigger; }
    int Layer() const { return layer; }
    std::uint32_t Group() const { return group; }
    std::uint32_t KeyOfChild(int childIndex) const;
    std::uint32_t FirstKey() const { return keys.empty() ? 0 : keys.front(); }
    btRigidBody* Native() { return object.get(); }
    const btRigidBody* Native() const { return object.get(); }
    const MaterialDesc& Material() const { return material; }
    std::uint64_t Serial() const { return serial; }
    // The velocity this body had before the current step's solver ran.
    btVector3 PreStepVelocity() const { return preStepVelocity; }

private:
    friend class PhysicsWorld3D;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    std::uint32_t group = 0;
    std::uint64_t serial = 0;
    MaterialDesc material;
    btScalar mass = 1.0f;
    btVector3 gravityScale{1, 1, 1};
    bool useGravity = true;
    btVector3 preStepVelocity{0, 0, 0};
    std::vector<std::uint32_t> keys;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    std::vector<std::vector<btVector3>> meshVertices;
    std::vector<std::vector<int>> meshIndices;
    std::unique_ptr<btRigidBody> object;
    // The same shape in the world of fixed geometry that fast bodies are swept against.
    std::unique_ptr<btCollisionObject> fixedTwin;
    std::size_t index = 0;
};

class PhysicsWorld3D {
public:
    PhysicsWorld3D();
    ~PhysicsWorld3D();
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    const CollisionMatrix& Matrix() const { return matrix; }
    // Takes effect at once: pairs already formed between the two layers are dropped.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    void SetGravity(const btVector3& gravity);
    btVector3 Gravity() const { return gravity; }

    // Owned by the world until Destroy. Without shapes it moves but touches nothing.
    PhysicsObject3D* Create(const ObjectDesc3D& desc);
    void Destroy(PhysicsObject3D* object);
    // Rebuilds shapes, kind, mass and layer in place, keeping pose and velocity.
    void Rebuild(PhysicsObject3D* object, const ObjectDesc3D& desc);

    // Moves an object. A teleport carries no speed; otherwise a kinematic object's step derives
    // its velocity from the move, so what it pushes gets pushed.
    void SetPose(PhysicsObject3D* object, const btTransform& pose, bool teleport = true);
    btTransform Pose(const PhysicsObject3D* object) const;
    void SetGravityUse(PhysicsObject3D* object, bool useGravity, btScalar scale = 1.0f);
    void SetLayer(PhysicsObject3D* object, int layer);
    void SetMaterial(PhysicsObject3D* object, const MaterialDesc& material);
    void Wake(PhysicsObject3D* object);

    // One fixed step; afterwards Contacts() holds the pairs touching at its end.
    void Step(btScalar dt);
    const std::vector<ContactPair3D>& Contacts() const { return contacts; }

    bool Raycast(const btVector3& origin, const btVector3& direction, btScalar maxDistance,
                 const QueryFilter3D& filter, RayHit3D* hit) const;
    std::vector<RayHit3D> RaycastAll(const btVector3& origin, const btVector3& direction,
                                     btScalar maxDistance, const QueryFilter3D& filter) const;
    bool SphereCast(const btVector3& origin, btScalar radius, const btVector3& direction,
                    btScalar maxDistance, const QueryFilter3D& filter, RayHit3D* hit) const;
    // Keys of every shape overlapping the sphere (or box), each once.
    std::vector<RayHit3D> OverlapSphere(const btVector3& center, btScalar radius,
                                        const QueryFilter3D& filter) const;
    std::vector<RayHit3D> OverlapBox(const btVector3& center, const btVector3& halfExtents,
                                     const btQuaternion& rotation, const QueryFilter3D& filter) const;
    // World-space box around one shape of an object (the whole object when the key is not one of its own).
    void ShapeBounds(const PhysicsObject3D* object, std::uint32_t key, btVector3& min, btVector3& max) const;

    // Sweep and slide of an upright capsule centred at `center` by `motion`; the capsule itself is
    // `self` (skipped) and sees what `layer` collides with.
    CapsuleMoveResult3D MoveCapsule(const btVector3& center, const btVector3& motion,
                                    const CapsuleMove3D& capsule, int layer,
                                    const PhysicsObject3D* self) const;

    std::size_t ObjectCount() const { return objects.size(); }
    btDiscreteDynamicsWorld* Native();

private:
    struct PairFilter;
    class Dynamics;
    std::vector<RayHit3D> Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter3D& filter) const;
    void UpdateTwin(PhysicsObject3D* object);
    void Build(PhysicsObject3D* object, const ObjectDesc3D& desc);
    void AddToWorld(PhysicsObject3D* object);
    void CollectContacts();
    static void PreTick(btDynamicsWorld* world, btScalar dt);

    CollisionMatrix matrix;
    btVector3 gravity{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<Dynamics> world;
    // Static solid geometry only, so sweeping a fast body costs little however many bodies move.
    std::unique_ptr<btCollisionDispatcher> fixedDispatcher;
    std::unique_ptr<btDbvtBroadphase> fixedBroadphase;
    std::unique_ptr<btCollisionWorld> fixedWorld;
    std::unique_ptr<PairFilter> pairFilter;
    std::vector<std::unique_ptr<PhysicsObject3D>> objects;
    std::vector<ContactPair3D> contacts;
    std::uint64_t nextSerial = 1;
};

} // namespace engine
