/*
 * Wraps a Box2D world so that callers deal in objects, shape keys and layers instead of bodies and
 * fixtures. Each body's user data points at its PhysicsObject2D and each fixture's at its Shape
 * record; contacts and queries find their way back through these pointers, so records must keep
 * their address and outlive the Box2D side. Step runs the solver, then rebuilds the contact list
 * in two passes: solid contacts from Box2D, trigger overlaps from a search of its own. Queries
 * read the same fixtures and share one filter, Accepts.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

using ShapeInfo = PhysicsObject2D::Shape;

// Null for the ground body as well, which is created without user data; callers use that to skip
// it.
PhysicsObject2D* OwnerOf(const b2Body* body)
{
    return body ? reinterpret_cast<PhysicsObject2D*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

const ShapeInfo* InfoOf(const b2Fixture* fixture)
{
    return reinterpret_cast<const ShapeInfo*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

b2BodyType NativeKind(BodyKind kind)
{
    switch (kind) {
    case BodyKind::Static: return b2_staticBody;
    case BodyKind::Kinematic: return b2_kinematicBody;
    case BodyKind::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the enumerators, which is treated as static.
    return b2_staticBody;
}

} // namespace

bool PhysicsObject2D::HasShape(std::uint32_t key) const
{
    return std::any_of(shapes.begin(), shapes.end(), [key](const auto& s) { return s->key == key; });
}

// Box2D calls this while it steps: ShouldCollide decides which fixture pairs may form contacts,
// and PreSolve notes how fast the bodies approach each other before the solver changes their
// velocities.
class PhysicsWorld2D::Listener : public b2ContactFilter, public b2ContactListener {
public:
    explicit Listener(const CollisionMatrix& m) : matrix(m) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        // Triggers are found by our own overlap pass; the solver never needs them.
        if (a->IsSensor() || b->IsSensor()) {
            return false;
        }
        const auto* sa = InfoOf(a);
        const auto* sb = InfoOf(b);
        // A fixture without a record has no layer to look up, so it collides with everything
        // solid.
        return !sa || !sb || matrix.Collides(sa->layer, sb->layer);
    }

    void PreSolve(b2Contact* contact, const b2Manifold*) override
    {
        const b2Body* a = contact->GetFixtureA()->GetBody();
        const b2Body* b = contact->GetFixtureB()->GetBody();
        // Velocity of Box2D's B relative to its A. CollectContacts flips the sign if it reorders
        // the pair.
        approach[contact] = b->GetLinearVelocity() - a->GetLinearVelocity();
    }

    const CollisionMatrix& matrix;
    // Keyed by contact address, which Box2D may reuse once a contact is destroyed, so entries are
    // good for one step only.
    std::unordered_map<const b2Contact*, b2Vec2> approach;
};

PhysicsWorld2D::PhysicsWorld2D()
    : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener(std::make_unique<Listener>(matrix))
{
    world->SetContactFilter(listener.get());
    world->SetContactListener(listener.get());
    b2BodyDef def;
    // A static body at the origin without rotation, so its local coordinates equal world
    // coordinates. CreateSpring relies on that for anchors in the world.
    ground = world->CreateBody(&def);
}

PhysicsWorld2D::~PhysicsWorld2D()
{
    // The world frees bodies, fixtures and joints; our records go with it.
    world.reset();
}

// The returned pointer is owned by this world and stays valid until Destroy, since the vector
// holds unique_ptrs and may grow without moving the objects. The requested mass is only stored
// here; it reaches the body through ApplyMass when a shape is added.
PhysicsObject2D* PhysicsWorld2D::Create(const ObjectDesc2D& desc)
{
    auto owned = std::make_unique<PhysicsObject2D>();
    PhysicsObject2D* o = owned.get();
    b2BodyDef def;
    def.type = NativeKind(desc.kind);
    def.position = desc.position;
    def.angle = desc.angleRadians;
    def.linearDamping = std::max(0.0f, desc.linearDamping);
    def.angularDamping = std::max(0.0f, desc.angularDamping);
    def.gravityScale = desc.gravityScale;
    def.fixedRotation = desc.fixedRotation;
    def.bullet = desc.continuous;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(o);
    o->body = world->CreateBody(&def);
    o->kind = desc.kind;
    o->mass = desc.mass;
    // Serials are handed out in rising order and not reused, so they give a lasting creation
    // order, which the position in objects does not.
    o->serial = nextSerial++;
    o->index = objects.size();
    objects.push_back(std::move(owned));
    return o;
}

// Frees the object in constant time apart from the contact clean-up, by moving the last object
// into its slot. The caller's pointer is dead afterwards. Null is accepted.
void PhysicsWorld2D::Destroy(PhysicsObject2D* o)
{
    if (!o) {
        return;
    }
    // Goes first, while the Shape records its fixtures point at still exist.
    world->DestroyBody(o->body);
    // The last step's contacts hold raw pointers, so pairs naming this object must go before it is
    // freed.
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [o](const ContactPair2D& c) { return c.a == o || c.b == o; }),
                   contacts.end());
    const std::size_t index = o->index;
    // With four objects and index 1 destroyed, the object from slot 3 moves to slot 1 and must
    // learn its new index, or its own Destroy would remove the wrong entry. The last object needs
    // no swap.
    if (index != objects.size() - 1) {
        std::swap(objects[index], objects.back());
        objects[index]->index = index;
    }
    objects.pop_back();
}

// Builds the fixture and its record together, then recomputes the mass, because every new fixture
// changes the body's mass data.
void PhysicsWorld2D::AddShape(PhysicsObject2D* o, const ShapeDesc2D& s)
{
    auto shape = std::make_unique<PhysicsObject2D::Shape>();
    shape->key = s.key;
    shape->layer = s.layer;
    shape->trigger = s.trigger;
    shape->depth = s.depth;
    shape->material = s.material;
    // Locals are enough here: CreateFixture copies the shape it is given.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (s.kind == ShapeDesc2D::Kind::Box) {
        // Sizes are kept at or above Box2D's slop, so a zero or negative size still gives a valid
        // shape.
        box.SetAsBox(std::max(s.halfSize.x, b2_linearSlop), std::max(s.halfSize.y, b2_linearSlop), s.offset,
                     s.angleRadians);
        def.shape = &box;
    } else {
        circle.m_radius = std::max(s.radius, b2_linearSlop);
        circle.m_p = s.offset;
        def.shape = &circle;
    }
    def.isSensor = s.trigger;
    // A small positive floor keeps the shape's mass above zero, which ApplyMass needs in order to
    // scale a real mass distribution.
    def.density = std::max(s.density, 1e-4f);
    def.friction = std::max(0.0f, s.material.friction);
    def.restitution = std::max(0.0f, s.material.bounciness);
    // The address stays valid when the record moves into the vector below, as only the unique_ptr
    // moves.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(shape.get());
    shape->fixture = o->body->CreateFixture(&def);
    o->shapes.push_back(std::move(shape));
    ApplyMass(o);
}

// An unknown key changes nothing. The fixture is destroyed before the record its user data points
// at, and contacts that mention the key are dropped so that they don't name a shape that is gone.
void PhysicsWorld2D::RemoveShape(PhysicsObject2D* o, std::uint32_t key)
{
    auto it = std::find_if(o->shapes.begin(), o->shapes.end(), [key](const auto& s) { return s->key == key; });
    if (it == o->shapes.end()) {
        return;
    }
    o->body->DestroyFixture((*it)->fixture);
    o->shapes.erase(it);
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [key](const ContactPair2D& c) { return c.keyA == key || c.keyB == key; }),
                   contacts.end());
    ApplyMass(o);
}

void PhysicsWorld2D::SetShapeLayer(PhysicsObject2D* o, std::uint32_t key, int layer)
{
    for (auto& s : o->shapes) {
        if (s->key == key && s->layer != layer) {
            s->layer = layer;
            // Box2D filters a pair when its contact is formed, so existing contacts must be
            // flagged to pass through ShouldCollide again; skipping unchanged layers saves that
            // work.
            s->fixture->Refilter();
        }
    }
}

void PhysicsWorld2D::SetShapeDepth(PhysicsObject2D* o, std::uint32_t key, float depth)
{
    for (auto& s : o->shapes) {
        if (s->key == key) {
            s->depth = depth;
        }
    }
}

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    matrix.Ignore(layerA, layerB, ignore);
    // The matrix is consulted only when contacts are filtered, so every fixture is flagged to have
    // its existing contacts judged by the new rule in the next step.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            f->Refilter();
        }
    }
}

void PhysicsWorld2D::SetKind(PhysicsObject2D* o, BodyKind kind)
{
    if (o->kind == kind) {
        return;
    }
    // Must be set before ApplyMass, which reads it. ApplyMass has to follow SetType, because
    // SetType resets the mass to the one from the shapes' density.
    o->kind = kind;
    o->body->SetType(NativeKind(kind));
    ApplyMass(o);
    o->body->SetAwake(true);
}

void PhysicsWorld2D::SetMass(PhysicsObject2D* o, float mass)
{
    o->mass = mass;
    ApplyMass(o);
}

// Starts from the mass that the fixtures' densities give, then scales it to the requested one.
// Stops at the density mass if the body isn't dynamic or the request is zero, negative or NaN.
void PhysicsWorld2D::ApplyMass(PhysicsObject2D* o)
{
    o->body->ResetMassData();
    if (o->kind != BodyKind::Dynamic || !(o->mass > 0)) {
        return;
    }
    b2MassData data;
    o->body->GetMassData(&data);
    if (data.mass > 0) {
        // Keep the shapes' distribution, scaled to the mass asked for.
        const float scale = o->mass / data.mass;
        // Box2D states inertia about the body's origin. Only the part about the centre of mass
        // scales with mass, so the offset term is taken off first and added back for the new mass.
        // Mass 2, centre 1 away and I = 3 leave 1 about the centre; asking for mass 4 gives 1 * 2
        // + 4 * 1 = 6.
        const float centreTerm = data.mass * b2Dot(data.center, data.center);
        data.I = (data.I - centreTerm) * scale + o->mass * b2Dot(data.center, data.center);
        data.mass = o->mass;
    } else {
        data.mass = o->mass;
        data.I = 0;
    }
    o->body->SetMassData(&data);
}

void PhysicsWorld2D::SetPose(PhysicsObject2D* o, b2Vec2 position, float angleRadians)
{
    o->body->SetTransform(position, angleRadians);
    // SetTransform doesn't wake a sleeping body, which would otherwise hang at its new place
    // without falling.
    o->body->SetAwake(true);
}

// Returns null without a first object, or when both ends are the same body, which Box2D doesn't
// allow for a joint. The joint belongs to the Box2D world and is freed along with either body,
// after which the pointer must not be used.
b2Joint* PhysicsWorld2D::CreateSpring(const SpringDesc2D& d)
{
    if (!d.a) {
        return nullptr;
    }
    b2Body* a = d.a->body;
    b2Body* b = d.b ? d.b->body : ground;
    if (a == b) {
        return nullptr;
    }
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = d.anchorA;
    def.localAnchorB = d.anchorB;
    def.length = std::max(d.distance, b2_linearSlop);
    def.minLength = 0;
    def.maxLength = 1e5f; // far enough to be no stop; an infinite one turns the solver to NaN
    def.collideConnected = d.collideConnected;
    if (d.frequencyHertz > 0) {
        // Stiffness and damping are worked out from the two bodies' masses at this moment, so a
        // later SetMass changes how the spring swings.
        b2LinearStiffness(def.stiffness, def.damping, d.frequencyHertz, std::max(0.0f, d.dampingRatio), a, b);
    } else {
        // No frequency: a rigid rod at the rest length.
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    return world->CreateJoint(&def);
}

void PhysicsWorld2D::DestroyJoint(b2Joint* joint)
{
    if (joint) {
        world->DestroyJoint(joint);
    }
}

// A zero, negative, NaN or infinite dt leaves everything as it was, including the contacts of the
// previous step.
void PhysicsWorld2D::Step(float dt)
{
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    // Cleared before the step, since PreSolve fills it during the step and CollectContacts reads
    // it afterwards.
    listener->approach.clear();
    world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    contacts.clear();
    CollectContacts();
    CollectTriggers();
}

void PhysicsWorld2D::CollectContacts()
{
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so pairs that don't really
        // touch are dropped here.
        if (!c->IsTouching() || !c->IsEnabled()) {
            continue;
        }
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        PhysicsObject2D* oa = OwnerOf(fa->GetBody());
        PhysicsObject2D* ob = OwnerOf(fb->GetBody());
        if (!oa || !ob) {
            continue;
        }
        // The older object becomes a, whatever order Box2D chose, so a pair looks the same from
        // step to step. If Box2D's A has serial 5 and its B serial 2, they swap, and keys,
        // velocity and normal have to follow.
        const bool swap = oa->serial > ob->serial;
        ContactPair2D pair;
        pair.a = swap ? ob : oa;
        pair.b = swap ? oa : ob;
        pair.keyA = InfoOf(swap ? fb : fa)->key;
        pair.keyB = InfoOf(swap ? fa : fb)->key;
        auto approach = listener->approach.find(c);
        // PreSolve isn't called for a contact whose bodies are both asleep; the current velocities
        // stand in then.
        const b2Vec2 relative = approach != listener->approach.end()
                                    ? approach->second
                                    : fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
        pair.relativeVelocity = swap ? -relative : relative;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            ContactPointSim2D p;
            p.point = manifold.points[i];
            // Box2D's normal runs from its A to its B; ours from B to A.
            p.normal = swap ? manifold.normal : -manifold.normal;
            p.separation = manifold.separations[i];
            pair.points.push_back(p);
        }
        contacts.push_back(std::move(pair));
    }
}

// Pairs each trigger with the shapes of other objects that overlap it: the broad phase offers
// candidates by bounding box, then an exact shape test decides. These pairs carry no contact
// points.
void PhysicsWorld2D::CollectTriggers()
{
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override
        {
            found.push_back(fixture);
            return true;
        }
        std::vector<b2Fixture*> found;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
    for (const auto& owned : objects) {
        PhysicsObject2D* o = owned.get();
        for (const auto& s : o->shapes) {
            if (!s->trigger) {
                continue;
            }
            const b2Fixture* sensor = s->fixture;
            Query query;
            world->QueryAABB(&query, sensor->GetAABB(0));
            for (b2Fixture* other : query.found) {
                PhysicsObject2D* oo = OwnerOf(other->GetBody());
                if (!oo || oo == o) {
                    continue;
                }
                const auto* info = InfoOf(other);
                // Two static objects don't count as meeting, even if their shapes overlap.
                if (o->kind == BodyKind::Static && oo->kind == BodyKind::Static) {
                    continue;
                }
                if (!matrix.Collides(s->layer, info->layer)) {
                    continue;
                }
                // Child index 0 is enough, because boxes and circles are single-child shapes.
                if (!b2TestOverlap(sensor->GetShape(), 0, other->GetShape(), 0, o->body->GetTransform(),
                                   oo->body->GetTransform())) {
                    continue;
                }
                const bool swap = o->serial > oo->serial;
                const std::uint32_t keyA = swap ? info->key : s->key;
                const std::uint32_t keyB = swap ? s->key : info->key;
                // A solid shape is never the starting point of this walk, so only pairs of two
                // triggers can turn up twice. Ordering the keys by serial makes both visits
                // produce the same entry.
                if (other->IsSensor()) {
                    // Two triggers meet once, from whichever side the walk reaches first.
                    if (std::find(seen.begin(), seen.end(), std::make_pair(keyA, keyB)) != seen.end()) {
                        continue;
                    }
                    seen.emplace_back(keyA, keyB);
                }
                ContactPair2D pair;
                pair.a = swap ? oo : o;
                pair.b = swap ? o : oo;
                pair.keyA = keyA;
                pair.keyB = keyB;
                pair.trigger = true;
                pair.relativeVelocity = pair.b->body->GetLinearVelocity() - pair.a->body->GetLinearVelocity();
                contacts.push_back(std::move(pair));
            }
        }
    }
}

// The common filter of the queries: rejects fixtures without an owner or record, then triggers if
// they aren't wanted, then layers outside the mask.
bool PhysicsWorld2D::Accepts(const b2Fixture* fixture, const QueryFilter2D& filter) const
{
    const auto* info = InfoOf(fixture);
    if (!info || !OwnerOf(fixture->GetBody())) {
        return false;
    }
    if (!filter.includeTriggers && fixture->IsSensor()) {
        return false;
    }
    return InMask(filter.layerMask, info->layer);
}

std::vector<Hit2D> PhysicsWorld2D::OverlapPointAll(b2Vec2 point, const QueryFilter2D& filter) const
{
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override
        {
            found.push_back(fixture);
            return true;
        }
        std::vector<b2Fixture*> found;
    };
    std::vector<Hit2D> hits;
    // A NaN or infinite point gives an empty result before it can reach Box2D's tree.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return hits;
    }
    Query query;
    b2AABB box;
    // A tiny box around the point is enough to collect candidates; TestPoint below makes the exact
    // decision.
    box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
    world->QueryAABB(&query, box);
    for (b2Fixture* f : query.found) {
        if (!Accepts(f, filter) || !f->TestPoint(point)) {
            continue;
        }
        Hit2D hit;
        hit.object = OwnerOf(f->GetBody());
        hit.key = InfoOf(f)->key;
        hit.point = point;
        hit.depth = InfoOf(f)->depth;
        hits.push_back(hit);
    }
    // Nearest the camera first; among equals the older object, so the answer is stable.
    std::sort(hits.begin(), hits.end(), [](const Hit2D& x, const Hit2D& y) {
        if (x.depth != y.depth) {
            return x.depth < y.depth;
        }
        if (x.object->serial != y.object->serial) {
            return x.object->serial < y.object->serial;
        }
        return x.key < y.key;
    });
    return hits;
}

// Direction need not be unit length, and distances come back in world units. A zero direction, a
// range that isn't positive, or NaN in either finds nothing. hit may be null and is written only
// on success.
bool PhysicsWorld2D::Raycast(b2Vec2 origin, b2Vec2 direction, float maxDistance, const QueryFilter2D& filter,
                             Hit2D* hit) const
{
    const float length = direction.Length();
    if (!(length > 1e-6f) || !(maxDistance > 0) || !origin.IsValid()) {
        return false;
    }
    const b2Vec2 dir = (1.0f / length) * direction;
    // An infinite reach would give infinity times zero, which is NaN, for a ray along an axis, so
    // it is replaced by a long finite one.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;

    // Box2D's ray cast doesn't report a shape that contains the ray's start, so those are looked
    // up first. If several do, the one nearest the camera wins.
    const std::vector<Hit2D> inside = OverlapPointAll(origin, filter);
    if (!inside.empty()) {
        if (hit) {
            *hit = inside.front();
            hit->normal = -dir;
            hit->distance = 0;
            hit->fraction = 0;
        }
        return true;
    }

    struct Ray : b2RayCastCallback {
        const PhysicsWorld2D* self = nullptr;
        QueryFilter2D filter;
        b2Fixture* best = nullptr;
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override
        {
            if (!self->Accepts(fixture, filter)) {
                // Tells Box2D to skip this fixture and carry on with the ray at its present
                // length.
                return -1;
            }
            best = fixture;
            point = p;
            normal = n;
            fraction = f;
            // Shortens the ray to this hit, so later reports can only be nearer and the last one
            // kept is the closest.
            return f;
        }
    } ray;
    ray.self = this;
    ray.filter = filter;
    world->RayCast(&ray, origin, origin + reach * dir);
    if (!ray.best) {
        return false;
    }
    if (hit) {
        hit->object = OwnerOf(ray.best->GetBody());
        hit->key = InfoOf(ray.best)->key;
        hit->point = ray.point;
        hit->normal = ray.normal;
        hit->fraction = ray.fraction;
        // The fraction is relative to the full reach: 0.35 of a reach of 10 is a distance of 3.5.
        hit->distance = ray.fraction * reach;
        hit->depth = InfoOf(ray.best)->depth;
    }
    return true;
}

// Box2D knows nothing of depth, so this walks every shape, finds where the ray crosses that
// shape's plane and tests the crossing point in 2D. The direction is normalised first, which makes
// t a distance.
bool PhysicsWorld2D::RayIntersection(const float origin[3], const float direction[3], float maxDistance,
                                     const QueryFilter2D& filter, Hit2D* hit) const
{
    const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                   direction[2] * direction[2]);
    if (!(length > 1e-6f) || !(maxDistance > 0)) {
        return false;
    }
    const float d[3] = {direction[0] / length, direction[1] / length, direction[2] / length};
    if (std::fabs(d[2]) < 1e-6f) {
        return false; // parallel to every plane the shapes lie in
    }
    bool found = false;
    Hit2D best;
    best.distance = std::numeric_limits<float>::infinity();
    for (const auto& owned : objects) {
        for (const auto& s : owned->shapes) {
            // From z = -10 straight along +z, a shape at depth 2 is crossed at t = (2 + 10) / 1 =
            // 12.
            const float t = (s->depth - origin[2]) / d[2];
            // Drops planes behind the origin, beyond the range or no nearer than the best so far,
            // before the costlier shape test. At equal distance the shape reached first stays.
            if (t < 0 || t > maxDistance || t >= best.distance) {
                continue;
            }
            const b2Vec2 p(origin[0] + d[0] * t, origin[1] + d[1] * t);
            if (!Accepts(s->fixture, filter) || !s->fixture->TestPoint(p)) {
                continue;
            }
            found = true;
            best.object = owned.get();
            best.key = s->key;
            best.point = p;
            // The ray pierces the shape's face and meets no edge, so there is no normal within the
            // plane to report.
            best.normal = b2Vec2(0, 0);
            best.distance = t;
            best.fraction = t / maxDistance;
            best.depth = s->depth;
        }
    }
    if (found && hit) {
        *hit = best;
    }
    return found;
}

} // namespace engine
