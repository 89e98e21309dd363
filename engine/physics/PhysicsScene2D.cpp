/*
 * Keeps a Box2D simulation and the 2D physics components of one world in agreement. Each
 * registered component has a record reached by the key in its link: the key is the record's index
 * plus one, and 0 means not registered. Records remember the values last exchanged, so a
 * difference shows that code has changed the component. FixedStep runs the cycle: Sync pushes
 * settings and moved transforms in, ApplyBodyInputs adds velocities and forces, the simulation
 * steps, WriteBack copies results out, and contact events go last. Queries reuse Sync on its own.
 */
#include "engine/physics/PhysicsScene2D.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/KeyedRecords.h"
#include "engine/physics/SceneRegistry.h"
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Exact comparisons: the values compared were read from the same transform, so any change,
// however small, is a move (a tolerance would swallow slow turns step after step).
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// A quaternion and its negative are the same turn but compare as different here; the cost is one
// needless rebuild of a shape.
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

constexpr float MIN_SIZE = 1e-3f;
// Rigidbody2D holds its angular velocity in degrees per second, Box2D in radians.
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979f;

b2Vec2 ToB2(Vector2 v) { return b2Vec2(v.x, v.y); }
Vector2 FromB2(const b2Vec2& v) { return Vector2(v.x, v.y); }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
std::string Describe(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The turn about z of a rotation, in radians: where it takes the x axis.
float AngleOf(Quaternion q)
{
    const Vector3 r = q * Vector3::right();
    // The result lies within -pi..pi. A quarter turn about z takes x to (0, 1) and gives 1.571; a
    // body that has spun past half a turn in Box2D thus reads as a different number here, which
    // WriteBack allows for.
    return std::atan2(r.y, r.x);
}

BodyKind KindOf(RigidbodyType2D t)
{
    switch (t) {
    case RigidbodyType2D::Dynamic: return BodyKind::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyKind::Kinematic;
    case RigidbodyType2D::Static: return BodyKind::Static;
    }
    // Reached only by a value that is none of the enumerators, for example one cast from an
    // integer.
    return BodyKind::Dynamic;
}

// Velocities reach the simulation only as numbers: a NaN one is dropped, with one line.
void DropNaNVelocities(Rigidbody2D& rb)
{
    // Finite also rejects infinity, so an infinite velocity is reset to zero too.
    if (!Finite(rb.velocity)) {
        Log::Warning("Rigidbody2D on '" + rb.gameObject().name + "': velocity " + Describe(rb.velocity) +
                     " is not a number; ignored");
        rb.velocity = Vector2();
    }
    if (!std::isfinite(rb.angularVelocity)) {
        Log::Warning("Rigidbody2D on '" + rb.gameObject().name + "': angular velocity " +
                     std::to_string(rb.angularVelocity) + " is not a number; ignored");
        rb.angularVelocity = 0;
    }
}

} // namespace

std::shared_ptr<PhysicsScene2D> PhysicsScene2D::Find(World& world)
{
    return detail::SceneRegistry<PhysicsScene2D>::Find(world);
}

// SceneLink::Join calls through the result without a check, so this must not return null.
std::shared_ptr<PhysicsScene2D> PhysicsScene2D::For(World& world)
{
    return detail::SceneRegistry<PhysicsScene2D>::For(world);
}

PhysicsScene2D::PhysicsScene2D(World& w) : world(w) {}

// Components hold the scene while registered, so none is left pointing into it here.
PhysicsScene2D::~PhysicsScene2D() = default;

PhysicsScene2D::ColliderRec* PhysicsScene2D::Rec(std::uint32_t key)
{
    return detail::LiveRecord(colliders, key);
}

// The reference can be empty while the record is still live, so callers have to expect null.
Collider2D* PhysicsScene2D::ColliderOf(std::uint32_t key) const
{
    const ColliderRec* rec = detail::LiveRecord(colliders, key);
    return rec ? rec->ref.Get() : nullptr;
}

Rigidbody2D* PhysicsScene2D::BodyOf(const Collider2D& collider) const
{
    const std::uint32_t key = collider.link.key;
    // Key 0 has to be caught before the subtraction below, where it would wrap round to the
    // largest unsigned index.
    if (key == 0 || key > colliders.size()) {
        return nullptr;
    }
    // Uses the body found when the collider was last refreshed. A bodyKey of 0, a collider
    // standing alone, gives null.
    const BodyRec* rec = detail::LiveRecord(bodies, colliders[key - 1].bodyKey);
    return rec ? rec->ref.Get() : nullptr;
}

PhysicsObject2D* PhysicsScene2D::BodyObject(const Rigidbody2D& body) const
{
    const BodyRec* rec = detail::LiveRecord(bodies, body.link.key);
    return rec ? rec->object : nullptr;
}

// The host is the body's object, or the collider's own fixed object when it has no body. It stays
// null until the first sync places the shape.
PhysicsObject2D* PhysicsScene2D::HostOf(const Collider2D& collider) const
{
    const ColliderRec* rec = detail::LiveRecord(colliders, collider.link.key);
    return rec ? rec->host : nullptr;
}

