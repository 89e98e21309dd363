/*
 * Runs the 3D simulation on Bullet and answers ray, sweep, overlap and character-movement queries
 * against it. Two Bullet worlds are kept: the main one simulates the bodies, and a second holds a
 * twin of each solid static body, so fast bodies can be traced against fixed geometry alone.
 * Bodies and twins carry a user pointer back to their PhysicsObject3D, and the filters, callbacks
 * and contact reports rely on it. Create and Rebuild both go through Build for the shapes, then
 * AddToWorld for the Bullet state, then UpdateTwin. Step saves velocities before the tick, lets
 * Bullet solve, then turns its manifolds into contact pairs grouped by collider key. Pair
 * filtering, body traces and capsule moves share one layer matrix.
 */
#include "engine/physics/PhysicsWorld3D.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

constexpr btScalar TOUCH_DISTANCE = 0.01f; // contact points farther apart than this are not touching
constexpr btScalar DEG_TO_RAD = SIMD_PI / 180.0f;

// Depends on Create and UpdateTwin having stored the owner in the user pointer. A temporary probe
// has none and gives null, which callers must handle.
PhysicsObject3D* OwnerOf(const btCollisionObject* object)
{
    return object ? static_cast<PhysicsObject3D*>(object->getUserPointer()) : nullptr;
}

// Bullet calls this for new contacts in place of its own rule. With two owners the materials
// decide, including their combine modes; otherwise the plain product of the two body values is
// used.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    const PhysicsObject3D* oa = OwnerOf(a);
    const PhysicsObject3D* ob = OwnerOf(b);
    if (!oa || !ob) {
        return a->getFriction() * b->getFriction();
    }
    return CombineMaterialValue(oa->Material().friction, oa->Material().frictionCombine,
                                ob->Material().friction, ob->Material().frictionCombine);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    const PhysicsObject3D* oa = OwnerOf(a);
    const PhysicsObject3D* ob = OwnerOf(b);
    if (!oa || !ob) {
        return a->getRestitution() * b->getRestitution();
    }
    // Bounce has its own combine mode, separate from the friction one, so a material can average
    // friction yet take the maximum bounce.
    return CombineMaterialValue(oa->Material().bounciness, oa->Material().bounceCombine,
                                ob->Material().bounciness, ob->Material().bounceCombine);
}

// Whether two objects take part in the simulation together at all (response or report).
bool PairWanted(const PhysicsObject3D& a, const PhysicsObject3D& b, const CollisionMatrix& matrix)
{
    // Group 0 means no group. Objects sharing a nonzero group are kept apart before layers or
    // triggers are looked at, so parts of one group do not report each other either.
    if (a.Group() != 0 && a.Group() == b.Group()) {
        return false;
    }
    if (!matrix.Collides(a.Layer(), b.Layer())) {
        return false;
    }
    if (a.Kind() == BodyKind::Static && b.Kind() == BodyKind::Static) {
        return false;
    }
    if (a.IsTrigger() || b.IsTrigger()) {
        return true; // reported whenever one side has a body
    }
    // With no trigger involved, one side has to be dynamic. A kinematic body against a static or
    // another kinematic one has nothing to push, so no pair forms.
    return a.Kind() == BodyKind::Dynamic || b.Kind() == BodyKind::Dynamic;
}

// Applies a query's own rules, not the simulation's: the layer matrix and groups play no part, and
// triggers are hit only when the filter asks for them. Objects without an owner are skipped
// because no result could name them.
bool QueryAccepts(const btCollisionObject* object, const QueryFilter3D& filter)
{
    const PhysicsObject3D* owner = OwnerOf(object);
    if (!owner || owner == filter.ignore) {
        return false;
    }
    if (!filter.includeTriggers && owner->IsTrigger()) {
        return false;
    }
    return InMask(filter.layerMask, owner->Layer());
}

std::uint32_t KeyFromShapeInfo(const PhysicsObject3D* owner, const btCollisionWorld::LocalShapeInfo* info)
{
    if (!owner) {
        return 0;
    }
    // A compound needs the index to find which child was hit. For a lone mesh the same field names
    // a triangle, so without the isCompound test it would be mistaken for a child index.
    if (info && owner->Native()->getCollisionShape()->isCompound()) {
        return owner->KeyOfChild(info->m_triangleIndex);
    }
    return owner->FirstKey();
}

// Bullet's query callback Base, considering only what filter accepts.
template <class Base>
struct Filtered : Base {
    template <class... Args>
    explicit Filtered(const QueryFilter3D& f, Args&&... args) : Base(std::forward<Args>(args)...), filter(f)
    {
    }
    // Replaces Bullet's group and mask test entirely. Bullet asks it before the exact shape test,
    // so rejected objects cost little and cannot shorten the query.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    QueryFilter3D filter;
};

// Ray and convex results name their object field differently; these overloads let one KeepKey
// template serve both.
const btCollisionObject* HitObject(const btCollisionWorld::LocalRayResult& r) { return r.m_collisionObject; }
const btCollisionObject* HitObject(const btCollisionWorld::LocalConvexResult& r) { return r.m_hitCollisionObject; }

// Bullet's closest-hit callback Base, also keeping the key of the shape hit.
template <class Base, class Result>
struct KeepKey : Base {
    using Base::Base;
    btScalar addSingleResult(Result& result, bool normalInWorldSpace) override
    {
        // The shape info is valid only during this call, so the key is read now. Bullet reports a
        // hit here only if it beats the closest fraction so far, so the last key stored belongs to
        // the closest hit.
        key = KeyFromShapeInfo(OwnerOf(HitObject(result)), result.m_localShapeInfo);
        return Base::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t key = 0;
};

using ClosestRay = Filtered<KeepKey<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>>;
using ClosestConvex = KeepKey<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;
using ClosestSweep = Filtered<ClosestConvex>;

struct RayHits : btCollisionWorld::RayResultCallback {
    RayHits(const btVector3& f, const btVector3& t) : from(f), to(t) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        RayHit3D hit;
        hit.object = OwnerOf(result.m_collisionObject);
        hit.key = KeyFromShapeInfo(hit.object, result.m_localShapeInfo);
        hit.point = from.lerp(to, result.m_hitFraction);
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Holds the fraction along the ray, 0 to 1, until RaycastAll scales it to a length.
        hit.distance = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hits.push_back(hit);
        return m_closestHitFraction; // keep looking along the whole ray
    }
    btVector3 from;
    btVector3 to;
    std::vector<RayHit3D> hits;
};
using AllRay = Filtered<RayHits>;

