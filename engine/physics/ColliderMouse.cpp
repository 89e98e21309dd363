/*
 * Turns pointer state into mouse hooks on the object under a ray. Pick finds the nearest hit among
 * 3D and 2D colliders; Process remembers the object picked on press and sends the later drag and
 * release hooks to it, wherever the ray points by then.
 */
#include "engine/physics/ColliderMouse.h"

#include "engine/core/World.h"
#include "engine/physics/HookDispatch.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsScene3D.h"

namespace engine {

GameObject* ColliderMouse::Pick(World& world, const Ray& ray)
{
    GameObject* best = nullptr;
    // Infinity lets any 2D hit win when there was no 3D one.
    float bestDistance = std::numeric_limits<float>::infinity();
    if (auto scene = PhysicsScene3D::Find(world)) {
        scene->Sync();
        RayHit3D h;
        QueryFilter3D filter = scene->Filter(Physics::DefaultRaycastLayers, scene->queriesHitTriggers);
        const btVector3 o(ray.origin.x, ray.origin.y, ray.origin.z);
        const btVector3 d(ray.direction.x, ray.direction.y, ray.direction.z);
        if (scene->Simulation().Raycast(o, d, 1e6f, filter, &h)) {
            if (Collider* c = scene->ColliderOf(h.key)) {
                best = &c->gameObject();
                bestDistance = h.distance;
            }
        }
    }
    if (auto scene = PhysicsScene2D::Find(world)) {
        scene->Sync();
        const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
        const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
        Hit2D h;
        // The distance is read only after a hit has filled h. The strict comparison leaves a tie
        // with the 3D object.
        if (scene->Simulation().RayIntersection(origin, direction, 1e6f, scene->Filter(Physics::DefaultRaycastLayers), &h) &&
            h.distance < bestDistance) {
            if (Collider2D* c = scene->ColliderOf(h.key)) {
                best = &c->gameObject();
            }
        }
    }
    return best;
}

void ColliderMouse::Process(World& world, const Ray& ray, bool pressed, bool held, bool released)
{
    if (pressed) {
        // Replaces the earlier target even when nothing is hit, so a press on empty space sends no
        // drag or release.
        pressedOn = Ref<GameObject>(Pick(world, ray));
        if (GameObject* o = pressedOn.Get()) {
            detail::NotifyComponents(*o, nullptr, [](Component& c) { c.OnMouseDown(); });
        }
    } else if (held) {
        if (GameObject* o = pressedOn.Get()) {
            detail::NotifyComponents(*o, nullptr, [](Component& c) { c.OnMouseDrag(); });
        }
    }
    // Not an else branch: a press and release in the same frame sends down and then up.
    if (released) {
        // The target is copied and the member cleared before the hooks run, so they already see no
        // press in progress.
        const Ref<GameObject> target = pressedOn;
        pressedOn.Reset();
        if (GameObject* o = target.Get()) {
            detail::NotifyComponents(*o, nullptr, [](Component& c) { c.OnMouseUp(); });
        }
    }
}

} // namespace engine