// Writes position and angle only on success, so on false the caller's values stand. The caller
// owns the warned flag, which limits a lasting bad pose to one log line.
bool PhysicsScene2D::PoseOf(GameObject& object, const char* who, bool& warned, Vector3& position, float& angle) const
{
    const Vector3 p = object.transform().position();
    const Quaternion q = object.transform().rotation();
    const float a = AngleOf(q);
    if (!Finite(p) || !std::isfinite(a)) {
        if (!warned) {
            Log::Warning(std::string(who) + " on '" + object.name + "': position " + Describe(p) +
                         " is not a number; the physics keeps its last good pose");
            warned = true;
        }
        return false;
    }
    position = p;
    angle = a;
    return true;
}

void PhysicsScene2D::AddCollider(Collider2D& collider)
{
    // A nonzero key means already registered, so a second call changes nothing.
    if (collider.link.key != 0) {
        return;
    }
    // Keys start at 1: the record at index 0 has key 1, which keeps 0 free to mean none.
    const std::uint32_t key = detail::NewRecord(colliders, freeColliders);
    ColliderRec& rec = colliders[key - 1];
    rec.collider = &collider;
    rec.ref = Ref<Collider2D>(&collider);
    rec.live = true;
    // Makes the next RefreshCollider look for a body and build the shape whatever the fields hold.
    rec.dirty = true;
    collider.link.key = key;
    // Placed at the next sync: code that adds a collider sets its fields right after.
    attachmentsDirty = true;
}

// A null host means the fixtures are already gone, as after RemoveBody. The shape is taken off
// before the collider's own object is destroyed, because for a collider without a body both
// pointers name the same object. When a body is the host, own is null and the body stays.
void PhysicsScene2D::RemoveShape(ColliderRec& rec)
{
    const std::uint32_t key = rec.collider->link.key;
    if (rec.host) {
        simulation.RemoveShape(rec.host, key);
        rec.host = nullptr;
    }
    if (rec.own) {
        simulation.Destroy(rec.own);
        rec.own = nullptr;
    }
}

void PhysicsScene2D::RemoveCollider(Collider2D& collider)
{
    const std::uint32_t key = collider.link.key;
    if (!Rec(key)) {
        return;
    }
    // Exits are delivered while the record is live, so ColliderOf can still resolve this collider
    // for the callbacks.
    EndPairsOf(key);
    // The callbacks just run may have removed this collider or added others, so the record is
    // looked up afresh.
    ColliderRec* rec = Rec(key);
    if (!rec) {
        return;
    }
    RemoveShape(*rec);
    detail::FreeRecord(colliders, freeColliders, key);
    collider.link.key = 0;
}

void PhysicsScene2D::AddBody(Rigidbody2D& body)
{
    if (body.link.key != 0) {
        return;
    }
    const std::uint32_t key = detail::NewRecord(bodies, freeBodies);
    BodyRec& rec = bodies[key - 1];
    rec.body = &body;
    rec.ref = Ref<Rigidbody2D>(&body);
    rec.live = true;
    body.link.key = key;
    // The flag counts only against a Dynamic type. A body with isKinematic set and type Static
    // stays Static, and the next line clears its flag.
    if (body.isKinematic && body.bodyType == RigidbodyType2D::Dynamic) {
        body.bodyType = RigidbodyType2D::Kinematic;
    }
    body.isKinematic = body.bodyType == RigidbodyType2D::Kinematic;
    ObjectDesc2D desc;
    desc.kind = KindOf(body.bodyType);
    bool warned = false;
    Vector3 p;
    float a = 0;
    // On a bad pose the body is created with the default placement of ObjectDesc2D, and Sync tries
    // the transform again later.
    if (PoseOf(body.gameObject(), "Rigidbody2D", warned, p, a)) {
        desc.position = b2Vec2(p.x, p.y);
        desc.angleRadians = a;
    }
    rec.warned = warned;
    rec.object = simulation.Create(desc);
    rec.type = body.bodyType;
    rec.isKinematic = body.isKinematic;
    // Recording the pose used for creation keeps the next Sync from taking it for a teleport.
    rec.position = p;
    rec.angle = a;
    DropNaNVelocities(body);
    // SyncBody sets velocities only when the type changes, and the type was recorded above, so the
    // first velocities are set here.
    rec.object->Native()->SetLinearVelocity(ToB2(body.velocity));
    rec.object->Native()->SetAngularVelocity(body.angularVelocity * DEG_TO_RAD);
    rec.velocity = body.velocity;
    rec.angularVelocity = body.angularVelocity;
    // Colliders registered before this body may belong to it now; this makes the next sync search
    // their parents again.
    attachmentsDirty = true;
    SyncBody(rec);
}