// Sweeps that move a character: triggers never block it, the layer matrix decides the rest.
struct MoverSweep : ClosestConvex {
    MoverSweep(const btVector3& from, const btVector3& to, const CollisionMatrix& m, int l,
               const PhysicsObject3D* s)
        : ClosestConvex(from, to), matrix(m), layer(l), self(s)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const PhysicsObject3D* owner = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Leaving out self keeps a character that also has a body in the world from being blocked
        // by it at once.
        return owner && owner != self && !owner->IsTrigger() && matrix.Collides(layer, owner->Layer());
    }
    const CollisionMatrix& matrix;
    int layer;
    const PhysicsObject3D* self;
};

// Gathers one hit per collider touching the probe. The first contact point Bullet delivers is the
// one kept, which need not be the deepest.
struct ProbeContacts : btCollisionWorld::ContactResultCallback {
    explicit ProbeContacts(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // Bullet also delivers points that are merely close, with a positive distance. Zero or
        // below means the surfaces touch or overlap.
        if (cp.getDistance() > 0) {
            return 0;
        }
        // Bullet may pass the probe as either side, so the other object, its child index, the
        // point and the normal's sign are all chosen by this flag.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        PhysicsObject3D* owner = OwnerOf(other);
        if (!owner) {
            return 0;
        }
        const int child = probeFirst ? index1 : index0;
        const std::uint32_t key = other->getCollisionShape()->isCompound() ? owner->KeyOfChild(child) : owner->FirstKey();
        for (const RayHit3D& h : hits) {
            if (h.key == key && h.object == owner) {
                return 0;
            }
        }
        RayHit3D hit;
        hit.object = owner;
        hit.key = key;
        hit.point = probeFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        // Bullet's normal points from B towards A. Flipping it when the probe is B makes the
        // result point from the object found towards the probe in both cases.
        hit.normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        hit.distance = cp.getDistance();
        hits.push_back(hit);
        return 0;
    }
    const btCollisionObject* probe;
    std::vector<RayHit3D> hits;
};
using Overlaps = Filtered<ProbeContacts>;

// Contacts of the controller's capsule, to push it out of what it already sinks into.
struct Penetrations : btCollisionWorld::ContactResultCallback {
    Penetrations(const btCollisionObject* p, const CollisionMatrix& m, int l, const PhysicsObject3D* s)
        : probe(p), matrix(m), layer(l), self(s)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const PhysicsObject3D* owner = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return owner && owner != self && !owner->IsTrigger() && matrix.Collides(layer, owner->Layer());
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        const btScalar depth = cp.getDistance();
        // Overlaps of a tenth of a millimetre-sized unit or less, 1e-4, count as resting contact;
        // pushing on them would make a standing capsule jitter.
        if (depth < -1e-4f) {
            // Normal points from the other object to the probe when the probe is A.
            const btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            push += n * (-depth);
            ++count;
        }
        return 0;
    }
    const btCollisionObject* probe;
    const CollisionMatrix& matrix;
    int layer;
    const PhysicsObject3D* self;
    btVector3 push{0, 0, 0};
    int count = 0;
};

btVector3 Horizontal(const btVector3& v) { return btVector3(v.x(), 0, v.z()); }

} // namespace

// The larger of the two enum values picks the rule for both sides, so the order in which
// PhysicsCombine lists its modes is part of the behaviour, and swapping the sides changes nothing.
// For 0.4 and 0.6, Average gives 0.5, Minimum 0.4, Multiply 0.24 and Maximum 0.6.
float CombineMaterialValue(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB)
{
    switch (std::max(modeA, modeB)) {
    case PhysicsCombine::Average: return (a + b) * 0.5f;
    case PhysicsCombine::Minimum: return std::min(a, b);
    case PhysicsCombine::Multiply: return a * b;
    case PhysicsCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

// Relies on keys being in the same order as the compound's children, as Build leaves them. A
// negative or too large index falls back to the first key.
std::uint32_t PhysicsObject3D::KeyOfChild(int childIndex) const
{
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < keys.size()) {
        return keys[static_cast<std::size_t>(childIndex)];
    }
    return FirstKey();
}

// Decides, as the broadphase finds two overlapping boxes, whether they become a pair at all. It
// reads the world's matrix by reference, so layer changes apply to pairs formed from then on.
// Objects without an owner fall back to Bullet's group and mask bits.
struct PhysicsWorld3D::PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const CollisionMatrix& m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const PhysicsObject3D* a = OwnerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsObject3D* b = OwnerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        }
        return PairWanted(*a, *b, matrix);
    }
    const CollisionMatrix& matrix;
};

