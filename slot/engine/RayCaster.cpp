#include "slot/engine/RayCaster.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "slot/engine/SlotSymbol.h"

namespace Vexo {

namespace {

SlotPointQuery& CurrentQuery()
{
    static SlotPointQuery query;
    return query;
}

SlotSymbol* DefaultQuery(engine::World& world, engine::Vector2 point)
{
    SlotSymbol* best = nullptr;
    float bestZ = 0;
    for (SlotSymbol* s : world.FindObjectsOfType<SlotSymbol>()) {
        if (!s->isActiveAndEnabled()) {
            continue;
        }
        const engine::Transform& t = s->transform();
        const engine::Vector3 centre = t.position();
        const engine::Vector3 scale = t.lossyScale();
        const float halfX = std::abs(s->size.x * scale.x) / 2;
        const float halfY = std::abs(s->size.y * scale.y) / 2;
        if (std::abs(point.x - centre.x) > halfX || std::abs(point.y - centre.y) > halfY) {
            continue;
        }
        if (best == nullptr || centre.z < bestZ) {
            best = s;
            bestZ = centre.z;
        }
    }
    return best;
}

} // namespace

SlotPointQuery SetSlotPointQuery(SlotPointQuery query)
{
    SlotPointQuery previous = std::move(CurrentQuery());
    CurrentQuery() = std::move(query);
    return previous;
}

SlotSymbol* QuerySlotSymbol(engine::World& world, engine::Vector2 worldPoint)
{
    if (const auto& q = CurrentQuery()) {
        return q(world, worldPoint);
    }
    return DefaultQuery(world, worldPoint);
}

SlotSymbol* RayCaster::GetSymbol() const
{
    const engine::Vector3 p = transform().position();
    return QuerySlotSymbol(world(), {p.x, p.y});
}

} // namespace Vexo