void PhysicsScene2D::RemoveBody(Rigidbody2D& body)
{
    const std::uint32_t key = body.link.key;
    if (!detail::LiveRecord(bodies, key)) {
        return;
    }
    // Destroying a Box2D body destroys the joints on it, so the joint records must give up their
    // pointers first.
    DropJointsOn(key);
    // Its colliders move to their own fixed objects (or a body further up) at the next sync.
    for (std::uint32_t k = 1; k <= colliders.size(); ++k) {
        ColliderRec& c = colliders[k - 1];
        if (c.live && c.bodyKey == key) {
            c.host = nullptr; // the fixtures go with the body
            c.bodyKey = 0;
            c.dirty = true;
        }
    }
    simulation.Destroy(bodies[key - 1].object);
    detail::FreeRecord(bodies, freeBodies, key);
    body.link.key = 0;
    attachmentsDirty = true;
}

void PhysicsScene2D::AddJoint(SpringJoint2D& joint)
{
    if (joint.link.key != 0) {
        return;
    }
    const std::uint32_t key = detail::NewRecord(joints, freeJoints);
    JointRec& rec = joints[key - 1];
    rec.joint = &joint;
    rec.ref = Ref<SpringJoint2D>(&joint);
    rec.live = true;
    joint.link.key = key;
    // Tried at once and again on each Sync. If the object's body is not registered yet, this logs
    // a warning and a later sync makes the joint.
    SyncJoint(key);
}

void PhysicsScene2D::RemoveJoint(SpringJoint2D& joint)
{
    const std::uint32_t key = joint.link.key;
    if (!detail::LiveRecord(joints, key)) {
        return;
    }
    simulation.DestroyJoint(joints[key - 1].native);
    detail::FreeRecord(joints, freeJoints, key);
    joint.link.key = 0;
}

// Takes down the native joints on a body but keeps their records, so that SyncJoint can build them
// again.
void PhysicsScene2D::DropJointsOn(std::uint32_t bodyKey)
{
    for (JointRec& j : joints) {
        if (j.live && j.native && (j.bodyA == bodyKey || j.bodyB == bodyKey)) {
            simulation.DestroyJoint(j.native);
            // bodyA stays as recorded, which tells SyncJoint that the joint existed before and
            // that its distance must not be measured again.
            j.native = nullptr;
            j.dirty = true;
        }
    }
}

// Compares a collider with its record and does the least that is needed: PlaceShape for a change
// of body, shape, scale, trigger, material or local pose, and a direct setter for layer or depth
// alone.
void PhysicsScene2D::RefreshCollider(std::uint32_t key)
{
    ColliderRec* rec = Rec(key);
    if (!rec) {
        return;
    }
    Collider2D& c = *rec->collider;
    std::uint32_t bodyKey = rec->bodyKey;
    // The search up the parents runs only when some attachment may have changed; otherwise the
    // recorded body is kept.
    if (attachmentsDirty || rec->dirty) {
        bodyKey = 0;
        // A body that is not registered, or belongs to another scene, is treated as no body, since
        // its key means nothing in this scene's records.
        if (Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>(); rb && rb->link.key != 0 && rb->link.scene.get() == this) {
            bodyKey = rb->link.key;
        }
    }
    const ColliderShape2D shape = c.Shape();
    const Vector3 scale = c.transform().lossyScale();
    const int layer = c.gameObject().layer;
    const float depth = c.transform().position().z;
    // A collider under its body's object may move relative to it; on the body's own object it cannot.
    const Transform& t = c.transform();
    const bool underBody = bodyKey != 0 && bodies[bodyKey - 1].body != nullptr &&
                           &bodies[bodyKey - 1].body->gameObject() != &c.gameObject();
    const bool movedUnderBody = underBody && (!Same(t.localPosition, rec->localPosition) ||
                                              !Same(t.localRotation, rec->localRotation));
    const bool changed = rec->dirty || bodyKey != rec->bodyKey || !(shape == rec->shape) || !(scale == rec->scale) ||
                         c.isTrigger != rec->trigger || !(c.material == rec->material) || !rec->host || movedUnderBody;
    if (changed) {
        // PlaceShape reads these values from the record, not from the component, so they are
        // stored before the call.
        rec->localPosition = t.localPosition;
        rec->localRotation = t.localRotation;
        rec->bodyKey = bodyKey;
        rec->shape = shape;
        rec->scale = scale;
        rec->trigger = c.isTrigger;
        rec->material = c.material;
        rec->layer = layer;
        rec->depth = depth;
        rec->dirty = false;
        PlaceShape(key);
        return;
    }
    if (layer != rec->layer) {
        rec->layer = layer;
        simulation.SetShapeLayer(rec->host, key, layer);
    }
    // NaN differs from everything, itself included, so without the finite test a NaN depth would
    // be passed on at each sync.
    if (depth != rec->depth && std::isfinite(depth)) {
        rec->depth = depth;
        simulation.SetShapeDepth(rec->host, key, depth);
    }
}

