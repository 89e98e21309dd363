/*
 * Mirrors a world's colliders and rigidbodies into a Bullet simulation and carries the results
 * back to transforms and component hooks. Two record tables, indexed by the 1-based key kept in a
 * component's link (0 means unregistered), remember the values last pushed to the simulation.
 * Adding a component just marks its record; Sync later compares records with components, rebuilds
 * what differs and pushes moved poses. FixedStep runs the cycle in a fixed order: Sync, body
 * inputs, simulation step, write-back, contact delivery. Contact hooks run game code that can add
 * or remove components in the middle of a call, so record pointers are looked up again after them.
 */
#include "engine/physics/PhysicsScene3D.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/KeyedRecords.h"
#include "engine/physics/SceneRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Exact comparisons: the values compared were read from the same transform, so any change,
// however small, is a move (a tolerance would swallow slow turns step after step).
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// Compares components, not orientations: q and -q describe the same rotation yet count as
// different here, which costs one more pose update.
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

constexpr float MIN_SIZE = 1e-3f;

btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string Describe(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Velocities reach the simulation only as numbers: a NaN one is dropped, with one line.
void DropNaNVelocities(Rigidbody& rb)
{
    // Infinite values are dropped along with NaN. The zero is written to the component's own
    // field, so the same bad value is not reported again on the next call.
    if (!Finite(rb.velocity)) {
        Log::Warning("Rigidbody on '" + rb.gameObject().name + "': velocity " + Describe(rb.velocity) +
                     " is not a number; ignored");
        rb.velocity = Vector3();
    }
    if (!Finite(rb.angularVelocity)) {
        Log::Warning("Rigidbody on '" + rb.gameObject().name + "': angular velocity " + Describe(rb.angularVelocity) +
                     " is not a number; ignored");
        rb.angularVelocity = Vector3();
    }
}

} // namespace

std::shared_ptr<PhysicsScene3D> PhysicsScene3D::Find(World& world)
{
    return detail::SceneRegistry<PhysicsScene3D>::Find(world);
}

std::shared_ptr<PhysicsScene3D> PhysicsScene3D::For(World& world)
{
    return detail::SceneRegistry<PhysicsScene3D>::For(world);
}

PhysicsScene3D::PhysicsScene3D(World& w) : world(w) {}

// Components hold the scene while registered, so none is left pointing into it here.
PhysicsScene3D::~PhysicsScene3D() = default;

// The pointer goes into a table that can grow, so it must not be kept across anything that may add
// a collider, contact hooks above all. Keep the key and call this again.
PhysicsScene3D::ColliderRec* PhysicsScene3D::Rec(std::uint32_t key)
{
    return detail::LiveRecord(colliders, key);
}

// Resolves through the record's Ref instead of its raw pointer, so callers must expect null both
// for a dead key and for a collider that is gone.
Collider* PhysicsScene3D::ColliderOf(std::uint32_t key) const
{
    const ColliderRec* rec = detail::LiveRecord(colliders, key);
    return rec ? rec->ref.Get() : nullptr;
}

// Goes from the collider's record to its stored bodyKey, so the answer is the attachment found by
// the last sync, not the current hierarchy. A collider added since then has no body yet.
Rigidbody* PhysicsScene3D::BodyOf(const Collider& collider) const
{
    const std::uint32_t key = collider.link.key;
    if (key == 0 || key > colliders.size()) {
        return nullptr;
    }
    const BodyRec* rec = detail::LiveRecord(bodies, colliders[key - 1].bodyKey);
    return rec ? rec->ref.Get() : nullptr;
}

PhysicsObject3D* PhysicsScene3D::BodyObject(const Rigidbody& body) const
{
    const BodyRec* rec = detail::LiveRecord(bodies, body.link.key);
    return rec ? rec->object : nullptr;
}

// A collider with an object of its own (static, trigger or controller) is hosted by that object,
// even when it rides on a body. A solid collider on a body has none and is hosted by the body's
// compound object. Null until a sync has built either.
PhysicsObject3D* PhysicsScene3D::HostOf(const Collider& collider) const
{
    const ColliderRec* rec = detail::LiveRecord(colliders, collider.link.key);
    if (!rec) {
        return nullptr;
    }
    if (rec->own) {
        return rec->own;
    }
    const BodyRec* body = detail::LiveRecord(bodies, rec->bodyKey);
    return body ? body->object : nullptr;
}

void PhysicsScene3D::AddCollider(Collider& collider)
{
    // A non-zero key means the collider is already registered, so a second add does nothing and
    // cannot create a duplicate record.
    if (collider.link.key != 0) {
        return;
    }
    const std::uint32_t key = detail::NewRecord(colliders, freeColliders);
    ColliderRec& rec = colliders[key - 1];
    rec.collider = &collider;
    rec.ref = Ref<Collider>(&collider);
    rec.live = true;
    rec.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    rec.dirty = true;
    collider.link.key = key;
    // Built at the next sync: code that adds a collider sets its fields right after.
}

// The order matters: contact pairs end while the record is still live, because DeliverPair finds
// both colliders by key. The simulation object goes next, and the record and the link key last.
void PhysicsScene3D::RemoveCollider(Collider& collider)
{
    const std::uint32_t key = collider.link.key;
    ColliderRec* rec = Rec(key);
    if (!rec) {
        return;
    }
    EndPairsOf(key);
    rec = Rec(key); // hooks may have grown the table
    if (!rec) {
        return;
    }
    if (rec->own) {
        simulation.Destroy(rec->own);
    }
    // A solid collider's shape is baked into the body's compound, so the body has to be rebuilt
    // without it at the next sync.
    if (rec->bodyKey != 0 && rec->bodyKey <= bodies.size()) {
        bodies[rec->bodyKey - 1].dirty = true;
    }
    detail::FreeRecord(colliders, freeColliders, key);
    collider.link.key = 0;
}

