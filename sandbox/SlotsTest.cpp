/*
 * Checks slots and inventories from the bottom up: plain slot objects first, then slot components
 * in a scene, then inventories made of those components and the filler that stocks one. The plain
 * tests build their slot inside the test, while the SandboxTest ones take their world, items and
 * Slot helper from the fixture. Inserts are judged by the remainder handed back together with what
 * the slot then holds, so a lost or doubled item shows up on one side or the other.
 */
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

const RuntimeID A{1}, B{2};

struct Case {
    const char* name;
    int held;       // of A, in the slot
    ItemStack offer;
    ItemStack remainder;
    int after;      // of A, in the slot
};

// The capacity slot of 64 and the component slot (whose clamp is the same) answer alike.
TEST(SlotTableTest, CapacitySlotInsertAndRemainder) {
    // In the overflow row 60 + 10 makes 70, so 64 stay and 6 come back. A zero or negative offer
    // leaves an empty remainder, but a stack without an item is handed back as it came.
    const Case cases[] = {
        {"fits", 10, {A, 5}, {}, 15},
        {"overflows", 60, {A, 10}, {A, 6}, 64},
        {"other item", 60, {B, 10}, {B, 10}, 60},
        {"zero offered", 4, {A, 0}, {}, 4},
        {"negative offered", 4, {A, -3}, {}, 4},
        {"no item", 4, {RuntimeID{0}, 3}, {RuntimeID{0}, 3}, 4},
    };
    for (const Case& c : cases) {
        ItemStackSlotWithCapacity slot(64);
        if (c.held) slot.InsertPossible({A, c.held});
        // The query runs before the insert and shares its expected value, so this also shows that
        // asking for the remainder leaves the slot unchanged.
        EXPECT_EQ(slot.RemainderIfInserted(c.offer), c.remainder) << c.name;
        EXPECT_EQ(slot.InsertPossible(c.offer), c.remainder) << c.name;
        EXPECT_EQ(slot.Peek(), ItemStack(A, c.after)) << c.name;
    }
}

// Peek goes before ExtractAmount because extracting changes the slot. Asking for 9 of 4 gives 4,
// and asking for -5 gives 0 and leaves all 4 in place.
TEST(SlotTableTest, ExtractAndPeekClampToWhatIsHeld) {
    const struct {
        int n;
        int got;
        int left;
    } cases[] = {{0, 0, 4}, {1, 1, 3}, {4, 4, 0}, {9, 4, 0}, {-5, 0, 4}};
    for (const auto& c : cases) {
        ItemStackSlot slot;
        slot.InsertPossible({A, 4});
        EXPECT_EQ(slot.Peek(c.n), ItemStack(A, c.got)) << c.n;
        EXPECT_EQ(slot.ExtractAmount(c.n), ItemStack(A, c.got)) << c.n;
        EXPECT_EQ(slot.Peek().quantity.Value, c.left) << c.n;
        if (c.left == 0) {
            EXPECT_EQ(slot.id.val, 0) << "an emptied slot forgets its item";
        }
    }
}

TEST(SlotTableTest, ALoweredCapacityNeverGivesBackMoreThanOffered) {
    ItemSlotWithProcessor slot;
    // The 10 go in before the processor is added, which leaves the slot holding more than the
    // processor would now let through.
    slot.InsertPossible({A, 10});
    struct Cap : IProcessor {
        ItemStack Process(ItemStack s) override { return ItemStack(s.itemID, std::min(5, s.quantity.Value)); }
    };
    slot.insertionProcessors.push_back(std::make_shared<Cap>());
    // The would-be content of 13 is cut to 5, a difference of 8, yet only 3 were offered, so 3 is
    // the most that may come back.
    EXPECT_EQ(slot.RemainderIfInserted({A, 3}), ItemStack(A, 3));
    EXPECT_EQ(slot.InsertPossible({A, 3}), ItemStack(A, 3));
    EXPECT_EQ(slot.Peek(), ItemStack(A, 10)) << "what the slot held is kept";
}