// Rebuilds the shape from the record, on the body if there is one and otherwise on a fixed object
// of its own. The key must be live, as the record is used unchecked. Bad sizes, offsets and poses
// are replaced, so a shape is made in either case.
void PhysicsScene2D::PlaceShape(std::uint32_t key)
{
    ColliderRec* rec = Rec(key);
    Collider2D& c = *rec->collider;
    RemoveShape(*rec);

    const std::string where = c.type().name + " on '" + c.gameObject().name + "'";
    auto warnOnce = [&](const std::string& text) {
        // Pose and shape problems share this flag, so a collider logs one line however many it
        // has.
        if (!rec->warned) {
            Log::Warning(where + ": " + text);
            rec->warned = true;
        }
    };
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    // A mirrored object has a negative scale, which would give a negative size; a scale of -2
    // counts as 2.
    const Vector2 scale(std::fabs(rec->scale.x), std::fabs(rec->scale.y));

    Vector3 position;
    float angle = 0;
    bool poseWarned = rec->warned;
    const bool poseOk = PoseOf(c.gameObject(), c.type().name.c_str(), poseWarned, position, angle);
    rec->warned = poseWarned;

    ShapeDesc2D s;
    s.key = key;
    s.layer = rec->layer;
    s.depth = std::isfinite(rec->depth) ? rec->depth : 0;
    s.trigger = rec->trigger;
    s.material.friction = rec->material.friction;
    s.material.bounciness = rec->material.bounciness;
    Vector2 offset = Vector2::Scale(rec->shape.offset, scale);
    if (!Finite(offset)) {
        warnOnce("offset " + Describe(rec->shape.offset) + " is not a number; used (0, 0)");
        offset = Vector2();
    }
    if (rec->shape.kind == ColliderShape2D::Kind::Box) {
        // Size (2, 3) at scale 1 gives half sides (1, 1.5). Size (0, 3) gives (0.001, 1.5), and
        // the warning reports the full sides, 0.002 and 3.
        Vector2 half = Vector2::Scale(rec->shape.size, scale) * 0.5f;
        if (!positive(half.x) || !positive(half.y)) {
            half = Vector2(positive(half.x) ? half.x : MIN_SIZE, positive(half.y) ? half.y : MIN_SIZE);
            warnOnce("size " + Describe(rec->shape.size) + " must be positive; clamped to " + Describe(half * 2.0f));
        }
        s.kind = ShapeDesc2D::Kind::Box;
        s.halfSize = ToB2(half);
    } else {
        // A circle can't become an ellipse, so the larger scale decides: radius 0.5 at scale (2,
        // 3) becomes 1.5.
        float r = rec->shape.radius * std::max(scale.x, scale.y);
        if (!positive(r)) {
            warnOnce("radius " + std::to_string(rec->shape.radius) + " must be positive; clamped to " +
                     std::to_string(MIN_SIZE));
            r = MIN_SIZE;
        }
        s.kind = ShapeDesc2D::Kind::Circle;
        s.radius = r;
    }

    if (rec->bodyKey != 0) {
        BodyRec& b = bodies[rec->bodyKey - 1];
        // The shape sits where the collider is, in the body's frame.
        const b2Transform body = b.object->Native()->GetTransform();
        // With a bad pose the collider is taken to sit at the body's origin and angle, so just its
        // offset remains.
        const b2Rot colliderRot(poseOk ? angle : body.q.GetAngle());
        const b2Vec2 colliderPos = poseOk ? b2Vec2(position.x, position.y) : body.p;
        const b2Vec2 worldOffset = colliderPos + b2Mul(colliderRot, ToB2(offset));
        // Example: the body is at (1, 0) turned 90 degrees, the collider at (3, 0) unturned with
        // offset (0, 1). The world offset is (3, 1); in the body's frame that is (1, -2), with an
        // angle of -90 degrees.
        s.offset = b2MulT(body, worldOffset);
        s.angleRadians = colliderRot.GetAngle() - body.q.GetAngle();
        simulation.AddShape(b.object, s);
        rec->host = b.object;
        return;
    }
    ObjectDesc2D desc;
    desc.kind = BodyKind::Static;
    if (poseOk) {
        desc.position = b2Vec2(position.x, position.y);
        desc.angleRadians = angle;
        // Stored exactly as handed to Create, so that Sync sees a move only once the transform
        // differs.
        rec->position = position;
        rec->angle = angle;
    }
    // No conversion is needed: the fixed object has the collider's own position and angle.
    s.offset = ToB2(offset);
    rec->own = simulation.Create(desc);
    simulation.AddShape(rec->own, s);
    rec->host = rec->own;
}