void PhysicsScene3D::AddBody(Rigidbody& body)
{
    if (body.link.key != 0) {
        return;
    }
    const std::uint32_t key = detail::NewRecord(bodies, freeBodies);
    BodyRec& rec = bodies[key - 1];
    rec.body = &body;
    rec.ref = Ref<Rigidbody>(&body);
    rec.live = true;
    rec.dirty = true;
    body.link.key = key;
    // Colliders on and under this object now ride on it; built at the next sync.
    attachmentsDirty = true;
}

// Destroys the body's object but leaves its colliders registered. They are detached and marked,
// and the next sync gives them a new body further up the hierarchy or objects of their own.
void PhysicsScene3D::RemoveBody(Rigidbody& body)
{
    const std::uint32_t key = body.link.key;
    if (!detail::LiveRecord(bodies, key)) {
        return;
    }
    BodyRec& rec = bodies[key - 1];
    if (rec.object) {
        simulation.Destroy(rec.object);
    }
    detail::FreeRecord(bodies, freeBodies, key);
    body.link.key = 0;
    attachmentsDirty = true;
    // The freed key goes on the free list and can be handed to another body, so a collider still
    // holding it would silently attach to that one.
    for (std::uint32_t k = 1; k <= colliders.size(); ++k) {
        ColliderRec& c = colliders[k - 1];
        if (c.live && c.bodyKey == key) {
            c.bodyKey = 0;
            c.dirty = true;
        }
    }
}

// Returns false and leaves pose untouched when the transform is not finite, so the caller must
// supply a fallback. The warned flag is both read and set: passing true keeps the call silent.
bool PhysicsScene3D::PoseOf(GameObject& object, const char* who, bool& warned, btTransform& pose) const
{
    const Vector3 p = object.transform().position();
    const Quaternion q = object.transform().rotation();
    if (!Finite(p) || !Finite(q)) {
        if (!warned) {
            Log::Warning(std::string(who) + " on '" + object.name + "': position " + Describe(p) +
                         " is not a number; the physics keeps its last good pose");
            warned = true;
        }
        return false;
    }
    // Normalized because Bullet builds a rotation matrix from the quaternion and expects unit
    // length.
    pose = btTransform(ToBt(Quaternion::Normalize(q)), ToBt(p));
    return true;
}

// Used both when the capsule is built and when it is moved, so the two agree on the centre even
// when the field holds a bad value.
Vector3 PhysicsScene3D::ControllerCentre(const CharacterController& cc)
{
    if (Finite(cc.center)) {
        return cc.center;
    }
    // A NaN centre would carry the capsule, and with it the object, out of the world.
    ColliderRec* r = Rec(cc.link.key);
    if (r && !r->warned) {
        Log::Warning("CharacterController on '" + cc.gameObject().name + "': center " + Describe(cc.center) +
                     " is not a number; used (0, 0, 0)");
        r->warned = true;
    }
    return Vector3();
}