// Bullet's world with our own continuous collision: a fast body's centre is traced against the
// fixed geometry and stopped at the surface, so it cannot cross a thin wall in one step. Tracing
// only fixed geometry keeps the cost flat when hundreds of bodies move at once.
class PhysicsWorld3D::Dynamics : public btDiscreteDynamicsWorld {
public:
    // The fixed world and the matrix are kept by reference, so both must outlive this object.
    Dynamics(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
             const btCollisionWorld& fixed, const CollisionMatrix& m)
        : btDiscreteDynamicsWorld(d, b, s, c), fixedWorld(fixed), matrix(m)
    {
        getDispatchInfo().m_useContinuous = false; // Bullet's own sweeps and predictive contacts stay off
    }

protected:
    // Stands in for Bullet's own move step. Active dynamic bodies get their predicted pose, and
    // those moving farther than their threshold have the centre's path shortened before the pose
    // is applied. Rotation and velocity stay as predicted; the contact with the surface is left
    // for the solver to handle.
    void integrateTransforms(btScalar timeStep) override
    {
        btTransform predicted;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            body->setHitFraction(1.0f);
            if (!body->isActive() || body->isStaticOrKinematicObject()) {
                continue;
            }
            body->predictIntegratedTransform(timeStep, predicted);
            const btVector3 from = body->getWorldTransform().getOrigin();
            const btVector3 motion = predicted.getOrigin() - from;
            const btScalar threshold = body->getCcdMotionThreshold();
            // A threshold of 0 turns tracing off. Comparing squares avoids a root for the slow
            // bodies that need no trace.
            if (threshold > 0 && motion.length2() > threshold * threshold) {
                const PhysicsObject3D* owner = OwnerOf(body);
                const btScalar radius = body->getCcdSweptSphereRadius();
                const btScalar length = motion.length();
                const btVector3 dir = motion / length;
                // The ray runs one radius past the predicted centre, so a surface that the front
                // of the body would reach is seen although the centre stops short of it.
                const btVector3 to = from + dir * (length + radius);
                FixedRay ray(from, to, matrix, owner, true);
                fixedWorld.rayTest(from, to, ray);
                btScalar fraction = ray.hasHit() ? ray.m_closestHitFraction : 1.0f;
                if (length > BODY_TRACE_FACTOR * radius) {
                    // So fast it could cross a moving body in one step too (a bullet): trace those as well.
                    FixedRay bodies(from, to, matrix, owner, false);
                    rayTest(from, to, bodies);
                    if (bodies.hasHit()) {
                        fraction = std::min(fraction, bodies.m_closestHitFraction);
                    }
                }
                // This is the distance from the old centre to the surface. With radius 0.5 and a
                // step of 3, the ray is 3.5 long; a hit at fraction 0.4 gives 1.4, so the centre
                // stops at 0.9. The max with 0 keeps a body already closer than its radius from
                // being moved backwards.
                const btScalar reach = fraction * (length + radius);
                if (fraction < 1.0f && reach - radius < length) {
                    predicted.setOrigin(from + dir * std::max<btScalar>(0, reach - radius));
                }
            }
            body->proceedToTransform(predicted);
        }
    }

private:
    // Steps longer than this many swept radii are traced against moving bodies as well.
    static constexpr btScalar BODY_TRACE_FACTOR = 4.0f;

    // Fixed geometry (in the fixed world), or the moving solid bodies this one would hit.
    struct FixedRay : btCollisionWorld::ClosestRayResultCallback {
        FixedRay(const btVector3& f, const btVector3& t, const CollisionMatrix& m, const PhysicsObject3D* s, bool fixed)
            : ClosestRayResultCallback(f, t), matrix(m), self(s), fixedOnly(fixed)
        {
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const PhysicsObject3D* o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!o || o == self || !matrix.Collides(self ? self->Layer() : 0, o->Layer())) {
                return false;
            }
            if (fixedOnly) {
                // UpdateTwin puts only solid static bodies into the fixed world, so kind and
                // trigger need no test here.
                return true;
            }
            // Static bodies were covered by the first trace, triggers must not stop anything, and
            // members of the same nonzero group pass through each other.
            return o->Kind() != BodyKind::Static && !o->IsTrigger() && (!self || o->Group() == 0 || o->Group() != self->Group());
        }
        const CollisionMatrix& matrix;
        const PhysicsObject3D* self;
        bool fixedOnly;
    };
    const btCollisionWorld& fixedWorld;
    const CollisionMatrix& matrix;
};

btDiscreteDynamicsWorld* PhysicsWorld3D::Native() { return world.get(); }

// Builds the parts in dependency order, as Bullet takes them as raw pointers: configuration before
// the dispatchers, the fixed world before the Dynamics that refers to it. The two combine
// callbacks are Bullet globals, so they apply to every Bullet world in the process.
PhysicsWorld3D::PhysicsWorld3D()
{
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    fixedDispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    fixedBroadphase = std::make_unique<btDbvtBroadphase>();
    fixedWorld = std::make_unique<btCollisionWorld>(fixedDispatcher.get(), fixedBroadphase.get(), configuration.get());
    world = std::make_unique<Dynamics>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get(),
                                       *fixedWorld, matrix);
    pairFilter = std::make_unique<PairFilter>(matrix);
    // Installed before a body can be added, so no pair gets in unfiltered.
    world->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    world->setGravity(gravity);
    // The final true asks for the callback before the tick, while velocities are still those from
    // before the impact.
    world->setInternalTickCallback(&PhysicsWorld3D::PreTick, this, true);
}

// Bullet holds plain pointers to bodies and twins. They are taken out of both worlds before the
// objects are freed, or the worlds would reach freed memory during their own teardown.
PhysicsWorld3D::~PhysicsWorld3D()
{
    for (auto& object : objects) {
        world->removeRigidBody(object->object.get());
        if (object->fixedTwin) {
            fixedWorld->removeCollisionObject(object->fixedTwin.get());
        }
    }
    objects.clear();
}

// Bullet's setGravity also overwrites the gravity of active bodies, so each object's own switch
// and scale are applied again afterwards.
void PhysicsWorld3D::SetGravity(const btVector3& g)
{
    gravity = g;
    world->setGravity(g);
    for (auto& object : objects) {
        SetGravityUse(object.get(), object->useGravity, object->gravityScale.x());
    }
}

