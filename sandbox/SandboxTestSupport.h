#pragma once
// A fresh world with a small catalogue for the sandbox tests: Wood (1), Stone (2), Plank (3),
// a category "Resources" (10) holding Wood and Stone, and "Caps" (11), an int category giving
// Wood 10.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sandbox/ItemWorld.h"
#include "sandbox/Slots.h"

namespace Kelvrin::Crafting::Test {

inline constexpr RuntimeID WOOD{1}, STONE{2}, PLANK{3}, RESOURCES{10}, CAPS{11};

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& o = world.CreateObject("ItemWorld");
        ref = &o.AddComponent<ItemWorldReference>();
        items = ref->World.get();
        items->AddItem(WOOD, "Wood");
        items->AddItem(STONE, "Stone");
        items->AddItem(PLANK, "Plank");
        items->AddCategory(RESOURCES, "Resources", {WOOD, STONE});
        items->AddDataCategory(CAPS, "Caps", {WOOD}, {std::any(10)});
    }
    ItemSlotComponent& Slot(const std::string& name, engine::GameObject* parent = nullptr, int capacity = 64) {
        engine::GameObject& o = world.CreateObject(name, parent);
        auto& s = o.AddComponent<ItemSlotComponent>();
        s.MaximumCapacity = capacity;
        return s;
    }

    engine::World world;
    ItemWorldReference* ref = nullptr;
    SimpleItemWorld* items = nullptr;
};

} // namespace Kelvrin::Crafting::Test