// Turns the recorded shape into a simulation shape, placed relative to the object that will hold
// it: identity for a collider's own object, the collider's pose in body space for a compound. Bad
// sizes are clamped with a warning; false comes back for an unusable mesh, and the caller then
// leaves the shape out.
bool PhysicsScene3D::ShapeFor(const ColliderRec& rec, const btTransform& bodyFromCollider, ShapeDesc3D& out)
{
    const ColliderShape& s = rec.shape;
    Collider& c = *rec.collider;
    // Sizes use the absolute scale so that a mirrored object keeps positive extents: a box of size
    // 1 under scale -2 gets a half extent of 1. Mesh vertices further down use the signed scale
    // and really are mirrored.
    const Vector3 scale(std::fabs(rec.scale.x), std::fabs(rec.scale.y), std::fabs(rec.scale.z));
    const std::string where = c.type().name + " on '" + c.gameObject().name + "'";
    // The flag belongs to the record and is shared with the pose and centre warnings, so the first
    // problem logged for a collider silences the later ones.
    auto warnOnce = [&](const std::string& text) {
        ColliderRec* r = Rec(c.link.key);
        if (r && !r->warned) {
            Log::Warning(where + ": " + text);
            r->warned = true;
        }
    };
    // The isfinite test is needed besides the comparison: NaN already fails v > 0, but infinity
    // would pass.
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };

    out.key = rec.collider->link.key;
    out.local = bodyFromCollider * btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(s.center, scale)));
    if (!Finite(s.center)) {
        warnOnce("center " + Describe(s.center) + " is not a number; used (0, 0, 0)");
        out.local = bodyFromCollider;
    }
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        // Axes are clamped one by one, so a good side keeps its size. Size (2, 0, 1) at scale 1
        // gives half extents (1, 0, 0.5), which become (1, 0.001, 0.5), and the warning reports
        // (2, 0.002, 1).
        Vector3 half = Vector3::Scale(s.size, scale) * 0.5f;
        if (!positive(half.x) || !positive(half.y) || !positive(half.z)) {
            const Vector3 asked = s.size;
            half = Vector3(positive(half.x) ? half.x : MIN_SIZE, positive(half.y) ? half.y : MIN_SIZE,
                           positive(half.z) ? half.z : MIN_SIZE);
            warnOnce("size " + Describe(asked) + " must be positive; clamped to " + Describe(half * 2.0f));
        }
        out.kind = ShapeDesc3D::Kind::Box;
        out.halfExtents = ToBt(half);
        return true;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale (1,
        // 3, 2) becomes 1.5.
        float r = s.radius * std::max({scale.x, scale.y, scale.z});
        if (!positive(r)) {
            warnOnce("radius " + std::to_string(s.radius) + " must be positive; clamped to " + std::to_string(MIN_SIZE));
            r = MIN_SIZE;
        }
        out.kind = ShapeDesc3D::Kind::Sphere;
        out.radius = r;
        return true;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.direction, 0, 2);
        // The radius follows the larger of the two scales across the axis, the height the scale
        // along it. With direction 1, radius 0.5, height 2 and scale (2, 3, 1), across is 2, so
        // the radius is 1 and the height 6.
        const float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                                : std::max(scale.x, scale.y);
        float r = s.radius * across;
        float h = s.height * scale[axis];
        if (!positive(r)) {
            warnOnce("radius " + std::to_string(s.radius) + " must be positive; clamped to " + std::to_string(MIN_SIZE));
            r = MIN_SIZE;
        }
        // Has to come before the max below: std::max returns its first argument when the
        // comparison is false, so a NaN height would pass straight through it.
        if (!std::isfinite(h)) {
            h = 2 * r;
        }
        out.kind = ShapeDesc3D::Kind::Capsule;
        out.radius = r;
        out.height = std::max(h, 2 * r); // shorter than its width it is a sphere
        out.axis = axis;
        return true;
    }
    case ColliderShape::Kind::Mesh: {
        const auto* vertices = s.vertices;
        const auto* triangles = s.triangles;
        const std::size_t count = vertices ? vertices->size() : 0;
        // Indices come in threes, one triple per triangle. Both the indices and the vertices are
        // checked before anything is copied, since Bullet would use an index without checking its
        // range.
        bool valid = vertices && triangles && !triangles->empty() && triangles->size() % 3 == 0;
        if (valid) {
            for (int i : *triangles) {
                if (i < 0 || static_cast<std::size_t>(i) >= count) {
                    valid = false;
                    break;
                }
            }
        }
        if (valid) {
            for (const Vector3& v : *vertices) {
                valid = valid && Finite(v);
            }
        }
        if (!valid) {
            warnOnce("the mesh has no triangles, or an index or vertex out of range; the collider is left out");
            return false;
        }
        out.kind = ShapeDesc3D::Kind::Mesh;
        out.vertices.clear();
        for (const Vector3& v : *vertices) {
            out.vertices.push_back(ToBt(Vector3::Scale(v, rec.scale)));
        }
        out.indices = *triangles;
        // Replaces the offset computed at the top: a mesh is placed by its vertices alone, so the
        // shape's centre plays no part.
        out.local = bodyFromCollider;
        return true;
    }
    }
    return false;
}

// Compares one collider with its record and, on any difference, does one of two things: a solid
// collider on a body marks that body for rebuilding, and any other collider gets its own object
// through BuildOwn. It can run contact hooks, so the caller must not hold record pointers across
// it.
void PhysicsScene3D::RefreshCollider(std::uint32_t key)
{
    ColliderRec* rec = Rec(key);
    if (!rec) {
        return;
    }
    Collider& c = *rec->collider;
    std::uint32_t bodyKey = rec->bodyKey;
    const Transform* parent = c.transform().parent();
    // Searching up the hierarchy for a body is done on these triggers; otherwise the bodyKey from
    // the last sync stands.
    if (attachmentsDirty || rec->dirty || parent != rec->parent) {
        rec->parent = parent;
        bodyKey = 0;
        // A controller never joins a body. It moves through MoveController and keeps its own
        // kinematic object, even below a Rigidbody.
        if (!rec->controller) {
            Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
            // A body that is unregistered, or registered with another world's scene, has no record
            // in this table, and its key would point at an unrelated one.
            if (rb && rb->link.key != 0 && rb->link.scene.get() == this) {
                bodyKey = rb->link.key;
            }
        }
    }
    const ColliderShape shape = c.Shape();
    const Vector3 scale = c.transform().lossyScale();
    const bool trigger = c.isTrigger && !rec->controller;
    const int layer = c.gameObject().layer;
    // A collider under its body's object may move relative to it; on the body's own object it cannot.
    const bool underBody = bodyKey != 0 && !trigger && bodies[bodyKey - 1].body != nullptr &&
                           &bodies[bodyKey - 1].body->gameObject() != &c.gameObject();
    const Transform& t = c.transform();
    // The collider's offset is fixed inside the compound when the body is built, so a changed
    // local pose calls for a rebuild. A trigger or static collider has its own object, which
    // SyncPoses can simply move.
    const bool movedUnderBody = underBody && (!Same(t.localPosition, rec->localPosition) ||
                                              !Same(t.localRotation, rec->localRotation));
    const bool changed = rec->dirty || bodyKey != rec->bodyKey || !(shape == rec->shape) || !(scale == rec->scale) ||
                         trigger != rec->trigger || layer != rec->layer || !(c.material == rec->material) ||
                         movedUnderBody;
    if (!changed) {
        return;
    }
    rec->localPosition = t.localPosition;
    rec->localRotation = t.localRotation;
    // Must be read before the record is overwritten below. It says that the old body's compound
    // still contains this shape, whether the collider now leaves the body, turns into a trigger or
    // just changes size.
    const bool wasSolidOnBody = rec->bodyKey != 0 && !rec->trigger;
    const std::uint32_t oldBody = rec->bodyKey;
    rec->bodyKey = bodyKey;
    rec->shape = shape;
    rec->scale = scale;
    rec->trigger = trigger;
    rec->layer = layer;
    rec->material = c.material;
    rec->dirty = false;
    if (wasSolidOnBody && oldBody <= bodies.size()) {
        bodies[oldBody - 1].dirty = true;
    }
    if (bodyKey != 0 && !trigger) {
        // Part of its body's compound shape.
        bodies[bodyKey - 1].dirty = true;
        // The collider had its own object, for example as a static one before a body was added
        // above it. Its contacts are ended first, and since their hooks may unregister the
        // collider, the record is looked up again before the object is destroyed.
        if (rec->own) {
            EndPairsOf(key);
            rec = Rec(key);
            if (!rec) {
                return;
            }
            simulation.Destroy(rec->own);
            rec->own = nullptr;
        }
        return;
    }
    BuildOwn(key);
}