// Pushes a body's settings into Box2D on each Sync. Velocities are left to ApplyBodyInputs except
// when the type changes, and poses to the later loop in Sync.
void PhysicsScene2D::SyncBody(BodyRec& b)
{
    Rigidbody2D& rb = *b.body;
    // One switch, two spellings: whichever changed since the last step wins.
    if (rb.isKinematic != b.isKinematic) {
        // If code changed both since the last sync, the flag wins: bodyType set to Static together
        // with isKinematic turned on ends as Kinematic. Turning the flag off gives Dynamic.
        rb.bodyType = rb.isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }
    rb.isKinematic = rb.bodyType == RigidbodyType2D::Kinematic;
    b2Body* body = b.object->Native();
    if (rb.bodyType != b.type) {
        DropNaNVelocities(rb);
        simulation.SetKind(b.object, KindOf(rb.bodyType));
        // Box2D keeps no velocity for a static body, so one that becomes Dynamic takes up the
        // component's here.
        if (rb.bodyType == RigidbodyType2D::Dynamic) {
            body->SetLinearVelocity(ToB2(rb.velocity));
            body->SetAngularVelocity(rb.angularVelocity * DEG_TO_RAD);
        }
        b.type = rb.bodyType;
        b.velocity = rb.velocity;
        b.angularVelocity = rb.angularVelocity;
    }
    b.isKinematic = rb.isKinematic;
    float mass = rb.mass;
    // Written as a negation so that NaN, which fails every comparison, is caught as well.
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (!b.warned) {
            Log::Warning("Rigidbody2D on '" + rb.gameObject().name + "': mass " + std::to_string(rb.mass) +
                         " must be positive; clamped to 0.0001");
            b.warned = true;
        }
        mass = 1e-4f;
    }
    // Box2D reports mass 0 for bodies that are not dynamic, so only Dynamic ones are compared. The
    // tolerance is relative, 2e-6 for a mass of 2, so rounding doesn't cause a new SetMass each
    // time.
    if (rb.bodyType == RigidbodyType2D::Dynamic && std::fabs(body->GetMass() - mass) > 1e-6f * mass) {
        simulation.SetMass(b.object, mass);
    }
    body->SetLinearDamping(std::isfinite(rb.drag) ? std::max(0.0f, rb.drag) : 0.0f);
    body->SetAngularDamping(std::isfinite(rb.angularDrag) ? std::max(0.0f, rb.angularDrag) : 0.0f);
    body->SetGravityScale(std::isfinite(rb.gravityScale) ? rb.gravityScale : 1.0f);
    const bool fixedRotation = HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
    if (body->IsFixedRotation() != fixedRotation) {
        body->SetFixedRotation(fixedRotation);
    }
    // Box2D sweeps ordinary dynamic bodies against static ones already; the bullet flag extends
    // that to other dynamic bodies.
    body->SetBullet(rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous);
}

// Makes or remakes the native joint when a setting or body differs from the record. It needs a
// registered body on the joint's own object; the connected body may be absent, and then the second
// anchor is a point in the world.
void PhysicsScene2D::SyncJoint(std::uint32_t key)
{
    JointRec& j = joints[key - 1];
    SpringJoint2D& sj = *j.joint;
    Rigidbody2D* own = sj.GetComponent<Rigidbody2D>();
    const std::uint32_t bodyA = own && own->link.scene.get() == this ? own->link.key : 0;
    Rigidbody2D* other = sj.connectedBody.Get();
    const std::uint32_t bodyB = other && other->link.scene.get() == this ? other->link.key : 0;
    if (bodyA == 0) {
        if (!j.warned) {
            Log::Warning("SpringJoint2D on '" + sj.gameObject().name +
                         "': needs a Rigidbody2D on its object; the joint is not made");
            j.warned = true;
        }
        if (j.native) {
            simulation.DestroyJoint(j.native);
            j.native = nullptr;
        }
        return;
    }
    const bool changed = j.dirty || !j.native || bodyA != j.bodyA || bodyB != j.bodyB || !(sj.anchor == j.anchor) ||
                         !(sj.connectedAnchor == j.connectedAnchor) || sj.distance != j.distance ||
                         sj.dampingRatio != j.dampingRatio || sj.frequency != j.frequency ||
                         sj.enableCollision != j.enableCollision;
    if (!changed) {
        return;
    }
    // A native joint is replaced as a whole, since its bodies and anchors are given at creation.
    if (j.native) {
        simulation.DestroyJoint(j.native);
        j.native = nullptr;
    }
    if (!Finite(sj.anchor) || !Finite(sj.connectedAnchor) || !std::isfinite(sj.frequency) ||
        !std::isfinite(sj.dampingRatio) || !std::isfinite(sj.distance)) {
        if (!j.warned) {
            Log::Warning("SpringJoint2D on '" + sj.gameObject().name + "': a setting is not a number; the joint is not made");
            j.warned = true;
        }
        // native is null by now, so the next Sync counts the joint as changed and tries again once
        // the settings are finite.
        return;
    }
    SpringDesc2D d;
    d.a = bodies[bodyA - 1].object;
    d.anchorA = ToB2(sj.anchor);
    d.b = bodyB ? bodies[bodyB - 1].object : nullptr;
    d.anchorB = ToB2(sj.connectedAnchor);
    // A recorded bodyA of 0 means the joint has never been made, so the distance is measured once.
    // Anchors at (0, 0) and (3, 4) in the world give 5, which is also written to the component.
    if (sj.autoConfigureDistance && !j.native && j.bodyA == 0) {
        const b2Vec2 worldA = d.a->Native()->GetWorldPoint(d.anchorA);
        const b2Vec2 worldB = d.b ? d.b->Native()->GetWorldPoint(d.anchorB) : d.anchorB;
        sj.distance = std::max(b2Distance(worldA, worldB), 0.005f);
    }
    d.distance = std::max(sj.distance, 0.005f);
    d.frequencyHertz = std::max(0.0f, sj.frequency);
    d.dampingRatio = std::clamp(sj.dampingRatio, 0.0f, 1.0f);
    d.collideConnected = sj.enableCollision;
    j.native = simulation.CreateSpring(d);
    j.bodyA = bodyA;
    j.bodyB = bodyB;
    j.anchor = sj.anchor;
    j.connectedAnchor = sj.connectedAnchor;
    // The component's value is recorded, not the clamped one in d. With a distance of 0.001 the
    // clamped 0.005 would differ at each sync and the joint would be remade every time.
    j.distance = sj.distance;
    j.dampingRatio = sj.dampingRatio;
    j.frequency = sj.frequency;
    j.enableCollision = sj.enableCollision;
    j.dirty = false;
    if (d.a) {
        // A sleeping body would not respond to the new spring until something else woke it.
        d.a->Native()->SetAwake(true);
    }
}

