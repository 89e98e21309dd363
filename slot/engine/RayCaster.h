#pragma once
// A probe of a reel window: reports the tile under its world x and y. The query goes through
// SetSlotPointQuery, so the 2D physics point query can be plugged in; until then the default
// finds the nearest active tile (lowest z) whose extent contains the point.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"

namespace engine {
class World;
}

namespace Vexo {

class SlotSymbol;

using SlotPointQuery = std::function<SlotSymbol*(engine::World& world, engine::Vector2 worldPoint)>;

// Replaces the point query (null restores the default); returns the previous one.
SlotPointQuery SetSlotPointQuery(SlotPointQuery query);
SlotSymbol* QuerySlotSymbol(engine::World& world, engine::Vector2 worldPoint);

class RayCaster : public engine::Component {
public:
    // Used only by the payout tools, which write symbol ids into the probes.
    int ID = 0;

    static void Describe(engine::Settings<RayCaster>& s) { s.Field("ID", &RayCaster::ID, 0); }

    // The tile under the probe, or null when there is none.
    SlotSymbol* GetSymbol() const;
};

} // namespace Vexo