// Creates or rebuilds the separate object of a collider that is not part of a compound: static
// scenery, a trigger or a character controller.
void PhysicsScene3D::BuildOwn(std::uint32_t key)
{
    ColliderRec* rec = Rec(key);
    if (!rec) {
        return;
    }
    Collider& c = *rec->collider;
    btTransform pose;
    bool poseWarned = rec->warned;
    if (!PoseOf(c.gameObject(), c.type().name.c_str(), poseWarned, pose)) {
        rec->warned = poseWarned;
        // With no usable transform the existing object stays where the simulation has it. A new
        // one starts at the origin until SyncPoses sees a finite pose.
        pose = rec->own ? simulation.Pose(rec->own) : btTransform::getIdentity();
    }
    ObjectDesc3D desc;
    // Static holds just for colliders without a body. A trigger riding on a body and a controller
    // are expected to move, so they are kinematic.
    desc.kind = rec->controller || rec->bodyKey != 0 ? BodyKind::Kinematic : BodyKind::Static;
    desc.trigger = rec->trigger;
    desc.layer = rec->layer;
    // The same number BuildBody gives the body's own object, so a trigger and the body it rides on
    // share a group; 0 when there is no body.
    desc.group = rec->bodyKey;
    desc.pose = pose;
    desc.material.friction = rec->material.dynamicFriction;
    desc.material.bounciness = rec->material.bounciness;
    desc.material.frictionCombine = rec->material.frictionCombine;
    desc.material.bounceCombine = rec->material.bounceCombine;
    ShapeDesc3D shape;
    if (rec->controller) {
        auto& cc = static_cast<CharacterController&>(c);
        const Vector3 s = c.transform().lossyScale();
        shape.kind = ShapeDesc3D::Kind::Capsule;
        shape.radius = std::max(MIN_SIZE, cc.radius * std::max(std::fabs(s.x), std::fabs(s.z)));
        shape.height = std::max(2 * shape.radius, cc.height * std::fabs(s.y));
        shape.key = key;
        shape.local = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(ControllerCentre(cc), s)));
        // Catches infinities. A NaN has already been replaced, because std::max keeps its first
        // argument, the minimum, when a comparison with NaN is false.
        if (!std::isfinite(shape.radius) || !std::isfinite(shape.height)) {
            shape.radius = 0.5f;
            shape.height = 2;
        }
        desc.shapes.push_back(shape);
    } else if (ShapeFor(*rec, btTransform::getIdentity(), shape)) {
        desc.shapes.push_back(std::move(shape));
    }
    rec = Rec(key);
    // No usable shape is left, as after a mesh became invalid. An object from earlier is removed,
    // with its contacts ended first so that exit hooks still run.
    if (desc.shapes.empty()) {
        if (rec->own) {
            EndPairsOf(key);
            rec = Rec(key);
            simulation.Destroy(rec->own);
            rec->own = nullptr;
        }
        return;
    }
    if (rec->own) {
        simulation.Rebuild(rec->own, desc);
    } else {
        rec->own = simulation.Create(desc);
    }
    rec->position = FromBt(pose.getOrigin());
    rec->rotation = FromBt(pose.getRotation());
}

