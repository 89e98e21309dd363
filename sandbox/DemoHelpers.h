#pragma once
// Small scene helpers of the demo sandbox: a text that shows an inventory's slots (the
// equipped one marked), the port manager's reset when a scene starts, a dropper that turns the
// items of its slot into loose item objects (so they can ride belts), and a collector that takes
// loose item objects in.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Resources.h"
#include "sandbox/Commands.h"

namespace Kelvrin::Crafting::Demo {

class SlotText : public KelvrinMono {
public:
    static void Describe(engine::Settings<SlotText>& s);
    engine::Ref<ChildSlotsInventory> Inventory;
    engine::Ref<EquippedSlot> Equipped;
    void Update() override;
    // "[Wood x3] Stone x1 -", the equipped slot in brackets, "-" for an empty slot.
    std::string Describe() const;
};

// Clears the port manager's tables at creation: put first in a scene that uses ports.
class PortManagerReset : public KelvrinMono {
public:
    void Awake() override;
};

// Every Interval seconds takes one item from its slot and drops it as a copy of ItemObject
// (which must carry an ItemSlotComponent) at Offset from itself.
class ItemDropper : public KelvrinMono {
public:
    static void Describe(engine::Settings<ItemDropper>& s);
    float Interval = 2;
    engine::AssetRef<engine::Template> ItemObject;
    engine::Vector3 Offset{0, 0.5f, 0};
    int dropped() const { return count; }
    void Update() override;

private:
    float time = 0;
    int count = 0;
};

// Loose item objects (with a body and a slot) that touch it give their content to its slot and
// disappear, when the slot can take all of it.
class CollectOnContact : public KelvrinMono {
public:
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Take(engine::GameObject& other);
};

} // namespace Kelvrin::Crafting::Demo