// Brings the simulation up to date with the components without advancing time, so it can run
// before a query as well as before a step. Unchanged components cost comparisons and a few plain
// setters.
void PhysicsScene2D::Sync()
{
    for (BodyRec& b : bodies) {
        if (b.live && b.ref) {
            SyncBody(b);
        }
    }
    for (std::uint32_t k = 1; k <= colliders.size(); ++k) {
        if (colliders[k - 1].live) {
            RefreshCollider(k);
        }
    }
    // Cleared only after the loop, because each collider in it reads the flag.
    attachmentsDirty = false;
    // Poses: transforms moved by code move their bodies and fixed colliders (a teleport).
    for (BodyRec& b : bodies) {
        if (!b.live || !b.ref) {
            continue;
        }
        GameObject& o = b.body->gameObject();
        const Vector3 p = o.transform().position();
        const float a = AngleOf(o.transform().rotation());
        // A NaN pose never compares equal, so it falls through to PoseOf, which warns and keeps
        // the last good pose. A change in z alone is no teleport, as a 2D body has no depth.
        if (p.x == b.position.x && p.y == b.position.y && a == b.angle) {
            b.position.z = p.z;
            continue;
        }
        Vector3 position;
        float angle = 0;
        if (!PoseOf(o, "Rigidbody2D", b.warned, position, angle)) {
            continue;
        }
        simulation.SetPose(b.object, b2Vec2(position.x, position.y), angle);
        b.position = position;
        b.angle = angle;
        b.frozenAt = Vector2(position);
    }
    for (ColliderRec& rec : colliders) {
        // Only colliders with a fixed object of their own are moved here; those on a body travel
        // with it.
        if (!rec.live || !rec.own) {
            continue;
        }
        GameObject& o = rec.collider->gameObject();
        const Vector3 p = o.transform().position();
        const float a = AngleOf(o.transform().rotation());
        if (p.x == rec.position.x && p.y == rec.position.y && a == rec.angle) {
            continue;
        }
        Vector3 position;
        float angle = 0;
        if (!PoseOf(o, rec.collider->type().name.c_str(), rec.warned, position, angle)) {
            continue;
        }
        simulation.SetPose(rec.own, b2Vec2(position.x, position.y), angle);
        rec.position = position;
        rec.angle = angle;
    }
    // Joints come last so that a distance measured now uses the poses set above.
    for (std::uint32_t k = 1; k <= joints.size(); ++k) {
        if (joints[k - 1].live && joints[k - 1].ref) {
            SyncJoint(k);
        }
    }
}