// Builds one compound object from the solid colliders whose records name this body, so
// RefreshCollider must already have settled their bodyKey and shape. A body without usable
// colliders still gets an object and can move.
void PhysicsScene3D::BuildBody(std::uint32_t bodyKey)
{
    BodyRec& b = bodies[bodyKey - 1];
    Rigidbody& rb = *b.body;
    ObjectDesc3D desc;
    desc.kind = rb.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    desc.layer = rb.gameObject().layer;
    desc.group = bodyKey;
    float mass = rb.mass;
    // Written as !(mass > 0) so that NaN is caught too, since a comparison with NaN is false.
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (!b.warned) {
            Log::Warning("Rigidbody on '" + rb.gameObject().name + "': mass " + std::to_string(rb.mass) +
                         " must be positive; clamped to 0.0001");
            b.warned = true;
        }
        mass = 1e-4f;
    }
    desc.mass = mass;
    btTransform pose;
    bool warned = b.warned;
    if (!PoseOf(rb.gameObject(), "Rigidbody", warned, pose)) {
        pose = b.object ? simulation.Pose(b.object) : btTransform::getIdentity();
    }
    b.warned = warned;
    desc.pose = pose;
    // Takes a world pose into body space. With the body at (5, 0, 0) and a collider at (7, 0, 0),
    // neither rotated, the shape's offset is (2, 0, 0).
    const btTransform inverse = pose.inverse();
    bool materialSet = false;
    for (std::uint32_t k = 1; k <= colliders.size(); ++k) {
        ColliderRec& rec = colliders[k - 1];
        if (!rec.live || rec.bodyKey != bodyKey || rec.trigger || rec.controller) {
            continue;
        }
        Collider& c = *rec.collider;
        if (rec.shape.kind == ColliderShape::Kind::Mesh && !rb.isKinematic) {
            if (!rec.warned) {
                Log::Warning("MeshCollider on '" + c.gameObject().name +
                             "': a triangle mesh cannot move under forces; left out of the dynamic body");
                rec.warned = true;
            }
            continue;
        }
        btTransform colliderPose;
        // Starts as true to keep PoseOf silent. A collider without a finite pose is simply placed
        // at the body's own pose.
        bool ignored = true;
        if (!PoseOf(c.gameObject(), "Collider", ignored, colliderPose)) {
            colliderPose = pose;
        }
        ShapeDesc3D shape;
        if (ShapeFor(colliders[k - 1], inverse * colliderPose, shape)) {
            desc.shapes.push_back(std::move(shape));
        }
        // The object takes a single material, so the first collider in key order that gets this
        // far decides it for the whole body.
        if (!materialSet) {
            const PhysicsMaterial& m = colliders[k - 1].material;
            desc.material.friction = m.dynamicFriction;
            desc.material.bounciness = m.bounciness;
            desc.material.frictionCombine = m.frictionCombine;
            desc.material.bounceCombine = m.bounceCombine;
            materialSet = true;
        }
    }
    BodyRec& rec = bodies[bodyKey - 1];
    if (rec.object) {
        simulation.Rebuild(rec.object, desc);
    } else {
        rec.object = simulation.Create(desc);
    }
    // A body starts, or turns dynamic, with the velocity its fields hold (not one derived from
    // kinematic moves).
    DropNaNVelocities(rb);
    // Velocities are pushed for dynamic bodies alone; a kinematic one is placed by poses.
    if (desc.kind == BodyKind::Dynamic) {
        rec.object->Native()->setLinearVelocity(ToBt(rb.velocity));
        rec.object->Native()->setAngularVelocity(ToBt(rb.angularVelocity));
    }
    rec.velocity = rb.velocity;
    rec.angularVelocity = rb.angularVelocity;
    rec.kinematic = rb.isKinematic;
    // Stores the field as set, not the clamped value. A mass of 0 is built as 0.0001 but
    // remembered as 0, so Sync finds no difference and does not rebuild the body on each call.
    rec.mass = rb.mass;
    rec.layer = desc.layer;
    // -1 matches neither 0 nor 1, and the NaN drag below differs from everything, so
    // ApplyBodyInputs is certain to set gravity use and damping again on the rebuilt object.
    rec.useGravity = -1; // a rebuilt body takes the world's defaults again
    rec.constraints = 0xFFFFFFFFu;
    rec.drag = NAN;
    rec.position = FromBt(pose.getOrigin());
    rec.rotation = FromBt(pose.getRotation());
    rec.dirty = false;
}

// Brings the simulation up to date with the components. Colliders go first because refreshing them
// marks the bodies whose compound must change, and the second loop then builds each marked body
// once, however many of its colliders changed.
void PhysicsScene3D::Sync()
{
    // Loops by index and reads the size afresh, because RefreshCollider can run hooks that add
    // colliders and move the table in memory.
    for (std::uint32_t k = 1; k <= colliders.size(); ++k) {
        if (colliders[k - 1].live) {
            RefreshCollider(k);
        }
    }
    // Cleared after the whole pass, since each collider reads it to decide whether to look for its
    // body again.
    attachmentsDirty = false;
    for (std::uint32_t k = 1; k <= bodies.size(); ++k) {
        BodyRec& b = bodies[k - 1];
        if (!b.live) {
            continue;
        }
        Rigidbody& rb = *b.body;
        if (b.dirty || rb.isKinematic != b.kinematic || rb.mass != b.mass || rb.gameObject().layer != b.layer) {
            BuildBody(k);
        }
    }
    SyncPoses();
}

// Pushes poses that differ from the ones last exchanged with the simulation. WriteBack stores what
// it wrote to a body's transform, so a simulated move is not mistaken for one made by game code.
// Triggers riding on a body follow it here, at the first sync after the step.
void PhysicsScene3D::SyncPoses()
{
    for (BodyRec& b : bodies) {
        if (!b.live || !b.object) {
            continue;
        }
        GameObject& o = b.body->gameObject();
        const Vector3 p = o.transform().position();
        const Quaternion q = o.transform().rotation();
        if (Same(p, b.position) && Same(q, b.rotation)) {
            continue;
        }
        btTransform pose;
        // The stored pose is left alone on failure, so the object is tried again at each sync
        // until its transform is finite.
        if (!PoseOf(o, "Rigidbody", b.warned, pose)) {
            continue;
        }
        simulation.SetPose(b.object, pose);
        b.position = p;
        b.rotation = q;
    }
    for (ColliderRec& rec : colliders) {
        if (!rec.live || !rec.own) {
            continue;
        }
        GameObject& o = rec.collider->gameObject();
        const Vector3 p = o.transform().position();
        const Quaternion q = o.transform().rotation();
        if (Same(p, rec.position) && Same(q, rec.rotation)) {
            continue;
        }
        btTransform pose;
        if (!PoseOf(o, rec.collider->type().name.c_str(), rec.warned, pose)) {
            continue;
        }
        simulation.SetPose(rec.own, pose);
        rec.position = p;
        rec.rotation = q;
    }
}