TEST_F(SandboxTest, ComponentSlotAnnouncesRealChangesOnly) {
    auto& slot = Slot("Slot");
    int changes = 0;
    slot.Changed().AddListener([&] { ++changes; });
    slot.InsertPossible({WOOD, 4});
    EXPECT_EQ(changes, 1);
    slot.InsertPossible({STONE, 4});
    EXPECT_EQ(changes, 1) << "refused";
    // The result still names the item although its amount is zero, so it is compared with WOOD and
    // not with an empty stack.
    EXPECT_EQ(slot.ExtractAmount(0), ItemStack(WOOD, 0));
    EXPECT_EQ(changes, 1) << "nothing extracted";
    EXPECT_EQ(slot.Peek(1), ItemStack(WOOD, 1));
    EXPECT_EQ(slot.Peek(), ItemStack(WOOD, 4));
    slot.Discard();
    EXPECT_EQ(changes, 1) << "discard is silent";
    EXPECT_TRUE(slot.Peek().IsEmpty());
    // The slot is already empty here, and the announcement still comes.
    slot.ExtractAll();
    EXPECT_EQ(changes, 2) << "extract-all always announces";
}

TEST_F(SandboxTest, ComponentSlotFlagsCategoryAndCapacitySource) {
    auto& slot = Slot("Slot");
    slot.AllowInsert = false;
    EXPECT_EQ(slot.InsertPossible({WOOD, 1}), ItemStack(WOOD, 1));
    slot.AllowInsert = true;
    slot.InsertPossible({WOOD, 2});
    // Readonly is the inverse of AllowExtract: it blocks taking out and leaves AllowInsert alone.
    slot.SetReadonly(true);
    EXPECT_TRUE(slot.ExtractAll().IsEmpty());
    EXPECT_FALSE(slot.CanExtract());
    EXPECT_EQ(slot.Peek(), ItemStack(WOOD, 2));

    auto capped = std::make_shared<CategoryWithInt>();
    capped->id = CAPS;
    auto& limited = Slot("Limited");
    limited.CapacitySource = engine::AssetRef<CategoryWithInt>("Caps", capped);
    // Of 25 offered, 10 stay and 15 return.
    EXPECT_EQ(limited.InsertPossible({WOOD, 25}), ItemStack(WOOD, 15)) << "Wood is capped at 10";
    auto& stones = Slot("Stones");
    stones.CapacitySource = limited.CapacitySource;
    EXPECT_TRUE(stones.InsertPossible({STONE, 25}).IsEmpty()) << "no value for Stone: the maximum holds";

    auto resources = std::make_shared<CategoryObject>();
    resources->id = RESOURCES;
    auto& members = Slot("Members");
    members.MemberRequirement = engine::AssetRef<CategoryObject>("Resources", resources);
    EXPECT_EQ(members.InsertPossible({PLANK, 1}), ItemStack(PLANK, 1));
    EXPECT_TRUE(members.InsertPossible({STONE, 1}).IsEmpty());

    auto& instances = Slot("Instances");
    instances.instancesOnly = true;
    EXPECT_EQ(instances.InsertPossible({WOOD, 1}), ItemStack(WOOD, 1));
    // An instance has its own id, which is how the slot can refuse plain WOOD and accept this one.
    const RuntimeID inst = items->CreateInstance(WOOD);
    EXPECT_TRUE(instances.InsertPossible({inst, 1}).IsEmpty());
}

TEST_F(SandboxTest, ZeroCapacityCutsAStackToNothing) {
    auto& slot = Slot("Slot", nullptr, 0);
    EXPECT_EQ(slot.InsertPossible({WOOD, 3}), ItemStack(WOOD, 3));
    // The item id must stay 0 as well, otherwise the slot would be tied to WOOD while holding
    // none.
    EXPECT_EQ(slot.Peek().itemID.val, 0);
}