// Hands over what code asked of a body since the last step: first changed velocities, then moves,
// then forces and impulses, and last the frozen axes, which override the rest. The requests are
// used up here, so each one acts in a single step.
void PhysicsScene2D::ApplyBodyInputs(BodyRec& b, float dt)
{
    Rigidbody2D& rb = *b.body;
    b2Body* body = b.object->Native();
    // WriteBack leaves component and record equal, so a difference means that code has set a new
    // velocity since.
    if (!(rb.velocity == b.velocity)) {
        if (Finite(rb.velocity)) {
            body->SetLinearVelocity(ToB2(rb.velocity));
            body->SetAwake(true);
        } else {
            Log::Warning("Rigidbody2D on '" + rb.gameObject().name + "': velocity " + Describe(rb.velocity) +
                         " is not a number; ignored");
            // Going back to the recorded value also keeps the same bad number from being logged at
            // the next step.
            rb.velocity = b.velocity;
        }
    }
    if (rb.angularVelocity != b.angularVelocity) {
        if (std::isfinite(rb.angularVelocity)) {
            body->SetAngularVelocity(rb.angularVelocity * DEG_TO_RAD);
            body->SetAwake(true);
        } else {
            Log::Warning("Rigidbody2D on '" + rb.gameObject().name + "': angular velocity " +
                         std::to_string(rb.angularVelocity) + " is not a number; ignored");
            rb.angularVelocity = b.angularVelocity;
        }
    }
    Rigidbody2D::Pending& p = rb.pending;
    const bool moved = p.movePosition || p.moveRotation;
    b.restoreVelocity = false;
    if (moved) {
        // A move may give only a position or only a rotation; the other part keeps the body's
        // present value.
        const b2Vec2 target = p.movePosition ? ToB2(*p.movePosition) : body->GetPosition();
        const float targetAngle = p.moveRotation ? *p.moveRotation * DEG_TO_RAD : body->GetAngle();
        if (rb.bodyType == RigidbodyType2D::Kinematic && dt > 0) {
            // Travel there during the step, so what is in the way gets pushed and triggers see it.
            body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
            // The speed is chosen to arrive in exactly one step. With dt 0.02, 1 unit of travel
            // needs 50 units per second, and 30 degrees (0.5236) needs 26.18 radians per second.
            body->SetAngularVelocity((targetAngle - body->GetAngle()) / dt);
            // The travel speed serves this one step; WriteBack puts the component's velocity back,
            // or the body would go on moving.
            b.restoreVelocity = true;
        } else {
            body->SetTransform(target, targetAngle);
        }
        body->SetAwake(true);
    }
    // For Kinematic and Static bodies these requests are dropped by the reset of pending below.
    if (rb.bodyType == RigidbodyType2D::Dynamic) {
        if (!(p.force == Vector2())) {
            body->ApplyForceToCenter(ToB2(p.force), true);
        }
        if (!(p.impulse == Vector2())) {
            body->ApplyLinearImpulseToCenter(ToB2(p.impulse), true);
        }
        if (p.torque != 0) {
            body->ApplyTorque(p.torque, true);
        }
        if (p.angularImpulse != 0) {
            body->ApplyAngularImpulse(p.angularImpulse, true);
        }
        for (const auto& [force, point] : p.pointForces) {
            body->ApplyForce(ToB2(force), ToB2(point), true);
        }
        for (const auto& [impulse, point] : p.pointImpulses) {
            body->ApplyLinearImpulse(ToB2(impulse), ToB2(point), true);
        }
        if (p.wake) {
            body->SetAwake(true);
        }
    }
    // Box2D has no per-axis lock: hold the frozen axes by their velocity and position.
    b2Vec2 v = body->GetLinearVelocity();
    // This has to follow the impulses, which change the velocity at once. Forces act inside the
    // step, so WriteBack also returns a frozen coordinate to frozenAt.
    if (HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezePositionX)) {
        v.x = 0;
    }
    if (HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezePositionY)) {
        v.y = 0;
    }
    body->SetLinearVelocity(v);
    if (HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezeRotation)) {
        body->SetAngularVelocity(0); // a fixed-rotation body still turns by a velocity set on it
    }
    // Taken after any direct move, so a frozen axis is held at the place the body was moved to.
    b.frozenAt = FromB2(body->GetPosition());
    p = Rigidbody2D::Pending{};
    // Set after the reset, which would clear it; WriteBack needs to know that a move was asked
    // for.
    p.moved = moved;
}

// Copies the step's results to transforms and velocities, and records the same values so that the
// next Sync and ApplyBodyInputs can tell later changes by code from the simulation's own.
void PhysicsScene2D::WriteBack()
{
    for (BodyRec& b : bodies) {
        if (!b.live || !b.object) {
            continue;
        }
        Rigidbody2D* rb = b.ref.Get();
        if (!rb) {
            continue;
        }
        b2Body* body = b.object->Native();
        const bool followMove = rb->pending.moved;
        rb->pending.moved = false;
        if (rb->bodyType == RigidbodyType2D::Static) {
            continue;
        }
        if (!body->GetPosition().IsValid() || !std::isfinite(body->GetAngle()) || !body->GetLinearVelocity().IsValid() ||
            !std::isfinite(body->GetAngularVelocity())) {
            // Never let a numeric blow-up reach the transforms: back to the last good pose, at rest.
            Log::Error("Rigidbody2D on '" + rb->gameObject().name +
                       "': the simulation lost the body's pose; put back at its last good pose, at rest");
            // The record holds the last pose that passed the checks, since this branch leaves
            // without updating it.
            body->SetTransform(b2Vec2(b.position.x, b.position.y), b.angle);
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
            rb->velocity = Vector2();
            rb->angularVelocity = 0;
            b.velocity = Vector2();
            b.angularVelocity = 0;
            continue;
        }
        if (rb->bodyType == RigidbodyType2D::Dynamic || followMove) {
            b2Vec2 position = body->GetPosition();
            const bool freezeX = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
            const bool freezeY = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
            if (freezeX || freezeY) {
                position.x = freezeX ? b.frozenAt.x : position.x;
                position.y = freezeY ? b.frozenAt.y : position.y;
                body->SetTransform(position, body->GetAngle());
            }
            Transform& t = rb->transform();
            const Quaternion current = t.rotation();
            // Only the difference is applied, about the z axis, so a tilt about x or y survives.
            // Whole turns drop out: a body at 3.25 radians and a transform reading -3.083 give
            // about 362.9 degrees, the same rotation as 2.9.
            const float turn = (body->GetAngle() - AngleOf(current)) * RAD_TO_DEG;
            // The body has no depth, so z is kept from the transform.
            const Vector3 at(position.x, position.y, t.position().z);
            t.SetPositionAndRotation(at, Quaternion::AngleAxis(turn, Vector3::forward()) * current);
            // Read back from the transform, not copied from the body, because the conversion may
            // round. Sync compares exactly and would take the slightest mismatch for a teleport.
            b.position = t.position();
            b.angle = AngleOf(t.rotation());
        }
        if (b.restoreVelocity) {
            body->SetLinearVelocity(ToB2(rb->velocity));
            body->SetAngularVelocity(rb->angularVelocity * DEG_TO_RAD);
            b.restoreVelocity = false;
        }
        // For a Kinematic body the component's velocity stays the source, so the simulation's
        // value is not copied over it.
        if (rb->bodyType == RigidbodyType2D::Dynamic) {
            rb->velocity = FromB2(body->GetLinearVelocity());
            rb->angularVelocity = body->GetAngularVelocity() * RAD_TO_DEG;
        }
        b.velocity = rb->velocity;
        b.angularVelocity = rb->angularVelocity;
    }
}

