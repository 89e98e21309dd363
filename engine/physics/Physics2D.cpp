/*
 * Answers point and ray queries and reads or changes physics settings for whichever world is
 * current. Queries go through QueryScene, which syncs the scene with its components before the
 * simulation is asked, and hits come back as keys that the scene turns into components. Settings
 * go through SettingsScene, which skips that sync because they don't depend on where anything is.
 * Bad numbers are turned away before they reach Box2D, and a missing world yields an empty result
 * or a default.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene2D.h"

#include <cmath>

namespace engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Syncing here makes a query see transforms and collider fields changed since the last step. A
// missing world is logged under the query's name; a null from Find is passed on without a log
// line, so callers must check the result.
std::shared_ptr<PhysicsScene2D> QueryScene(const char* query)
{
    World* world = World::Current();
    if (!world) {
        Log::Error(std::string("Physics2D.") + query + ": no world is running");
        return nullptr;
    }
    auto scene = PhysicsScene2D::Find(*world);
    if (scene) {
        scene->Sync();
    }
    return scene;
}

std::shared_ptr<PhysicsScene2D> SettingsScene()
{
    World* world = World::Current();
    if (!world) {
        Log::Error("Physics2D: no world is running");
        return nullptr;
    }
    return PhysicsScene2D::For(*world);
}

// Keeps the order the simulation returns. With first set, the loop stops at the first hit that
// passes the depth limits and still has a component, so a hit whose component is gone doesn't hide
// the next one.
std::vector<Collider2D*> PointQuery(Vector2 point, std::int32_t layerMask, float minDepth, float maxDepth, bool first)
{
    std::vector<Collider2D*> out;
    if (!Finite(point)) {
        return out;
    }
    auto scene = QueryScene("OverlapPoint");
    if (!scene) {
        return out;
    }
    for (const Hit2D& h : scene->Simulation().OverlapPointAll(b2Vec2(point.x, point.y), scene->Filter(layerMask))) {
        // Both limits are inclusive: with 0 and 5, depths 0 and 5 are kept and 5.1 is skipped.
        if (h.depth < minDepth || h.depth > maxDepth) {
            continue;
        }
        if (Collider2D* c = scene->ColliderOf(h.key)) {
            out.push_back(c);
            if (first) {
                break;
            }
        }
    }
    return out;
}

} // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::int32_t layerMask, float minDepth, float maxDepth)
{
    const auto hits = PointQuery(point, layerMask, minDepth, maxDepth, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::int32_t layerMask, float minDepth,
                                                    float maxDepth)
{
    return PointQuery(point, layerMask, minDepth, maxDepth, false);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::int32_t layerMask)
{
    // Infinity is let through as a distance because it is the default; only NaN is refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        return {};
    }
    auto scene = QueryScene("Raycast");
    if (!scene) {
        return {};
    }
    Hit2D h;
    if (!scene->Simulation().Raycast(b2Vec2(origin.x, origin.y), b2Vec2(direction.x, direction.y), distance,
                                     scene->Filter(layerMask), &h)) {
        return {};
    }
    return scene->ToHit(h);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, std::int32_t layerMask)
{
    const Vector3 o = ray.origin;
    const Vector3 d = ray.direction;
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) || !std::isfinite(d.x) ||
        !std::isfinite(d.y) || !std::isfinite(d.z) || std::isnan(distance)) {
        return {};
    }
    auto scene = QueryScene("GetRayIntersection");
    if (!scene) {
        return {};
    }
    const float origin[3] = {o.x, o.y, o.z};
    const float direction[3] = {d.x, d.y, d.z};
    Hit2D h;
    // An infinite distance, the default, is replaced by 1e6, so the simulation gets a finite
    // length here.
    if (!scene->Simulation().RayIntersection(origin, direction, std::isfinite(distance) ? distance : 1e6f,
                                             scene->Filter(layerMask), &h)) {
        return {};
    }
    return scene->ToHit(h);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!CollisionMatrix::Valid(layer1) || !CollisionMatrix::Valid(layer2)) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " +
                   std::to_string(layer2) + " must both be within 0..31");
        return;
    }
    if (auto scene = SettingsScene()) {
        scene->Simulation().IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

// The matrix stores whether layers collide, so the answer is its negation. Without a world, or
// with a layer outside 0..31, the result is false.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2)
{
    auto scene = SettingsScene();
    return scene && CollisionMatrix::Valid(layer1) && CollisionMatrix::Valid(layer2) &&
           !scene->Simulation().Matrix().Collides(layer1, layer2);
}

Vector2 Physics2D::gravity()
{
    auto scene = SettingsScene();
    if (!scene) {
        // With no world to ask, callers get this fixed downward gravity.
        return Vector2(0, -9.81f);
    }
    const b2Vec2 g = scene->Simulation().Gravity();
    return Vector2(g.x, g.y);
}

void Physics2D::SetGravity(Vector2 g)
{
    if (!Finite(g)) {
        Log::Error("Physics2D.gravity: a gravity that is not a number is refused");
        return;
    }
    if (auto scene = SettingsScene()) {
        scene->Simulation().SetGravity(b2Vec2(g.x, g.y));
    }
}

bool Physics2D::queriesHitTriggers()
{
    auto scene = SettingsScene();
    return !scene || scene->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit)
{
    if (auto scene = SettingsScene()) {
        scene->queriesHitTriggers = hit;
    }
}

// Called for its side effect: QueryScene runs Sync, and the returned scene is dropped.
void Physics2D::SyncTransforms() { QueryScene("SyncTransforms"); }

} // namespace engine