// Copies the description into the object and builds its shape, without touching the body or either
// world. On a rebuild it frees the old children and mesh data while the old shape still points to
// them, so the body and twin must be out of their worlds first.
void PhysicsWorld3D::Build(PhysicsObject3D* o, const ObjectDesc3D& desc)
{
    o->kind = desc.kind;
    o->trigger = desc.trigger;
    o->layer = desc.layer;
    o->group = desc.group;
    o->material = desc.material;
    o->mass = desc.mass;
    o->keys.clear();
    o->children.clear();
    o->meshes.clear();
    o->meshVertices.clear();
    o->meshIndices.clear();

    auto makeShape = [o](const ShapeDesc3D& s) -> std::unique_ptr<btCollisionShape> {
        switch (s.kind) {
        case ShapeDesc3D::Kind::Box: return std::make_unique<btBoxShape>(s.halfExtents);
        case ShapeDesc3D::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ShapeDesc3D::Kind::Capsule: {
            // The description gives the full height, while Bullet wants the cylinder between the
            // two cap centres. Height 2 with radius 0.5 gives 1; a height below the diameter gives
            // 0, which is a sphere.
            const btScalar cylinder = std::max<btScalar>(0, s.height - 2 * s.radius);
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            }
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
        case ShapeDesc3D::Kind::Mesh: {
            // Bullet reads the vertices and indices in place through raw pointers, so the object
            // keeps its own copies for the life of the shape and the description can be dropped
            // after the call.
            o->meshVertices.push_back(s.vertices);
            o->meshIndices.push_back(s.indices);
            auto& v = o->meshVertices.back();
            auto& i = o->meshIndices.back();
            btIndexedMesh part;
            // Three indices make a triangle; one or two left over at the end are ignored, so 7
            // indices give 2 triangles.
            part.m_numTriangles = static_cast<int>(i.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(i.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(v.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(v.data());
            // A btVector3 has a fourth, padding component, so the stride is its full size and not
            // three floats.
            part.m_vertexStride = sizeof(btVector3);
            part.m_vertexType = PHY_FLOAT;
            auto array = std::make_unique<btTriangleIndexVertexArray>();
            array->addIndexedMesh(part, PHY_INTEGER);
            auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            // The mesh shape does not own the array it reads, so the object has to keep it. Moving
            // the pointer leaves the array at the same address.
            o->meshes.push_back(std::move(array));
            return shape;
        }
        }
        return nullptr;
    };

    // A lone shape at the origin is used directly, which saves the compound layer. With an offset
    // it still needs a compound, since a body's shape has no local transform of its own.
    const bool single = desc.shapes.size() == 1 && desc.shapes[0].local == btTransform::getIdentity();
    if (desc.shapes.empty()) {
        // A body without colliders still moves; it just never touches anything.
        o->shape = std::make_unique<btEmptyShape>();
    } else if (single) {
        o->shape = makeShape(desc.shapes[0]);
        o->keys.push_back(desc.shapes[0].key);
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        for (const ShapeDesc3D& s : desc.shapes) {
            // Child and key are added in step, so the compound's child i belongs to keys[i];
            // KeyOfChild needs this. The compound does not own its children, so the object does.
            o->children.push_back(makeShape(s));
            compound->addChildShape(s.local, o->children.back().get());
            o->keys.push_back(s.key);
        }
        o->shape = std::move(compound);
    }
}

// The shape must exist before the body, and the user pointer must be set before AddToWorld,
// because the pair filter reads it once the body is in the broadphase. The body starts with mass
// 0; AddToWorld sets the real one. The returned pointer stays valid until Destroy, as the vector
// moves only the owning pointers.
PhysicsObject3D* PhysicsWorld3D::Create(const ObjectDesc3D& desc)
{
    auto owned = std::make_unique<PhysicsObject3D>();
    PhysicsObject3D* o = owned.get();
    o->serial = nextSerial++;
    Build(o, desc);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, o->shape.get());
    info.m_startWorldTransform = desc.pose;
    o->object = std::make_unique<btRigidBody>(info);
    o->object->setUserPointer(o);
    o->index = objects.size();
    objects.push_back(std::move(owned));
    AddToWorld(o);
    return o;
}

// Derives the Bullet state from the object's fields and inserts the body, which must not be in the
// world at that moment. It serves new and rebuilt bodies alike, so it resets what an earlier kind
// may have left behind, such as the flags cleared first.
void PhysicsWorld3D::AddToWorld(PhysicsObject3D* o)
{
    btRigidBody* body = o->object.get();
    body->setCollisionShape(o->shape.get());
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btScalar mass = 0;
    btVector3 inertia(0, 0, 0);
    switch (o->kind) {
    case BodyKind::Static: flags |= btCollisionObject::CF_STATIC_OBJECT; break;
    case BodyKind::Kinematic: flags |= btCollisionObject::CF_KINEMATIC_OBJECT; break;
    case BodyKind::Dynamic:
        // Bullet takes mass 0 to mean static, so a dynamic body gets at least 1e-4.
        mass = std::max<btScalar>(o->mass, 1e-4f);
        // Concave and empty shapes have no usable inertia. It stays zero, which Bullet turns into
        // zero inverse inertia: the body moves but torque does not turn it.
        if (!o->shape->isConcave() && o->shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            o->shape->calculateLocalInertia(mass, inertia);
        }
        break;
    }
    if (o->trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body->setCollisionFlags(flags);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    body->setFriction(o->material.friction);
    body->setRestitution(o->material.bounciness);
    if (o->kind == BodyKind::Dynamic) {
        // Continuous collision once a step moves the body by more than its smallest half extent.
        btVector3 minCorner;
        btVector3 maxCorner;
        o->shape->getAabb(btTransform::getIdentity(), minCorner, maxCorner);
        const btVector3 size = maxCorner - minCorner;
        // Half of the shortest side of the bounding box, so a 2 by 0.4 by 1 box gives 0.2.
        // integrateTransforms uses it both as the motion that starts a trace and as the gap kept
        // between the centre and a surface.
        const btScalar smallest = std::min({size.x(), size.y(), size.z()}) * 0.5f;
        body->setCcdMotionThreshold(smallest);
        body->setCcdSweptSphereRadius(smallest);
    } else {
        body->setCcdMotionThreshold(0);
    }
    if (o->kind == BodyKind::Kinematic || o->trigger) {
        // Bullet skips pairs in which both bodies are inactive. Keeping triggers and kinematic
        // bodies awake lets their contacts go on being found while the other side sleeps.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
    }
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    world->addRigidBody(body);
    // Has to follow addRigidBody, which gives a dynamic body the world's gravity and would
    // overwrite the scaled one.
    SetGravityUse(o, o->useGravity, o->gravityScale.x());
    UpdateTwin(o);
}

// Brings the twin in the fixed world in line with the object: removed when no longer wanted,
// created when missing, otherwise refreshed. The twin shares the body's shape, so it must leave
// the fixed world before that shape is replaced.
void PhysicsWorld3D::UpdateTwin(PhysicsObject3D* o)
{
    const bool wanted = o->kind == BodyKind::Static && !o->trigger;
    if (o->fixedTwin && !wanted) {
        fixedWorld->removeCollisionObject(o->fixedTwin.get());
        o->fixedTwin.reset();
        return;
    }
    if (!wanted) {
        return;
    }
    if (!o->fixedTwin) {
        o->fixedTwin = std::make_unique<btCollisionObject>();
        o->fixedTwin->setUserPointer(o);
        o->fixedTwin->setCollisionShape(o->shape.get());
        o->fixedTwin->setWorldTransform(o->object->getWorldTransform());
        fixedWorld->addCollisionObject(o->fixedTwin.get());
        return;
    }
    o->fixedTwin->setCollisionShape(o->shape.get());
    o->fixedTwin->setWorldTransform(o->object->getWorldTransform());
    fixedWorld->updateSingleAabb(o->fixedTwin.get());
}

void PhysicsWorld3D::Destroy(PhysicsObject3D* o)
{
    if (!o) {
        return;
    }
    world->removeRigidBody(o->object.get());
    if (o->fixedTwin) {
        fixedWorld->removeCollisionObject(o->fixedTwin.get());
    }
    // Contact pairs from the last step hold raw object pointers, so those naming this object go
    // before it is freed.
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [o](const ContactPair3D& c) { return c.a == o || c.b == o; }),
                   contacts.end());
    const std::size_t index = o->index;
    if (index != objects.size() - 1) {
        // Fills the gap with the last object instead of shifting the rest. Destroying A in [A, B,
        // C] moves C to slot 0, and its stored index must follow or its own removal would hit the
        // wrong slot.
        std::swap(objects[index], objects.back());
        objects[index]->index = index;
    }
    objects.pop_back();
}

// Changes shape, kind and pose while keeping the object's address, its serial and the same Bullet
// body, so pointers held elsewhere stay good. Velocity is carried over if the result is dynamic
// and cleared otherwise.
void PhysicsWorld3D::Rebuild(PhysicsObject3D* o, const ObjectDesc3D& desc)
{
    if (!o) {
        return;
    }
    btRigidBody* body = o->object.get();
    const btVector3 velocity = body->getLinearVelocity();
    const btVector3 spin = body->getAngularVelocity();
    world->removeRigidBody(body);
    if (o->fixedTwin) {
        fixedWorld->removeCollisionObject(o->fixedTwin.get());
        o->fixedTwin.reset();
    }
    Build(o, desc);
    body->setWorldTransform(desc.pose);
    // Setting the interpolation pose as well stops Bullet from reading the jump to the new pose as
    // motion of a kinematic body.
    body->setInterpolationWorldTransform(desc.pose);
    AddToWorld(o);
    if (o->kind == BodyKind::Dynamic) {
        body->setLinearVelocity(velocity);
        body->setAngularVelocity(spin);
    } else {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld3D::SetPose(PhysicsObject3D* o, const btTransform& pose, bool teleport)
{
    btRigidBody* body = o->object.get();
    body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Leaving the old interpolation pose lets a moving platform push what it
    // meets: 0.1 units in a 0.02 s step is 5 units/s. A teleport closes the gap, so no velocity
    // results.
    if (teleport || o->kind != BodyKind::Kinematic) {
        body->setInterpolationWorldTransform(pose);
    }
    // Queries look through the broadphase boxes, so they are refreshed now and a ray cast before
    // the next step finds the body in its new place.
    world->updateSingleAabb(body);
    if (o->fixedTwin) {
        o->fixedTwin->setWorldTransform(pose);
        fixedWorld->updateSingleAabb(o->fixedTwin.get());
    }
    if (o->kind == BodyKind::Dynamic) {
        body->activate(true);
    }
}

btTransform PhysicsWorld3D::Pose(const PhysicsObject3D* o) const { return o->object->getWorldTransform(); }

// The switch and scale are remembered for objects of any kind, though gravity acts on dynamic
// ones; AddToWorld applies them again if a rebuild makes the object dynamic. The scale fills all
// three components, so callers read back x. Gravity -10 with scale 0.5 gives -5.
void PhysicsWorld3D::SetGravityUse(PhysicsObject3D* o, bool useGravity, btScalar scale)
{
    o->useGravity = useGravity;
    o->gravityScale = btVector3(scale, scale, scale);
    btRigidBody* body = o->object.get();
    body->setGravity(useGravity && o->kind == BodyKind::Dynamic ? gravity * scale : btVector3(0, 0, 0));
}

void PhysicsWorld3D::SetLayer(PhysicsObject3D* o, int layer)
{
    if (o->layer == layer) {
        return;
    }
    o->layer = layer;
    // Pairs are filtered when they form, so drop the existing ones.
    world->getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
        o->object->getBroadphaseHandle(), dispatcher.get());
    // Asks the broadphase to look for this body's pairs again; candidates pass through the pair
    // filter, which now sees the new layer.
    world->updateSingleAabb(o->object.get());
    world->getBroadphase()->calculateOverlappingPairs(dispatcher.get());
}

void PhysicsWorld3D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // The matrix changes first because Drop judges the existing pairs by the new rules.
    matrix.Ignore(layerA, layerB, ignore);
    struct Drop : btOverlapCallback {
        explicit Drop(const CollisionMatrix& m) : matrix(m) {}
        bool processOverlap(btBroadphasePair& pair) override
        {
            const PhysicsObject3D* a = OwnerOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
            const PhysicsObject3D* b = OwnerOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
            // Returning true tells Bullet to delete the pair. Pairs lacking an owner on one side
            // are left alone.
            return a && b && !PairWanted(*a, *b, matrix);
        }
        const CollisionMatrix& matrix;
    } drop(matrix);
    world->getPairCache()->processAllOverlappingPairs(&drop, dispatcher.get());
}

// Contacts between two owned objects read the stored material through the combine callbacks. The
// values on the body matter only in their fallback.
void PhysicsWorld3D::SetMaterial(PhysicsObject3D* o, const MaterialDesc& material)
{
    o->material = material;
    o->object->setFriction(material.friction);
    o->object->setRestitution(material.bounciness);
}

void PhysicsWorld3D::Wake(PhysicsObject3D* o)
{
    if (o->kind == BodyKind::Dynamic) {
        o->object->activate(true);
    }
}

// Saves velocities before the solver changes them. After the step a ball that hit a wall has
// already stopped or bounced, so CollectContacts could not tell how fast it arrived.
void PhysicsWorld3D::PreTick(btDynamicsWorld* w, btScalar)
{
    auto* self = static_cast<PhysicsWorld3D*>(w->getWorldUserInfo());
    for (auto& o : self->objects) {
        if (o->kind != BodyKind::Static) {
            o->preStepVelocity = o->object->getLinearVelocity();
        }
    }
}

void PhysicsWorld3D::Step(btScalar dt)
{
    // Written as a negated comparison so that NaN is refused too. A refused step leaves the
    // previous contacts in place.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    // With zero substeps Bullet takes a single step of exactly dt, so a long frame is not split
    // and no time is carried over to the next call.
    world->stepSimulation(dt, 0, dt);
    CollectContacts();
}

// Rebuilds the contact list from Bullet's manifolds. One pair of objects can have several
// manifolds, for instance when compounds touch, so points are grouped by the keys of the two
// colliders and their impulses added up.
void PhysicsWorld3D::CollectContacts()
{
    contacts.clear();
    std::unordered_map<std::uint64_t, std::size_t> byPair;
    const int count = dispatcher->getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        PhysicsObject3D* o0 = OwnerOf(manifold->getBody0());
        PhysicsObject3D* o1 = OwnerOf(manifold->getBody1());
        if (!o0 || !o1) {
            continue;
        }
        // Bullet's order of the two bodies is arbitrary. Ordering by serial makes side a the
        // object created earlier, step after step, and the indices, points and normals below are
        // swapped to match.
        const bool swap = o0->serial > o1->serial;
        PhysicsObject3D* a = swap ? o1 : o0;
        PhysicsObject3D* b = swap ? o0 : o1;
        const bool compoundA = a->object->getCollisionShape()->isCompound();
        const bool compoundB = b->object->getCollisionShape()->isCompound();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& cp = manifold->getContactPoint(p);
            if (cp.getDistance() > TOUCH_DISTANCE) {
                continue;
            }
            const int indexA = swap ? cp.m_index1 : cp.m_index0;
            const int indexB = swap ? cp.m_index0 : cp.m_index1;
            const std::uint32_t keyA = compoundA ? a->KeyOfChild(indexA) : a->FirstKey();
            const std::uint32_t keyB = compoundB ? b->KeyOfChild(indexB) : b->FirstKey();
            const std::uint64_t id = (static_cast<std::uint64_t>(keyA) << 32) | keyB;
            // The two keys are packed into 64 bits, keyA in the upper half, so 1 and 2 give
            // 0x100000002. The map stores a position in contacts rather than a pointer, because
            // growing the vector would move its entries.
            auto [it, fresh] = byPair.try_emplace(id, contacts.size());
            if (fresh) {
                ContactPair3D pair;
                pair.a = a;
                pair.b = b;
                pair.keyA = keyA;
                pair.keyB = keyB;
                pair.trigger = a->trigger || b->trigger;
                pair.relativeVelocity = b->preStepVelocity - a->preStepVelocity;
                contacts.push_back(std::move(pair));
            }
            ContactPair3D& pair = contacts[it->second];
            ContactPoint3D point;
            // Whichever way round Bullet had the bodies, the point lies on b's surface and the
            // normal runs from b towards a.
            point.point = swap ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB();
            point.normal = swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
            point.separation = cp.getDistance();
            point.keyA = keyA;
            point.keyB = keyB;
            pair.points.push_back(point);
            pair.impulse += cp.getAppliedImpulse();
        }
    }
}

