/*
 * Checks the value types (stacks and ids) and the world's handling of instances, missing
 * references and incomplete category data. Some tests build what they need by hand, while those on
 * SandboxTest use the world and ids of that fixture. Expected errors are read through a
 * LogCapture, which has to exist before the call that logs.
 */
#include <unordered_set>

#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

TEST(ItemStackTest, EmptyStacksAreEqualWhateverTheirIdAndHashAlike) {
    EXPECT_EQ(ItemStack(RuntimeID{5}, 0), ItemStack(RuntimeID{0}, 0));
    EXPECT_TRUE(ItemStack(RuntimeID{5}, 0).IsEmpty());
    EXPECT_NE(ItemStack(RuntimeID{5}, 3), ItemStack(RuntimeID{6}, 3));
    EXPECT_NE(ItemStack(RuntimeID{5}, 3), ItemStack(RuntimeID{5}, 2));
    // Equal stacks must hash alike, or an unordered_set could keep both. The set below shows the
    // effect: two empty stacks with different ids collapse into one element.
    EXPECT_EQ(std::hash<ItemStack>()(ItemStack(RuntimeID{5}, 0)), std::hash<ItemStack>()(ItemStack(RuntimeID{9}, 0)));
    std::unordered_set<ItemStack> set{ItemStack(RuntimeID{5}, 0), ItemStack(RuntimeID{6}, 0)};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(ItemStack(RuntimeID{4}, 3).Multiply(2), ItemStack(RuntimeID{4}, 6));
}

TEST_F(SandboxTest, TextsUseTheWorldsNamesWhileItLives) {
    EXPECT_EQ(ItemStack(RuntimeID{7}, 2).ToString(), "ID:7 Amount:2");
    items->AddItem(RuntimeID{7}, "Wood");
    EXPECT_EQ(ItemStack(RuntimeID{7}, 2).ToString(), "ID:Wood(7) Amount:2");
    world.DestroyImmediate(&ref->gameObject());
    // Both handles are cleared before the last check, so the test itself keeps no hold on the
    // world whose names should be gone.
    ref = nullptr;
    items = nullptr;
    EXPECT_EQ(ItemStack(RuntimeID{7}, 2).ToString(), "ID:7 Amount:2") << "no dangling lookup once the world is gone";
}

// 0 is the default id, and -1 and -2 are the static categories Names and Archetypes. A random id
// equal to one of them would be taken for that meaning. The fixed seed makes a failure repeatable.
TEST(RuntimeIDTest, RandomNeverDrawsAReservedValue) {
    RuntimeID::SeedRandom(42);
    for (int i = 0; i < 10000; ++i) {
        const RuntimeID id = RuntimeID::Random();
        EXPECT_TRUE(id.val != 0 && id.val != -1 && id.val != -2);
    }
}

// The count survives even though the id falls back to 0.
TEST(ObjectItemStackTest, AMissingItemGivesTheDefaultId) {
    ObjectItemStack o;
    o.count = 4;
    EXPECT_EQ(o.ToStack().itemID.val, 0);
    EXPECT_EQ(o.ToStack().quantity.Value, 4);
}

TEST_F(SandboxTest, InstancesCopyTheirArchetypesDataAndCannotBeInstancedAgain) {
    const RuntimeID inst = items->CreateInstance(WOOD);
    ASSERT_NE(inst.val, 0);
    EXPECT_TRUE(IsInstance(*items, inst));
    EXPECT_FALSE(IsInstance(*items, WOOD));
    EXPECT_TRUE(items->CategoryContains(RESOURCES, inst));
    EXPECT_EQ(items->GetDataOrDefault<int>(CAPS, inst), 10);
    EXPECT_EQ(items->TryGet<RuntimeID>(StaticCategories::Archetypes, inst)->val, WOOD.val);
    items->SetInstanceData(CAPS, inst, std::any(3));
    EXPECT_EQ(items->GetDataOrDefault<int>(CAPS, inst), 3);
    EXPECT_EQ(items->GetDataOrDefault<int>(CAPS, WOOD), 10) << "the archetype keeps its own value";

    engine::LogCapture log;
    EXPECT_EQ(items->CreateInstance(inst).val, 0);
    EXPECT_TRUE(log.Contains("Instantiating instances is not supported at this time."));
    EXPECT_EQ(items->GetDataOrDefault<int>(CAPS, STONE), 0) << "absent data reads as the default";
    // The stored value is an int, so the cast to std::string fails and the default text comes back
    // instead of an exception.
    EXPECT_EQ(items->GetDataOrDefault<std::string>(CAPS, WOOD), "") << "another type reads as the default";
}

TEST(ItemWorldReferenceTest, MissingReferenceIsLoggedNotThrown) {
    engine::World world;
    engine::LogCapture log;
    auto& user = world.CreateObject("User").AddComponent<ItemSlotComponent>();
    EXPECT_EQ(user.World(), nullptr);
    EXPECT_TRUE(log.Contains("There is no ItemWorldReference in the scene"));
}

TEST(ItemWorldFragmentTest, ShortCategoryDataIsLoggedAndTheMembersWithoutValuesLeftOut) {
    auto wood = std::make_shared<BaseItemObject>();
    wood->id = RuntimeID{1};
    auto stone = std::make_shared<BaseItemObject>();
    stone->id = RuntimeID{2};
    auto caps = std::make_shared<CategoryWithInt>();
    caps->id = RuntimeID{11};
    caps->members = {engine::AssetRef<BaseItemObject>("items/Wood", wood), engine::AssetRef<BaseItemObject>("items/Stone", stone)};
    caps->values = {7};
    ItemWorldFragment f;
    // Stone is listed as an item too, which is why it has a name below although the category
    // leaves it out. The name comes from the path "items/Stone", as the asset carries none.
    f.items = caps->members;
    f.intCategories = {engine::AssetRef<CategoryWithInt>("Caps", caps)};
    SimpleItemWorld w;
    engine::LogCapture log;
    w.AddFragment(f);
    EXPECT_TRUE(log.Contains("category 'Caps' has 1 values for 2 members"));
    EXPECT_EQ(GetName(w, RuntimeID{2}), "Stone");
    EXPECT_TRUE(w.CategoryContains(RuntimeID{11}, RuntimeID{1}));
    EXPECT_FALSE(w.CategoryContains(RuntimeID{11}, RuntimeID{2}));
    EXPECT_EQ(w.GetDataOrDefault<int>(RuntimeID{11}, RuntimeID{1}), 7);
}

} // namespace
} // namespace Kelvrin::Crafting::Test