TEST_F(SandboxTest, InventoryMergesBeforeFilling) {
    engine::GameObject& bag = world.CreateObject("Bag");
    auto& first = Slot("First", &bag);
    auto& second = Slot("Second", &bag);
    // The wood goes into the later slot, so filling in plain list order would put the next wood
    // into First and fail the test.
    second.InsertPossible({WOOD, 5});
    auto& inv = bag.AddComponent<ChildSlotsInventory>();
    std::vector<ItemStack> announced;
    inv.Slots()->OnItemInsertedViaInventory.AddListener([&](ItemStack s) { announced.push_back(s); });
    int changes = 0;
    inv.Changed().AddListener([&] { ++changes; });
    EXPECT_TRUE(inv.InsertPossible(ItemStack(WOOD, 3)).IsEmpty());
    EXPECT_EQ(second.Peek(), ItemStack(WOOD, 8));
    EXPECT_TRUE(first.Peek().IsEmpty());
    EXPECT_EQ(changes, 1);
    // Second holds wood, so only First can take stone: 64 of the 70 go in and 6 come back.
    EXPECT_EQ(inv.InsertPossible(ItemStack(STONE, 70)), ItemStack(STONE, 6));
    EXPECT_EQ(first.Peek(), ItemStack(STONE, 64));
    ASSERT_EQ(announced.size(), 2u);
    // The event carries the amount that went in, 70 - 6 = 64, and not the amount offered.
    EXPECT_EQ(announced[1], ItemStack(STONE, 64));
    // Second holds 8 wood and has room for 56, and First is full of stone, so 100 - 56 = 44
    // remain.
    EXPECT_EQ(inv.RemainderIfInserted(ItemStack(WOOD, 100)), ItemStack(WOOD, 44));
    const auto rest = inv.InsertPossible(std::vector<ItemStack>{{WOOD, 1}, {PLANK, 2}});
    ASSERT_EQ(rest.size(), 1u) << "empty remainders are left out";
    EXPECT_EQ(rest[0], ItemStack(PLANK, 2));

    engine::LogCapture log;
    EXPECT_EQ(InsertCompletely(inv, ItemStack(PLANK, 2)), ItemStack(PLANK, 2));
    EXPECT_TRUE(log.Contains("Unable to insert ID:Plank(3) Amount:2 completely. Remainder was ID:Plank(3) Amount:2"));
}

TEST_F(SandboxTest, SubInventoriesGiveTheirSlotsOnceInChildOrder) {
    engine::GameObject& root = world.CreateObject("Root");
    engine::GameObject& a = world.CreateObject("A", &root);
    auto& a1 = Slot("A1", &a);
    a.AddComponent<ChildSlotsInventory>();
    engine::GameObject& b = world.CreateObject("B", &root);
    auto& b1 = Slot("B1", &b);
    b.AddComponent<ChildSlotsInventory>();
    Slot("Loose", &root); // a discard-like slot of no inventory
    auto& all = root.AddComponent<ChildSlotsInventory>();
    all.GrabFromSubInventories = true;
    // Loose hangs directly under the root and is still left out, because with this flag on the
    // slots come from the child inventories.
    EXPECT_EQ(all.SlotComponents(), (std::vector<ItemSlotComponent*>{&a1, &b1}));
}

TEST_F(SandboxTest, DefaultInventoryFillsOnce) {
    engine::GameObject& bag = world.CreateObject("Bag");
    Slot("S", &bag);
    bag.AddComponent<ChildSlotsInventory>();
    auto& filler = bag.AddComponent<DefaultInventory>();
    auto wood = std::make_shared<BaseItemObject>();
    wood->id = WOOD;
    filler.ToInsert = {ObjectItemStack{engine::AssetRef<BaseItemObject>("Wood", wood), 5}};
    world.Step(0.016f);
    // The second call must add nothing: the slot has room for 10, so a repeated fill would show up
    // as 10 instead of 5.
    filler.Fill();
    EXPECT_EQ(bag.GetComponent<ChildSlotsInventory>()->PeekAll()[0], ItemStack(WOOD, 5));
}

} // namespace
} // namespace Kelvrin::Crafting::Test