bool PhysicsWorld3D::Raycast(const btVector3& origin, const btVector3& direction, btScalar maxDistance,
                             const QueryFilter3D& filter, RayHit3D* hit) const
{
    if (direction.fuzzyZero() || !(maxDistance > 0)) {
        return false;
    }
    // An infinite distance would give no usable end point, so it becomes a million units. Bullet
    // returns a fraction of this reach: 0.25 of 20 is 5 units.
    const btScalar reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 to = origin + direction.normalized() * reach;
    ClosestRay callback(filter, origin, to);
    world->rayTest(origin, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    // A caller that only needs yes or no may pass null; on a miss the hit is left untouched.
    if (hit) {
        hit->object = OwnerOf(callback.m_collisionObject);
        hit->key = callback.key;
        hit->point = callback.m_hitPointWorld;
        hit->normal = callback.m_hitNormalWorld.normalized();
        hit->distance = callback.m_closestHitFraction * reach;
    }
    return true;
}

std::vector<RayHit3D> PhysicsWorld3D::RaycastAll(const btVector3& origin, const btVector3& direction,
                                                 btScalar maxDistance, const QueryFilter3D& filter) const
{
    if (direction.fuzzyZero() || !(maxDistance > 0)) {
        return {};
    }
    const btScalar reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 to = origin + direction.normalized() * reach;
    AllRay callback(filter, origin, to);
    world->rayTest(origin, to, callback);
    // Bullet reports hits in no useful order. Sorting by fraction first means the first entry met
    // for a collider below is its nearest.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RayHit3D& x, const RayHit3D& y) { return x.distance < y.distance; });
    std::vector<RayHit3D> result;
    for (RayHit3D& h : callback.hits) {
        // A mesh reports both faces; each collider once, at its nearest hit.
        const bool seen = std::any_of(result.begin(), result.end(), [&](const RayHit3D& r) {
            return r.key == h.key && r.object == h.object;
        });
        if (!seen) {
            h.distance *= reach;
            h.normal = h.normal.normalized();
            result.push_back(h);
        }
    }
    return result;
}

// Sweeps a sphere from origin and reports how far its centre travels, not how far away the touched
// point is. With radius 1 and a wall 5 units ahead, the distance is 4 while the hit point lies on
// the wall.
bool PhysicsWorld3D::SphereCast(const btVector3& origin, btScalar radius, const btVector3& direction,
                                btScalar maxDistance, const QueryFilter3D& filter, RayHit3D* hit) const
{
    if (direction.fuzzyZero() || !(maxDistance > 0) || !(radius > 0)) {
        return false;
    }
    const btScalar reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 to = origin + direction.normalized() * reach;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), origin);
    btTransform end(btQuaternion::getIdentity(), to);
    ClosestSweep callback(filter, origin, to);
    world->convexSweepTest(&sphere, from, end, callback);
    if (!callback.hasHit()) {
        return false;
    }
    if (hit) {
        hit->object = OwnerOf(callback.m_hitCollisionObject);
        hit->key = callback.key;
        hit->point = callback.m_hitPointWorld;
        hit->normal = callback.m_hitNormalWorld.normalized();
        hit->distance = callback.m_closestHitFraction * reach;
    }
    return true;
}

