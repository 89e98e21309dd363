#pragma once
// A probe of a reel window: reports the tile under its world x and y. By default this asks the
// 2D physics of the running world for the nearest collider at the point (lowest z) and maps it
// back to the tile on that collider's object or its parent; SetSlotPointQuery swaps the query
// out (tests, tools that read windows without physics).
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"

namespace engine {
class World;
class Collider2D;
}

namespace Vexo {

class SlotSymbol;

using SlotPointQuery = std::function<SlotSymbol*(engine::World& world, engine::Vector2 worldPoint)>;

// Replaces the point query (null restores the default); returns the previous one.
SlotPointQuery SetSlotPointQuery(SlotPointQuery query);
SlotSymbol* QuerySlotSymbol(engine::World& world, engine::Vector2 worldPoint);
// The active tile a collider belongs to (on its object or its parent), or null.
SlotSymbol* SlotSymbolOf(const engine::Collider2D* collider);

class RayCaster : public engine::Component {
public:
    // Used only by the payout tools, which write symbol ids into the probes.
    int ID = 0;

    static void Describe(engine::Settings<RayCaster>& s) { s.Field("ID", &RayCaster::ID, 0); }

    // The tile under the probe, or null when there is none.
    SlotSymbol* GetSymbol() const;
};

} // namespace Vexo