// Pushes what game code changed on a body since the last step. Fields are compared with the
// record's copies, so a value nobody touched does not overwrite what the simulation computed.
// Needs a built object, so Sync has to run first.
void PhysicsScene3D::ApplyBodyInputs(BodyRec& b)
{
    Rigidbody& rb = *b.body;
    btRigidBody* body = b.object->Native();
    // The lower bound keeps 1 / dt finite in the damping formula.
    const float dt = std::max(world.time.fixedDeltaTime, 1e-4f);

    // Damping as a per-second rate: each step keeps 1 / (1 + rate * dt) of the speed.
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dragStep) {
        auto damping = [dt](float rate) {
            if (!(rate > 0) || !std::isfinite(rate)) {
                return 0.0f;
            }
            // Bullet multiplies velocity by pow(1 - damping, dt), so the wanted factor is raised
            // to 1 / dt to cancel that. With drag 1 and dt 0.02, keep is 1 / 1.02 = 0.9804,
            // damping is 1 - 0.9804^50 = 0.628, and one step multiplies by 0.372^0.02 = 0.9804
            // again. The result depends on dt, which is why a changed step recomputes it.
            const float keep = 1.0f / (1.0f + rate * dt);
            return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
        };
        body->setDamping(damping(rb.drag), damping(rb.angularDrag));
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.dragStep = dt;
    }
    if (static_cast<int>(rb.useGravity) != b.useGravity) {
        simulation.SetGravityUse(b.object, rb.useGravity);
        b.useGravity = rb.useGravity;
    }
    const RigidbodyConstraints c = rb.constraints;
    if (static_cast<std::uint32_t>(c) != b.constraints) {
        // A factor of 0 locks an axis and 1 leaves it free: FreezePositionY alone gives (1, 0, 1),
        // which turns a velocity of (3, 4, 5) into (3, 0, 5).
        body->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                        HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                        HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        body->setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                         HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                         HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        b.constraints = static_cast<std::uint32_t>(c);
    }
    // A frozen axis holds still whatever velocity was set on it.
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());

    // The field differs from the copy taken at the last build or write-back, so game code has set
    // it. The body is woken as well, because Bullet does not move a sleeping one.
    if (!(rb.velocity == b.velocity)) {
        if (Finite(rb.velocity)) {
            body->setLinearVelocity(ToBt(rb.velocity) * body->getLinearFactor());
            body->activate(true);
        } else {
            Log::Warning("Rigidbody on '" + rb.gameObject().name + "': velocity " + Describe(rb.velocity) +
                         " is not a number; ignored");
            // Falls back to the last known velocity, which also makes field and copy equal again,
            // so the warning is not repeated.
            rb.velocity = b.velocity;
        }
    }
    if (!(rb.angularVelocity == b.angularVelocity)) {
        if (Finite(rb.angularVelocity)) {
            body->setAngularVelocity(ToBt(rb.angularVelocity) * body->getAngularFactor());
            body->activate(true);
        } else {
            Log::Warning("Rigidbody on '" + rb.gameObject().name + "': angular velocity " +
                         Describe(rb.angularVelocity) + " is not a number; ignored");
            rb.angularVelocity = b.angularVelocity;
        }
    }

    Rigidbody::Pending& p = rb.pending;
    if (p.movePosition || p.moveRotation) {
        // Starts from the body's current pose, so a request that gives just a position keeps the
        // rotation, and the other way round.
        btTransform pose = body->getWorldTransform();
        if (p.movePosition) {
            pose.setOrigin(ToBt(*p.movePosition));
        }
        if (p.moveRotation) {
            pose.setRotation(ToBt(Quaternion::Normalize(*p.moveRotation)));
        }
        simulation.SetPose(b.object, pose, !rb.isKinematic);
    }
    // Forces have no effect on a kinematic body. Those queued on one are still thrown away by the
    // reset below and do not build up until it turns dynamic.
    if (!rb.isKinematic) {
        // Points are in world space, while Bullet wants an offset from the centre of mass: a point
        // (1, 2, 0) with the centre at (1, 0, 0) gives (0, 2, 0).
        const btVector3 com = body->getCenterOfMassPosition();
        if (!(p.force == Vector3())) {
            body->applyCentralForce(ToBt(p.force));
        }
        if (!(p.impulse == Vector3())) {
            body->applyCentralImpulse(ToBt(p.impulse));
        }
        if (!(p.torque == Vector3())) {
            body->applyTorque(ToBt(p.torque));
        }
        if (!(p.angularImpulse == Vector3())) {
            body->applyTorqueImpulse(ToBt(p.angularImpulse));
        }
        for (const auto& [force, point] : p.pointForces) {
            body->applyForce(ToBt(force), ToBt(point) - com);
        }
        for (const auto& [impulse, point] : p.pointImpulses) {
            body->applyImpulse(ToBt(impulse), ToBt(point) - com);
        }
        // A sleeping body ignores forces until it is activated, so anything queued wakes it.
        if (p.wake || !(p.force == Vector3()) || !(p.impulse == Vector3()) || !p.pointForces.empty() ||
            !p.pointImpulses.empty() || !(p.torque == Vector3()) || !(p.angularImpulse == Vector3())) {
            body->activate(true);
        }
    }
    // Read before the reset, which clears every request, and put back after it: WriteBack needs to
    // know that this step carried out a requested move.
    const bool moved = p.movePosition || p.moveRotation;
    p = Rigidbody::Pending{};
    p.moved = moved;
}