// Tests a shape through a temporary object that is never added to the world. It has no owner, and
// the hits copy what they need, so nothing refers to it once the call returns.
std::vector<RayHit3D> PhysicsWorld3D::Overlap(btCollisionShape& shape, const btTransform& pose,
                                              const QueryFilter3D& filter) const
{
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps callback(filter, &probe);
    world->contactTest(&probe, callback);
    return callback.hits;
}

std::vector<RayHit3D> PhysicsWorld3D::OverlapSphere(const btVector3& center, btScalar radius,
                                                    const QueryFilter3D& filter) const
{
    if (!(radius > 0)) {
        return {};
    }
    btSphereShape sphere(radius);
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), center), filter);
}

std::vector<RayHit3D> PhysicsWorld3D::OverlapBox(const btVector3& center, const btVector3& halfExtents,
                                                 const btQuaternion& rotation, const QueryFilter3D& filter) const
{
    if (!(halfExtents.x() > 0) || !(halfExtents.y() > 0) || !(halfExtents.z() > 0)) {
        return {};
    }
    btBoxShape box(halfExtents);
    // Bullet expects a unit quaternion; one of another length would scale the box.
    return Overlap(box, btTransform(rotation.normalized(), center), filter);
}

// Gives the world-space box around one collider. In a compound the first child with the key is
// used, with its local transform applied under the body's pose; a lone shape, or a key that is not
// found, gives the box of the whole shape.
void PhysicsWorld3D::ShapeBounds(const PhysicsObject3D* o, std::uint32_t key, btVector3& min, btVector3& max) const
{
    const btCollisionShape* shape = o->object->getCollisionShape();
    const btTransform& pose = o->object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            if (o->KeyOfChild(i) == key) {
                compound->getChildShape(i)->getAabb(pose * compound->getChildTransform(i), min, max);
                return;
            }
        }
    }
    shape->getAabb(pose, min, max);
}

