/*
 * Finds the slot tile under a point. RayCaster::GetSymbol passes its position to QuerySlotSymbol,
 * which calls the replacement query if one is set and otherwise PhysicsQuery, where SlotSymbolOf
 * maps colliders to tiles. The query is one static value, so replacing it affects the probes of
 * every world.
 */
#include "slot/engine/RayCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "slot/engine/SlotSymbol.h"

namespace Vexo {

namespace {

SlotPointQuery& CurrentQuery()
{
    static SlotPointQuery query;
    return query;
}

SlotSymbol* PhysicsQuery(engine::World& world, engine::Vector2 point)
{
    // The 2D physics answers for the running world only; a probe of another world must not
    // read that world's tiles.
    if (engine::World::Current() != &world) {
        // The flag is static, so the warning appears once per process, not once per world.
        static bool warned = false;
        if (!warned) {
            engine::Log::Warning("slot probe: its world is not the running one; no tile is read");
            warned = true;
        }
        return nullptr;
    }
    engine::Collider2D* nearest = engine::Physics2D::OverlapPoint(point);
    if (nearest == nullptr) {
        return nullptr;
    }
    if (SlotSymbol* s = SlotSymbolOf(nearest)) {
        return s;
    }
    // Something else (a frame, a button) lies over the window: the nearest tile behind it counts.
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(point)) {
        if (SlotSymbol* s = SlotSymbolOf(c)) {
            return s;
        }
    }
    return nullptr;
}

SlotSymbol* ActiveSymbol(const engine::GameObject& object)
{
    SlotSymbol* s = object.GetComponent<SlotSymbol>();
    // A disabled tile counts as no tile, which lets the search go on behind it.
    return s != nullptr && s->isActiveAndEnabled() ? s : nullptr;
}

} // namespace

SlotSymbol* SlotSymbolOf(const engine::Collider2D* collider)
{
    if (collider == nullptr) {
        return nullptr;
    }
    const engine::GameObject& object = collider->gameObject();
    if (SlotSymbol* s = ActiveSymbol(object)) {
        return s;
    }
    // Looks one level up and no further; a box two levels below its tile is not matched.
    const engine::GameObject* parent = object.parent();
    return parent != nullptr ? ActiveSymbol(*parent) : nullptr;
}

SlotPointQuery SetSlotPointQuery(SlotPointQuery query)
{
    SlotPointQuery previous = std::move(CurrentQuery());
    // Assigning at once replaces the moved-from function, whose state is unspecified.
    CurrentQuery() = std::move(query);
    return previous;
}

SlotSymbol* QuerySlotSymbol(engine::World& world, engine::Vector2 worldPoint)
{
    if (const auto& q = CurrentQuery()) {
        return q(world, worldPoint);
    }
    return PhysicsQuery(world, worldPoint);
}

SlotSymbol* RayCaster::GetSymbol() const
{
    const engine::Vector3 p = transform().position();
    return QuerySlotSymbol(world(), {p.x, p.y});
}

} // namespace Vexo