// Copies simulated poses and velocities to the components after a step, and keeps the same values
// in the records as the baseline for the next SyncPoses and ApplyBodyInputs.
void PhysicsScene3D::WriteBack()
{
    for (BodyRec& b : bodies) {
        if (!b.live || !b.object) {
            continue;
        }
        Rigidbody* rb = b.ref.Get();
        if (!rb) {
            continue;
        }
        btRigidBody* body = b.object->Native();
        const bool followMove = rb->pending.moved;
        rb->pending.moved = false;
        // The transform is the source for a kinematic body, so it is not overwritten. The
        // exception is a step that carried out a requested move, whose new pose the transform has
        // yet to receive.
        if (rb->isKinematic && !followMove) {
            b.velocity = rb->velocity;
            continue;
        }
        if (!rb->isKinematic && !body->isActive() && !followMove) {
            continue; // asleep: nothing moved
        }
        const btTransform& pose = body->getWorldTransform();
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        if (!Finite(p) || !Finite(q) || !Finite(FromBt(body->getLinearVelocity()))) {
            // Never let a numeric blow-up reach the transforms: back to the last good pose, at rest.
            Log::Error("Rigidbody on '" + rb->gameObject().name +
                       "': the simulation lost the body's pose; put back at its last good pose, at rest");
            // The record's pose passed the finite check when it was stored, so it is a valid place
            // to return to. Field and copy are zeroed together, or the next step would take the
            // difference for a velocity set by game code.
            simulation.SetPose(b.object, btTransform(ToBt(b.rotation), ToBt(b.position)));
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            rb->velocity = Vector3();
            rb->angularVelocity = Vector3();
            b.velocity = Vector3();
            b.angularVelocity = Vector3();
            continue;
        }
        rb->transform().SetPositionAndRotation(p, q);
        // Read back what the transform holds, so rounding in it is not taken for a move.
        b.position = rb->transform().position();
        b.rotation = rb->transform().rotation();
        // A kinematic body keeps the velocity its fields hold; the simulation's value is read back
        // for dynamic ones alone.
        if (!rb->isKinematic) {
            rb->velocity = FromBt(body->getLinearVelocity());
            rb->angularVelocity = FromBt(body->getAngularVelocity());
        }
        b.velocity = rb->velocity;
        b.angularVelocity = rb->angularVelocity;
    }
}

// Inputs need the objects that Sync builds. Contacts come last, so hooks see transforms that
// already match the step, and the loops over the body table are finished before game code can
// change it.
void PhysicsScene3D::FixedStep(float dt)
{
    Sync();
    for (BodyRec& b : bodies) {
        if (b.live && b.object && b.ref) {
            ApplyBodyInputs(b);
        }
    }
    simulation.Step(dt);
    WriteBack();
    DeliverContacts();
}

void PhysicsScene3D::DeliverContacts()
{
    // The callback tells the pair tracker whether a collider key still has a live record.
    for (const PairEvent& e : pairs.Step(simulation.Contacts(), [this](std::uint32_t key) { return Rec(key) != nullptr; })) {
        DeliverPair(e);
    }
}

// Delivers the final events of a collider's pairs at once. Call it while the record is still live,
// and look records up again afterwards, because the hooks may have removed this very collider.
void PhysicsScene3D::EndPairsOf(std::uint32_t key)
{
    for (const PairEvent& e : pairs.End(key)) {
        DeliverPair(e);
    }
}