// Works out where a character's upright capsule ends up without changing the world; the caller
// applies the returned position. It first backs out of overlaps, then lifts by the step height,
// moves sideways and comes down again. If that ends on ground too steep to stand on, the move is
// repeated from the same start without the step. Flags and hits describe the attempt that was
// kept.
CapsuleMoveResult3D PhysicsWorld3D::MoveCapsule(const btVector3& center, const btVector3& motion,
                                                const CapsuleMove3D& c, int layer,
                                                const PhysicsObject3D* self) const
{
    CapsuleMoveResult3D result;
    const btScalar radius = std::max<btScalar>(c.radius, 1e-3f);
    const btScalar height = std::max(c.height, 2 * radius);
    const btScalar skin = std::max<btScalar>(c.skin, 1e-3f);
    // Distance from the capsule's centre to the centre of each cap: height 1.8 with radius 0.5
    // gives 0.4. record uses it to tell the caps from the side.
    const btScalar halfSegment = height * 0.5f - radius;
    // A surface can be walked on if the upward part of its normal reaches the cosine of the limit.
    // For 45 degrees that is about 0.7071; the small allowance keeps a slope exactly at the limit
    // walkable despite rounding.
    const btScalar walkableY = std::cos(std::clamp<btScalar>(c.slopeLimitDegrees, 0, 90) * DEG_TO_RAD) - 1e-4f;
    btCapsuleShape capsule(radius, height - 2 * radius);

    btVector3 pos = center;

    // Out of anything the capsule already sinks into (a body moved into it, a spawn inside a wall).
    {
        btCollisionObject probe;
        probe.setCollisionShape(&capsule);
        // Leaving one object can push the capsule into another, so a few rounds are tried,
        // stopping early once nothing overlaps. After four the move goes on from wherever it is.
        for (int i = 0; i < 4; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
            Penetrations pen(&probe, matrix, layer, self);
            world->contactTest(&probe, pen);
            if (pen.count == 0) {
                break;
            }
            // Averaging keeps two contacts on one wall, both 0.1 deep, from pushing 0.2. In a
            // corner the average falls short, and the later rounds make up the rest.
            pos += pen.push / static_cast<btScalar>(pen.count);
        }
    }

    struct SweepHit {
        bool hit = false;
        btScalar distance = 0;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
        std::uint32_t key = 0;
        PhysicsObject3D* object = nullptr;
    };
    auto sweep = [&](const btVector3& from, const btVector3& dir, btScalar length) {
        SweepHit h;
        // Looks one skin width beyond the motion, so a surface that would end up closer than the
        // skin is noticed too.
        const btVector3 to = from + dir * (length + skin);
        MoverSweep cb(from, to, matrix, layer, self);
        world->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb, 0);
        if (cb.hasHit()) {
            h.hit = true;
            h.distance = cb.m_closestHitFraction * (length + skin);
            h.normal = cb.m_hitNormalWorld.normalized();
            h.point = cb.m_hitPointWorld;
            h.key = cb.key;
            h.object = OwnerOf(cb.m_hitCollisionObject);
        }
        return h;
    };

    enum class Pass { Up, Side, Down };
    std::vector<CapsuleHit3D> hits;
    CollisionFlags flags = CollisionFlags::None;
    btVector3 groundNormal(0, 0, 0);

    auto record = [&](const SweepHit& h, const btVector3& at, const btVector3& dir, btScalar length) {
        CapsuleHit3D hit;
        hit.key = h.key;
        hit.object = h.object;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = dir;
        hit.moveLength = length;
        hits.push_back(hit);
        // The height of the contact point decides the flag: on the lower cap it is Below, on the
        // upper cap Above, between them Sides. The small margin counts a point right at a seam as
        // belonging to the cap. Flags add up over the passes of an attempt.
        if (h.point.y() < at.y() - halfSegment + 1e-3f) {
            flags |= CollisionFlags::Below;
            groundNormal = h.normal;
        } else if (h.point.y() > at.y() + halfSegment - 1e-3f) {
            flags |= CollisionFlags::Above;
        } else {
            flags |= CollisionFlags::Sides;
        }
    };

    // Moves by `move`, sliding along what it meets; returns the first surface met, if any.
    auto slide = [&](btVector3& p, btVector3 move, Pass pass) {
        SweepHit first;
        btVector3 previousNormal(0, 0, 0);
        const btVector3 wanted = move;
        for (int iteration = 0; iteration < 5; ++iteration) {
            const btScalar length = move.length();
            if (length < 1e-5f) {
                break;
            }
            const btVector3 dir = move / length;
            const SweepHit h = sweep(p, dir, length);
            if (!h.hit) {
                p += move;
                break;
            }
            // Stops one skin width short of the surface, so the next sweep does not start in
            // contact. With skin 0.08 and a hit at 0.5, a move of 1 advances 0.42 and leaves 0.58
            // to slide. Starting inside the skin gives 0, not a step backwards.
            const btScalar advance = std::max<btScalar>(0, h.distance - skin);
            p += dir * std::min(advance, length);
            record(h, p, dir, length);
            if (!first.hit) {
                first = h;
            }
            btVector3 rest = dir * std::max<btScalar>(0, length - advance);
            btVector3 n = h.normal;
            const bool walkable = n.y() >= walkableY;
            if (pass == Pass::Up) {
                break; // a ceiling ends the lift
            }
            if (pass == Pass::Down && walkable) {
                break; // standing: gravity does not slide us down a walkable slope
            }
            if (pass == Pass::Side && !walkable) {
                // A wall or a too-steep slope: slide along it, never up it.
                const btVector3 flat = Horizontal(n);
                n = flat.fuzzyZero() ? n : flat.normalized();
            }
            // Takes out the part of the remaining motion that runs into the surface. On a walkable
            // slope n keeps its upward part, so sideways motion is turned uphill; with a flattened
            // wall normal it stays level.
            rest -= n * rest.dot(n);
            // Sliding along the new surface would run back into the one before it, and the two
            // would bounce the capsule between them. Between two upright walls the common edge is
            // vertical, so level motion along it is zero and the test below ends the slide.
            if (!previousNormal.fuzzyZero() && rest.dot(previousNormal) < 0) {
                // In a crease between two surfaces: follow their common edge.
                btVector3 edge = previousNormal.cross(n);
                if (edge.fuzzyZero()) {
                    break;
                }
                edge.normalize();
                rest = edge * rest.dot(edge);
            }
            if (rest.dot(wanted) <= 0) {
                break; // never walk back against the requested motion
            }
            previousNormal = n;
            move = rest;
        }
        // For the Down pass this first surface is what attempt treats as the ground.
        return first;
    };

    const btVector3 horizontal = Horizontal(motion);
    const btScalar rise = std::max<btScalar>(0, motion.y());
    const btScalar fall = std::max<btScalar>(0, -motion.y());
    const bool moving = !horizontal.fuzzyZero();
    // Taken after the overlaps are resolved, so both attempts begin from the same cleared
    // position.
    const btVector3 start = pos;

    // Runs one complete move with the given step height. It resets the position, flags and hits
    // first, so a second call leaves no trace of the first. Returns true when the capsule came
    // down on a surface too steep to stand on.
    auto attempt = [&](btScalar stepUp) {
        hits.clear();
        flags = CollisionFlags::None;
        groundNormal = btVector3(0, 0, 0);
        pos = start;
        const btScalar lift = stepUp + rise;
        const btVector3 beforeLift = pos;
        if (lift > 0) {
            slide(pos, btVector3(0, lift, 0), Pass::Up);
        }
        const btScalar lifted = pos.y() - beforeLift.y();
        // Only the step part of the lift is taken back, since a rise the caller asked for must
        // remain. With step 0.3 and rise 0.2, a free lift of 0.5 gives back 0.3; under a ceiling
        // that stops it at 0.1, it gives back 0.1.
        const btScalar undoStep = std::min(lifted, stepUp);
        if (moving) {
            slide(pos, horizontal, Pass::Side);
        }
        const btScalar drop = undoStep + fall;
        SweepHit ground;
        if (drop > 0) {
            ground = slide(pos, btVector3(0, -drop, 0), Pass::Down);
        }
        // Applies when the character stood on ground before, is not rising and found nothing below
        // within its own drop. Leaving out rising moves keeps a jump from being pulled straight
        // back down.
        if (!ground.hit && c.wasGrounded && rise == 0 && c.stepOffset > 0) {
            // Keep to the ground going down steps and slopes; give the probe back if nothing is there.
            const btVector3 beforeSnap = pos;
            const std::size_t hitCount = hits.size();
            const CollisionFlags flagsBefore = flags;
            const SweepHit snap = slide(pos, btVector3(0, -c.stepOffset, 0), Pass::Down);
            // A drop deeper than the step height, or one onto a steep surface, is not followed:
            // position, hits and flags return to what they were, and the character counts as
            // falling.
            if (!snap.hit || snap.normal.y() < walkableY) {
                pos = beforeSnap;
                hits.resize(hitCount);
                flags = flagsBefore;
            } else {
                ground = snap;
            }
        }
        return ground.hit && ground.normal.y() < walkableY;
    };

    // Without sideways motion there is nothing to step over, so the capsule is not lifted.
    const bool steepLanding = attempt(moving ? std::max<btScalar>(0, c.stepOffset) : 0);
    if (steepLanding && moving && c.stepOffset > 0) {
        attempt(0); // the step lifted us onto a slope too steep to stand on: walk without it
    }

    result.position = pos;
    result.flags = flags;
    result.hits = std::move(hits);
    return result;
}

} // namespace engine
