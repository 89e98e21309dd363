#pragma once
// The 2D simulation behind the engine's components: a Box2D world with our layer matrix, trigger
// overlaps found by our own pass (so a kinematic body passing a static volume is seen), contact
// collection per fixed step, point and ray queries, and springs.
// Only engine/physics includes this header; games see the component types.
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsTypes.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct ShapeDesc2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    b2Vec2 halfSize{0.5f, 0.5f}; // box
    float radius = 0.5f;         // circle
    b2Vec2 offset{0, 0};         // in the body's frame
    float angleRadians = 0;      // box only, in the body's frame
    bool trigger = false;
    int layer = 0;
    float depth = 0; // the collider's z: lower is nearer the camera
    float density = 1.0f;
    MaterialDesc material;
    std::uint32_t key = 0; // reported back in contacts and queries
};

struct ObjectDesc2D {
    BodyKind kind = BodyKind::Static;
    b2Vec2 position{0, 0};
    float angleRadians = 0;
    float mass = 0;  // 0 or less: from the shapes' density
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float gravityScale = 1;
    bool fixedRotation = false;
    bool continuous = false; // swept against other moving bodies too
};

class PhysicsObject2D;

struct ContactPointSim2D {
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0}; // from B towards A
    float separation = 0;
};

struct ContactPair2D {
    PhysicsObject2D* a = nullptr;
    PhysicsObject2D* b = nullptr;
    std::uint32_t keyA = 0;
    std::uint32_t keyB = 0;
    bool trigger = false;
    std::vector<ContactPointSim2D> points;
    b2Vec2 relativeVelocity{0, 0}; // velocity of B relative to A before the step solved it
};

struct Hit2D {
    PhysicsObject2D* object = nullptr;
    std::uint32_t key = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;
    float depth = 0;
};

struct QueryFilter2D {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
};

class PhysicsObject2D {
public:
    BodyKind Kind() const { return kind; }
    b2Body* Native() { return body; }
    const b2Body* Native() const { return body; }
    std::uint64_t Serial() const { return serial; }
    bool HasShape(std::uint32_t key) const;

    // What each fixture's user data points at.
    struct Shape {
        b2Fixture* fixture = nullptr;
        std::uint32_t key = 0;
        int layer = 0;
        bool trigger = false;
        float depth = 0;
        MaterialDesc material;
    };

private:
    friend class PhysicsWorld2D;
    b2Body* body = nullptr;
    BodyKind kind = BodyKind::Static;
    float mass = 0;
    std::uint64_t serial = 0;
    std::vector<std::unique_ptr<Shape>> shapes;
    std::size_t index = 0;
};

struct SpringDesc2D {
    PhysicsObject2D* a = nullptr;
    b2Vec2 anchorA{0, 0}; // in A's frame
    PhysicsObject2D* b = nullptr; // null: anchorB is a point of the world
    b2Vec2 anchorB{0, 0};
    float distance = 1;
    float frequencyHertz = 1;
    float dampingRatio = 0;
    bool collideConnected = true;
};

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    const CollisionMatrix& Matrix() const { return matrix; }
    // Takes effect at once for contacts already formed.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    void SetGravity(b2Vec2 gravity) { world->SetGravity(gravity); }
    b2Vec2 Gravity() const { return world->GetGravity(); }

    PhysicsObject2D* Create(const ObjectDesc2D& desc);
    // Joints on the object go with it.
    void Destroy(PhysicsObject2D* object);
    void AddShape(PhysicsObject2D* object, const ShapeDesc2D& shape);
    void RemoveShape(PhysicsObject2D* object, std::uint32_t key);
    void SetShapeLayer(PhysicsObject2D* object, std::uint32_t key, int layer);
    void SetShapeDepth(PhysicsObject2D* object, std::uint32_t key, float depth);
    void SetKind(PhysicsObject2D* object, BodyKind kind);
    // 0 or less goes back to the mass of the shapes' density.
    void SetMass(PhysicsObject2D* object, float mass);
    void SetPose(PhysicsObject2D* object, b2Vec2 position, float angleRadians);

    b2Joint* CreateSpring(const SpringDesc2D& desc);
    void DestroyJoint(b2Joint* joint);

    void Step(float dt);
    const std::vector<ContactPair2D>& Contacts() const { return contacts; }

    // Every shape containing the point, nearest the camera (lowest depth) first.
    std::vector<Hit2D> OverlapPointAll(b2Vec2 point, const QueryFilter2D& filter) const;
    // First shape along the ray; a shape holding the origin is hit at distance 0.
    bool Raycast(b2Vec2 origin, b2Vec2 direction, float maxDistance, const QueryFilter2D& filter, Hit2D* hit) const;
    // A 3D ray (from a camera) against the shapes, each lying in the plane z = its depth.
    bool RayIntersection(const float origin[3], const float direction[3], float maxDistance,
                         const QueryFilter2D& filter, Hit2D* hit) const;

    b2World* Native() { return world.get(); }
    std::size_t ObjectCount() const { return objects.size(); }

private:
    class Listener;
    void ApplyMass(PhysicsObject2D* object);
    void CollectContacts();
    void CollectTriggers();
    bool Accepts(const b2Fixture* fixture, const QueryFilter2D& filter) const;

    CollisionMatrix matrix;
    std::unique_ptr<b2World> world;
    std::unique_ptr<Listener> listener;
    b2Body* ground = nullptr;
    std::vector<std::unique_ptr<PhysicsObject2D>> objects;
    std::vector<ContactPair2D> contacts;
    std::uint64_t nextSerial = 1;
};

} // namespace engine