// Reports one event to both colliders, each seeing the other as the partner. The hooks are offered
// to the collider's own object and, if it rides on a body, to the body's object as well.
void PhysicsScene3D::DeliverPair(const PairEvent& e)
{
    static constexpr detail::PhaseHooks<Collider&> TRIGGER_HOOKS{
        &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
    static constexpr detail::PhaseHooks<const Collision&> COLLISION_HOOKS{
        &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    auto colliderOf = [this](std::uint32_t key) { return ColliderOf(key); };
    detail::ForEachSide(pairs, e, colliderOf, [&](Collider& self, Collider& other, int side) {
        Rigidbody* selfBody = BodyOf(self);
        GameObject* second = selfBody ? &selfBody->gameObject() : nullptr;
        if (e.trigger) {
            detail::NotifyTrigger(self.gameObject(), second, e.phase, other, TRIGGER_HOOKS);
            return;
        }
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = BodyOf(other);
        collision.gameObject = &other.gameObject();
        collision.transform = &other.transform();
        if (e.data) {
            // Contact data is stored as seen from side 0, so side 1 gets it negated: a normal of
            // (0, 1, 0) reaches the other collider as (0, -1, 0).
            const btVector3 relative = side == 0 ? e.data->relativeVelocity : -e.data->relativeVelocity;
            collision.relativeVelocity = FromBt(relative);
            for (const ContactPoint3D& p : e.data->points) {
                ContactPoint cp;
                cp.point = FromBt(p.point);
                cp.normal = FromBt(side == 0 ? p.normal : -p.normal);
                cp.separation = p.separation;
                cp.thisCollider = &self;
                cp.otherCollider = &other;
                collision.contacts.push_back(cp);
            }
            // The stored impulse is a plain amount, given a direction by the first contact's
            // normal: 5 along (0, 1, 0) becomes (0, 5, 0). Without contact points it keeps its
            // default.
            if (!collision.contacts.empty()) {
                collision.impulse = collision.contacts.front().normal * e.data->impulse;
            }
        }
        detail::NotifyCollision(self.gameObject(), second, e.phase, collision, COLLISION_HOOKS);
    });
}

// Moves a controller at once, outside the fixed step: sweeps its capsule through the simulation,
// applies the distance achieved to the transform, then calls the hit handlers. Returns None for a
// controller that is unregistered or has no object.
CollisionFlags PhysicsScene3D::MoveController(CharacterController& cc, Vector3 motion)
{
    const std::uint32_t key = cc.link.key;
    if (!Rec(key)) {
        return CollisionFlags::None;
    }
    if (!Finite(motion)) {
        Log::Warning("CharacterController on '" + cc.gameObject().name + "': motion " + Describe(motion) +
                     " is not a number; not moved");
        return cc.flags;
    }
    // Objects moved or added since the last step must be in place before the sweep. Syncing can
    // run hooks, so the controller's record is looked up after it.
    Sync();
    ColliderRec* rec = Rec(key);
    if (!rec || !rec->own) {
        return CollisionFlags::None;
    }
    Transform& t = cc.transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 start = t.position();
    const Vector3 centre = t.TransformPoint(ControllerCentre(cc));
    const float dt = world.time.deltaTime;
    // A move that is too short leaves position and flags as they were. With a minimum of 0 or less
    // nothing is skipped, not even a zero motion, since 0 < 0 is false.
    if (motion.magnitude() < std::max(0.0f, cc.minMoveDistance)) {
        cc.lastVelocity = Vector3();
        return cc.flags;
    }
    CapsuleMove3D capsule;
    // Same formulas as in BuildOwn, so the capsule that is swept has the size of the object
    // standing in the simulation.
    capsule.radius = std::max(MIN_SIZE, cc.radius * std::max(std::fabs(scale.x), std::fabs(scale.z)));
    capsule.height = std::max(2 * capsule.radius, cc.height * std::fabs(scale.y));
    capsule.skin = std::max(cc.skinWidth, 1e-3f);
    capsule.slopeLimitDegrees = std::clamp(cc.slopeLimit, 0.0f, 90.0f);
    capsule.stepOffset = std::clamp(cc.stepOffset, 0.0f, capsule.height);
    capsule.wasGrounded = cc.grounded;
    const CapsuleMoveResult3D result =
        simulation.MoveCapsule(ToBt(centre), ToBt(motion), capsule, rec->layer, rec->own);
    // The sweep works on the capsule's centre, the transform on the object's origin, so the
    // difference is carried over: a centre going from (0, 1, 0) to (2, 1, 0) moves the object by
    // (2, 0, 0).
    const Vector3 moved = FromBt(result.position) - centre;
    t.SetPosition(start + moved);
    rec = Rec(key);
    // Record and object are updated right here, so a further move or query in the same frame meets
    // the controller at its new place, and SyncPoses finds its position unchanged.
    rec->position = t.position();
    simulation.SetPose(rec->own, btTransform(ToBt(rec->rotation), ToBt(rec->position)));
    cc.flags = result.flags;
    cc.grounded = Any(result.flags & CollisionFlags::Below);
    // A paused world can have a delta time of 0, and the velocity is then zero instead of a
    // division by zero.
    cc.lastVelocity = dt > 0 ? moved / dt : Vector3();

    // Each surface once per move, in the order the move met them.
    std::vector<ControllerColliderHit> hits;
    // Several contacts can belong to one collider; the first one met is kept. The list is
    // completed before any handler runs, because handlers can change the scene that the keys are
    // resolved against.
    std::vector<Collider*> seen;
    for (const CapsuleHit3D& h : result.hits) {
        Collider* other = ColliderOf(h.key);
        if (!other || std::find(seen.begin(), seen.end(), other) != seen.end()) {
            continue;
        }
        seen.push_back(other);
        ControllerColliderHit hit;
        hit.controller = &cc;
        hit.collider = other;
        hit.rigidbody = BodyOf(*other);
        hit.gameObject = &other->gameObject();
        hit.transform = &other->transform();
        hit.point = FromBt(h.point);
        hit.normal = FromBt(h.normal);
        hit.moveDirection = FromBt(h.moveDirection);
        hit.moveLength = h.moveLength;
        hits.push_back(hit);
    }
    // Copied before the handlers run: one of them may destroy the controller, after which cc must
    // not be read. The Ref below turns empty in that case and ends the loop.
    const CollisionFlags flags = cc.flags;
    Ref<CharacterController> self(&cc);
    for (const ControllerColliderHit& hit : hits) {
        if (!self) {
            break;
        }
        detail::NotifyComponents(cc.gameObject(), nullptr, [&](Component& c) {
            if (auto* handler = dynamic_cast<ControllerColliderHitHandler*>(&c)) {
                handler->OnControllerColliderHit(hit);
            }
        });
    }
    return flags;
}

RaycastHit PhysicsScene3D::ToHit(const RayHit3D& h) const
{
    RaycastHit hit;
    hit.point = FromBt(h.point);
    hit.normal = FromBt(h.normal);
    hit.distance = h.distance;
    hit.collider = ColliderOf(h.key);
    // A key without a live collider still yields point, normal and distance, so callers have to
    // check collider before using it.
    if (hit.collider) {
        hit.rigidbody = BodyOf(*hit.collider);
        hit.transform = &hit.collider->transform();
    }
    return hit;
}

QueryFilter3D PhysicsScene3D::Filter(std::int32_t layerMask, bool includeTriggers) const
{
    QueryFilter3D f;
    // The cast keeps the bit pattern: a mask of -1 becomes 0xFFFFFFFF, which has the bit of every
    // layer set.
    f.layerMask = static_cast<std::uint32_t>(layerMask);
    f.includeTriggers = includeTriggers;
    return f;
}

} // namespace engine
