/*
 * Answers raycasts, sphere casts and overlap tests, and reads or changes settings, on the 3D
 * physics scene of the current world. A query checks its numbers, gets the scene from QueryScene,
 * which syncs it first, runs the simulation call with a filter made from the layer mask and
 * trigger choice, and maps the results back to engine colliders. Settings go through
 * SettingsScene, which does not sync. No state is kept here: gravity, the layer matrix and the
 * trigger default are read from and written to the scene on each call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene3D.h"

#include <cmath>

namespace engine {

namespace {

btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The scene queries run against, synced; null (logged) when there is no world.
std::shared_ptr<PhysicsScene3D> QueryScene(const char* query)
{
    World* world = World::Current();
    if (!world) {
        Log::Error(std::string("Physics.") + query + ": no world is running");
        return nullptr;
    }
    // Find can come back empty even with a world; callers then report no hits, and unlike a
    // missing world this is not logged.
    auto scene = PhysicsScene3D::Find(*world);
    if (scene) {
        scene->Sync();
    }
    return scene;
}

// Settings do not depend on where colliders are, so nothing is synced here. Null, after a log
// line, when there is no world; each caller picks its own fallback.
std::shared_ptr<PhysicsScene3D> SettingsScene()
{
    World* world = World::Current();
    if (!world) {
        Log::Error("Physics: no world is running");
        return nullptr;
    }
    return PhysicsScene3D::For(*world);
}

bool HitTriggers(const PhysicsScene3D& scene, QueryTriggerInteraction q)
{
    // Only UseGlobal consults the scene's flag; Collide and Ignore override it for this one call,
    // so Ignore skips triggers even while the flag is on.
    return q == QueryTriggerInteraction::UseGlobal ? scene.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

bool ValidRay(Vector3 origin, Vector3 direction, float maxDistance)
{
    // The distance may be infinite, which is the default, so it is tested for NaN and sign and not
    // with isfinite. The direction needs no unit length but must not be zero, as it would then
    // point nowhere.
    return Finite(origin) && Finite(direction) && direction.sqrMagnitude() > 0 && !std::isnan(maxDistance) &&
           maxDistance > 0;
}

} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    // Cleared before any check, so a miss on bad input or a missing world cannot leave the caller
    // with the hit of an earlier call.
    hit = RaycastHit{};
    if (!ValidRay(origin, direction, maxDistance)) {
        return false;
    }
    auto scene = QueryScene("Raycast");
    if (!scene) {
        return false;
    }
    RayHit3D h;
    if (!scene->Simulation().Raycast(ToBt(origin), ToBt(direction), maxDistance,
                                     scene->Filter(layerMask, HitTriggers(*scene, triggers)), &h)) {
        return false;
    }
    hit = scene->ToHit(h);
    // A simulation hit counts only when it maps back to a collider, so true guarantees that
    // hit.collider can be used.
    return hit.collider != nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::int32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> out;
    if (!ValidRay(origin, direction, maxDistance)) {
        return out;
    }
    auto scene = QueryScene("RaycastAll");
    if (!scene) {
        return out;
    }
    for (const RayHit3D& h : scene->Simulation().RaycastAll(ToBt(origin), ToBt(direction), maxDistance,
                                                            scene->Filter(layerMask, HitTriggers(*scene, triggers)))) {
        RaycastHit hit = scene->ToHit(h);
        // Hits that no longer map to a collider are dropped, so callers need not check for null;
        // the rest keep the order the simulation gave them.
        if (hit.collider) {
            out.push_back(hit);
        }
    }
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                                            QueryTriggerInteraction triggers)
{
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::int32_t layerMask,
                                              QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    // Written as !(radius > 0) because a NaN fails every comparison and is refused here too, along
    // with zero and negative radii.
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) {
        return out;
    }
    auto scene = QueryScene("OverlapSphere");
    if (!scene) {
        return out;
    }
    for (const RayHit3D& h :
         scene->Simulation().OverlapSphere(ToBt(center), radius, scene->Filter(layerMask, HitTriggers(*scene, triggers)))) {
        if (Collider* c = scene->ColliderOf(h.key)) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           std::int32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    // All three extents must be positive: a flat box such as (1, 0, 1) finds nothing.
    if (!Finite(center) || !Finite(halfExtents) || !(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) {
        return out;
    }
    auto scene = QueryScene("OverlapBox");
    if (!scene) {
        return out;
    }
    const btQuaternion q(orientation.x, orientation.y, orientation.z, orientation.w);
    // A quaternion of zero length, such as (0, 0, 0, 0), describes no rotation, and a NaN or
    // infinite part makes length2 fail one of these tests; both give an empty result.
    if (!(q.length2() > 0) || !std::isfinite(q.length2())) {
        return out;
    }
    for (const RayHit3D& h : scene->Simulation().OverlapBox(ToBt(center), ToBt(halfExtents), q,
                                                            scene->Filter(layerMask, HitTriggers(*scene, triggers)))) {
        if (Collider* c = scene->ColliderOf(h.key)) {
            out.push_back(c);
        }
    }
    return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, std::int32_t layerMask, QueryTriggerInteraction triggers)
{
    // Gathers the full overlap list just to see whether it is empty, so a refused radius or a
    // missing world reads as false.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         std::int32_t layerMask, QueryTriggerInteraction triggers)
{
    hit = RaycastHit{};
    // The radius is held to the same rule as in OverlapSphere, on top of the ray checks; the sweep
    // length may still be infinite.
    if (!ValidRay(origin, direction, maxDistance) || !(radius > 0) || !std::isfinite(radius)) {
        return false;
    }
    auto scene = QueryScene("SphereCast");
    if (!scene) {
        return false;
    }
    RayHit3D h;
    if (!scene->Simulation().SphereCast(ToBt(origin), radius, ToBt(direction), maxDistance,
                                        scene->Filter(layerMask, HitTriggers(*scene, triggers)), &h)) {
        return false;
    }
    hit = scene->ToHit(h);
    return hit.collider != nullptr;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                         QueryTriggerInteraction triggers)
{
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // CollisionMatrix::Ignore drops bad layers without a word, so the range is checked here to
    // leave a trace in the log. Valid numbers are 0 to 31.
    if (!CollisionMatrix::Valid(layer1) || !CollisionMatrix::Valid(layer2)) {
        Log::Error("Physics.IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " +
                   std::to_string(layer2) + " must both be within 0..31");
        return;
    }
    if (auto scene = SettingsScene()) {
        scene->Simulation().IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    auto scene = SettingsScene();
    // The range checks matter because Collides is false for a bad layer: negated on its own, it
    // would report layer 40 as ignored. No world also gives false.
    return scene && CollisionMatrix::Valid(layer1) && CollisionMatrix::Valid(layer2) &&
           !scene->Simulation().Matrix().Collides(layer1, layer2);
}

Vector3 Physics::gravity()
{
    auto scene = SettingsScene();
    if (!scene) {
        // Without a world the caller still gets a usable downward gravity instead of zero, after
        // SettingsScene has logged the lack of one.
        return Vector3(0, -9.81f, 0);
    }
    const btVector3 g = scene->Simulation().Gravity();
    return Vector3(g.x(), g.y(), g.z());
}

void Physics::SetGravity(Vector3 g)
{
    // One NaN or infinite component refuses the whole vector, and the scene keeps the gravity it
    // had.
    if (!Finite(g)) {
        Log::Error("Physics.gravity: a gravity that is not a number is refused");
        return;
    }
    if (auto scene = SettingsScene()) {
        scene->Simulation().SetGravity(ToBt(g));
    }
}

bool Physics::queriesHitTriggers()
{
    auto scene = SettingsScene();
    // Reads as true when there is no world.
    return !scene || scene->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    if (auto scene = SettingsScene()) {
        scene->queriesHitTriggers = hit;
    }
}

// Called only for the Sync inside QueryScene; the returned scene is dropped. The name passed in
// appears in the log line when no world is running.
void Physics::SyncTransforms() { QueryScene("SyncTransforms"); }

} // namespace engine
