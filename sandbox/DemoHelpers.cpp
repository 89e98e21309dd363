/*
 * Displays and moves item stacks held in slot components. The text helper rebuilds its line every
 * frame, while the dropper and the collector carry items between a slot and separate item objects.
 * The dropper puts an item back when its new object cannot hold it, and the collector extracts
 * only after a dry run has shown that everything fits.
 */
#include "sandbox/DemoHelpers.h"

#include "engine/log/Log.h"

#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Graphic.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/Ports.h"

namespace Kelvrin::Crafting::Demo {

void SlotText::Describe(engine::Settings<SlotText>& s) {
    s.Field("Inventory", &SlotText::Inventory);
    s.Field("Equipped", &SlotText::Equipped);
}

std::string SlotText::Describe() const {
    ChildSlotsInventory* inv = Inventory.Get();
    if (!inv) return "";
    ItemSlotComponent* eq = Equipped ? Equipped->Slot() : nullptr;
    std::string out;
    for (ItemSlotComponent* s : inv->SlotComponents()) {
        const ItemStack st = s->Peek();
        std::string one = st.IsEmpty() ? "-" : st.itemID.ToString() + " x" + std::to_string(st.quantity.Value);
        if (!st.IsEmpty()) {
            // The name alone reads better on screen than "Wood(123)".
            auto paren = one.find('(');
            // Cuts out the bracketed number: "Wood(123) x3" becomes "Wood x3". An identifier
            // without a name has no bracket and stays as it is.
            if (paren != std::string::npos) one = one.substr(0, paren) + one.substr(one.find(')') + 1);
        }
        if (s == eq) one = "[" + one + "]";
        if (!out.empty()) out += "  ";
        out += one;
    }
    return out;
}

void SlotText::Update() {
    if (auto* t = GetComponent<engine::Text>()) t->text = Describe();
}

void PortManagerReset::Awake() { Placement::PortManager::Init(); }

void ItemDropper::Describe(engine::Settings<ItemDropper>& s) {
    s.Field("Interval", &ItemDropper::Interval, 2.0f).Min(0.05f);
    s.Field("ItemObject", &ItemDropper::ItemObject);
    s.Field("Offset", &ItemDropper::Offset, engine::Vector3(0, 0.5f, 0));
}

void ItemDropper::Update() {
    time += world().time.deltaTime;
    if (time < Interval) return;
    // Subtracting keeps the surplus: with an interval of 2, a time of 2.1 leaves 0.1 for the next
    // drop. The interval is used up even when the slot turns out to be empty.
    time -= Interval;
    auto* slot = GetComponent<ItemSlotComponent>();
    if (!slot || !ItemObject || slot->Peek().IsEmpty()) return;
    const ItemStack one = slot->ExtractAmount(1);
    engine::GameObject& o = ItemObject->Instantiate(world(), nullptr, transform().TransformPoint(Offset), transform().rotation());
    auto* holder = o.GetComponent<ItemSlotComponent>();
    // Covers both a template without a slot and a slot that refuses the item. The item then
    // returns to the source and the new object is removed, uncounted.
    if (!holder || !InsertCompletely(*holder, one).IsEmpty()) {
        engine::Log::Error("ItemDropper on " + gameObject().name + ": the item object cannot hold " + one.ToString());
        slot->InsertPossible(one);
        world().Destroy(&o);
        return;
    }
    ++count;
}

void CollectOnContact::OnCollisionEnter(const engine::Collision& c) {
    if (c.gameObject) Take(*c.gameObject);
}
void CollectOnContact::OnTriggerEnter(engine::Collider& other) { Take(other.gameObject()); }

void CollectOnContact::Take(engine::GameObject& other) {
    auto* mine = gameObject().GetComponentInParent<ItemSlotComponent>();
    auto* theirs = other.GetComponentInParent<ItemSlotComponent>();
    // An object already waiting for destruction is ignored, so a further contact cannot collect it
    // again.
    if (!mine || !theirs || theirs == mine || other.destroyPending()) return;
    if (!theirs->gameObject().GetComponent<engine::Rigidbody>()) return; // only loose items, not machines
    const ItemStack content = theirs->Peek();
    if (content.IsEmpty() || !CanInsertCompletely(*mine, content)) return;
    InsertCompletely(*mine, theirs->ExtractAll());
    // Destroys the object that owns the slot, which may be a parent of the one that was touched.
    world().Destroy(&theirs->gameObject());
}

} // namespace Kelvrin::Crafting::Demo