// The order matters: inputs need bodies that are in sync, and callbacks run last so that they see
// the new transforms and can add or remove components while no loop over the bodies is running.
void PhysicsScene2D::FixedStep(float dt)
{
    Sync();
    for (BodyRec& b : bodies) {
        if (b.live && b.ref) {
            ApplyBodyInputs(b, dt);
        }
    }
    simulation.Step(dt);
    WriteBack();
    DeliverContacts();
}

void PhysicsScene2D::DeliverContacts()
{
    // The function passed in tells the pair tracker which keys still have a live record.
    for (const PairEvent& e : pairs.Step(simulation.Contacts(), [this](std::uint32_t key) { return Rec(key) != nullptr; })) {
        DeliverPair(e);
    }
}

void PhysicsScene2D::EndPairsOf(std::uint32_t key)
{
    for (const PairEvent& e : pairs.End(key)) {
        DeliverPair(e);
    }
}

// Reports one pair event to both colliders, each seeing itself as self and the opposite one as
// other. The object of the collider's body, if it has one, is passed along as the second receiver.
void PhysicsScene2D::DeliverPair(const PairEvent& e)
{
    static constexpr detail::PhaseHooks<Collider2D&> TRIGGER_HOOKS{
        &Component::OnTriggerEnter2D, &Component::OnTriggerStay2D, &Component::OnTriggerExit2D};
    static constexpr detail::PhaseHooks<const Collision2D&> COLLISION_HOOKS{
        &Component::OnCollisionEnter2D, &Component::OnCollisionStay2D, &Component::OnCollisionExit2D};
    auto colliderOf = [this](std::uint32_t key) { return ColliderOf(key); };
    detail::ForEachSide(pairs, e, colliderOf, [&](Collider2D& self, Collider2D& other, int side) {
        Rigidbody2D* selfBody = BodyOf(self);
        GameObject* second = selfBody ? &selfBody->gameObject() : nullptr;
        if (e.trigger) {
            detail::NotifyTrigger(self.gameObject(), second, e.phase, other, TRIGGER_HOOKS);
            return;
        }
        Collision2D collision;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = BodyOf(other);
        collision.otherRigidbody = selfBody;
        collision.gameObject = &other.gameObject();
        collision.transform = &other.transform();
        // Without contact data the collision goes out with no contact points and its default
        // relative velocity.
        if (e.data) {
            // The data is stored from side 0's view, so side 1 gets velocity and normals reversed:
            // a normal of (0, 1) becomes (0, -1).
            const b2Vec2 relative = side == 0 ? e.data->relativeVelocity : -e.data->relativeVelocity;
            collision.relativeVelocity = FromB2(relative);
            for (const ContactPointSim2D& p : e.data->points) {
                ContactPoint2D cp;
                cp.point = FromB2(p.point);
                cp.normal = FromB2(side == 0 ? p.normal : -p.normal);
                cp.separation = p.separation;
                cp.collider = &other;
                cp.otherCollider = &self;
                cp.relativeVelocity = collision.relativeVelocity;
                collision.contacts.push_back(cp);
            }
        }
        detail::NotifyCollision(self.gameObject(), second, e.phase, collision, COLLISION_HOOKS);
    });
}

// Turns a simulation hit into component pointers. If the collider no longer exists the result
// stays empty, with the collider null.
RaycastHit2D PhysicsScene2D::ToHit(const Hit2D& h) const
{
    RaycastHit2D hit;
    hit.collider = ColliderOf(h.key);
    if (!hit.collider) {
        return hit;
    }
    hit.rigidbody = BodyOf(*hit.collider);
    hit.transform = &hit.collider->transform();
    hit.point = FromB2(h.point);
    hit.normal = FromB2(h.normal);
    hit.distance = h.distance;
    hit.fraction = h.fraction;
    return hit;
}

QueryFilter2D PhysicsScene2D::Filter(std::int32_t layerMask) const
{
    QueryFilter2D f;
    // The cast keeps the bits: the default mask ~(1 << 2) is -5 as a signed number and becomes
    // 4294967291, every bit set but bit 2.
    f.layerMask = static_cast<std::uint32_t>(layerMask);
    f.includeTriggers = queriesHitTriggers;
    return f;
}

} // namespace engine
