/*
 * These tests run the gathering components in a small world, advancing time in fixed steps and
 * then comparing slot contents and recorded events. Components are configured before the first
 * step, because Start runs in it. Timed checks work out how many intervals fit in the advanced
 * time; the others call a method or change a slot directly and expect the effect at once.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/Gathering.h"
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

using namespace Demo;
using engine::Vector3;

class GatheringTest : public SandboxTest {
protected:
    // A player with one slot of the given capacity.
    engine::GameObject& Player(int capacity = 64) {
        engine::GameObject& p = world.CreateObject("Player");
        Slot("Pocket", &p, capacity);
        p.AddComponent<ChildSlotsInventory>();
        return p;
    }
    // The wood goes in before the GatherInteractable exists, so the tree is never seen empty at
    // the start. RemoveAmount and TimeDelay keep their defaults of 1.
    GatherInteractable& Tree(int wood) {
        engine::GameObject& t = world.CreateObject("Tree");
        t.AddComponent<ItemSlotComponent>().InsertPossible({WOOD, wood});
        return t.AddComponent<GatherInteractable>();
    }
    // Dereferences the lookup without a check, so Player() has to be called first.
    ItemSlotComponent& Pocket() { return *world.Find("Player/Pocket")->GetComponent<ItemSlotComponent>(); }
};

TEST_F(GatheringTest, TimedGatheringGivesOneASecondAndTheEmptyTreeGoesTwoFramesLater) {
    engine::GameObject& player = Player();
    GatherInteractable& tree = Tree(3);
    int transferred = 0;
    tree.OnTransferred.AddListener([&](ItemStack s) { transferred += s.quantity; });
    // A Ref turns false once its object is destroyed, which lets the test ask about the tree after
    // it has gone.
    engine::Ref<engine::GameObject> treeObject(&tree.gameObject());
    tree.BeginInteract(player);
    // One step more than the interval, so that rounding in the sum of 0.05 steps does not decide
    // whether the first item has moved.
    world.Advance(1.05f, 0.05f);
    EXPECT_EQ(Pocket().Peek(), ItemStack(WOOD, 1));
    // The total is now 3.05 seconds, enough for three transfers of one and no more wood than the
    // tree had.
    world.Advance(2.0f, 0.05f);
    EXPECT_EQ(Pocket().Peek(), ItemStack(WOOD, 3));
    EXPECT_EQ(transferred, 3);
    ASSERT_TRUE(treeObject) << "empty for one frame only";
    world.Step(0.05f);
    world.Step(0.05f);
    EXPECT_FALSE(treeObject);
}

// One item moves in the first 1.05 seconds. The three seconds after the end would move three more
// if the transfer were still there, so both the count and the missing component are checked.
TEST_F(GatheringTest, EndingTheInteractionStopsTheTransfer) {
    engine::GameObject& player = Player();
    GatherInteractable& tree = Tree(5);
    tree.BeginInteract(player);
    world.Advance(1.05f, 0.05f);
    tree.EndInteract(player);
    world.Advance(3.0f, 0.05f);
    EXPECT_EQ(Pocket().Peek(), ItemStack(WOOD, 1));
    EXPECT_EQ(tree.gameObject().GetComponent<TransferOverTime>(), nullptr);
}

// Five are asked for and the pocket holds two, so two move and three stay in the tree.
TEST_F(GatheringTest, ImmediateGatheringMovesOnlyWhatFits) {
    engine::GameObject& player = Player(2);
    GatherInteractable& tree = Tree(5);
    tree.TransferOverTime = false;
    tree.RemoveAmount = 5;
    tree.DestroyOnEmpty = false;
    std::vector<std::string> events;
    // No frame runs between BeginInteract and the check, so an immediate transfer has to raise
    // both events within that one call.
    tree.OnBeginInteract.AddListener([&](engine::GameObject*) { events.push_back("begin"); });
    tree.OnEndInteract.AddListener([&](engine::GameObject*) { events.push_back("end"); });
    tree.BeginInteract(player);
    EXPECT_EQ(Pocket().Peek(), ItemStack(WOOD, 2));
    EXPECT_EQ(tree.GetComponent<ItemSlotComponent>()->Peek(), ItemStack(WOOD, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));

    // This object has no inventory, so there is nowhere to insert. The tree must keep its three.
    engine::GameObject& empty = world.CreateObject("Empty");
    tree.BeginInteract(empty);
    EXPECT_EQ(tree.GetComponent<ItemSlotComponent>()->Peek(), ItemStack(WOOD, 3)) << "no target: nothing moves";
}

// A capacity of 0 means nothing can arrive, and OnlyDrainIfTransferable is left at false, so the
// items leave the source all the same.
TEST_F(GatheringTest, DrainingIntoAFullInventoryStillEmptiesTheSource) {
    engine::GameObject& player = Player(0);
    auto& source = Slot("Source");
    source.InsertPossible({WOOD, 2});
    auto& t = source.gameObject().AddComponent<TransferOverTime>();
    t.tickSpeed = 10;
    // No Source is set here; the transfer then drains the slot on its own object.
    t.Destination = [&player]() -> IInsert* { return player.GetComponent<ChildSlotsInventory>(); };
    int events = 0;
    t.OnTransfer.AddListener([&](ItemStack) { ++events; });
    world.Advance(1.0f, 0.05f);
    EXPECT_TRUE(source.Peek().IsEmpty());
    // Ten ticks fit into the second but only two items exist, so ticks on an empty source raise no
    // event.
    EXPECT_EQ(events, 2);

    engine::LogCapture log;
    t.Source = [] { return static_cast<ISlot*>(nullptr); };
    // Calling Tick directly needs no elapsed time. A Source that yields null is reported in the
    // log.
    t.Tick();
    EXPECT_TRUE(log.Contains("Source was default"));
}

// The same slot is tried under both settings. 1.2 seconds hold two intervals of 0.5, so each phase
// makes at least two attempts.
TEST_F(GatheringTest, ConsumerEdgesAndPartialConsumption) {
    auto& slot = Slot("Furnace");
    slot.InsertPossible({WOOD, 1});
    auto& consumer = slot.gameObject().AddComponent<ItemConsumer>();
    consumer.ConsumeAmount = 2;
    std::vector<std::string> events;
    consumer.OnConsumeBegin.AddListener([&] { events.push_back("begin"); });
    consumer.OnConsumeEnd.AddListener([&] { events.push_back("end"); });
    consumer.OnConsumed.AddListener([&](ItemStack s) { events.push_back("ate " + std::to_string(s.quantity.Value)); });
    world.Advance(1.2f, 0.05f);
    EXPECT_EQ(slot.Peek(), ItemStack(WOOD, 1)) << "not enough for a whole portion";
    // An attempt that fails from the outset raises neither begin nor end; those mark changes
    // between failing and succeeding.
    EXPECT_TRUE(events.empty());
    consumer.OnlyFullyConsume = false;
    // The capture starts only now, so the "Failure" it must contain comes from the second phase.
    engine::LogCapture log;
    world.Advance(1.2f, 0.05f);
    EXPECT_TRUE(slot.Peek().IsEmpty());
    // The first attempt raises begin and eats the single item; a later one finds the slot empty
    // and raises end.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "ate 1", "end"}));
    EXPECT_TRUE(log.Contains("Failure"));
}

TEST_F(GatheringTest, GeneratorAndExtractQueue) {
    auto& gen = Slot("Gen", nullptr, 2);
    auto& g = gen.gameObject().AddComponent<ItemGenerator>();
    auto wood = std::make_shared<BaseItemObject>();
    wood->id = WOOD;
    g.Generated = ObjectItemStack{engine::AssetRef<BaseItemObject>("Wood", wood), 1};
    // Three intervals of one second pass, but the slot holds two, so the third item is lost
    // instead of being kept for later.
    world.Advance(3.5f, 0.05f);
    EXPECT_EQ(gen.Peek(), ItemStack(WOOD, 2)) << "what does not fit is dropped";

    auto& q = Slot("Queue");
    auto& queue = q.gameObject().AddComponent<ItemExtractQueue>();
    auto stone = std::make_shared<BaseItemObject>();
    stone->id = STONE;
    // Set before the step below, because Start reads the list.
    queue.InitialItems = {ObjectItemStack{engine::AssetRef<BaseItemObject>("Wood", wood), 1},
                          ObjectItemStack{engine::AssetRef<BaseItemObject>("Stone", stone), 2}};
    world.Step(0.016f);
    EXPECT_EQ(q.Peek(), ItemStack(WOOD, 1));
    // No step follows the extraction: the slot's change event alone has to bring in the stone.
    EXPECT_EQ(q.ExtractAll(), ItemStack(WOOD, 1));
    EXPECT_EQ(q.Peek(), ItemStack(STONE, 2)) << "taking the item swaps in the next";
}

TEST_F(GatheringTest, InstanceValuesReplaceTheSlotAndFillFractionIsSafe) {
    auto& instSlot = Slot("Bucket");
    auto& water = Slot("Water");
    auto& link = instSlot.gameObject().AddComponent<LinkSlotsToInstanceValues>();
    auto maxCat = std::make_shared<CategoryWithInt>();
    maxCat->id = RuntimeID{30};
    auto curCat = std::make_shared<CategoryWithInt>();
    curCat->id = RuntimeID{31};
    auto plank = std::make_shared<BaseItemObject>();
    plank->id = PLANK;
    link.MaximumSource = engine::AssetRef<CategoryWithInt>("Max", maxCat);
    link.CurrentSource = engine::AssetRef<CategoryWithInt>("Cur", curCat);
    link.InstanceSlot = &instSlot;
    link.AffectedSlot = &water;
    link.ItemType = engine::AssetRef<BaseItemObject>("Plank", plank);
    // Both are instances of the same item and differ only in the data stored under their ids.
    const RuntimeID x = items->CreateInstance(WOOD), y = items->CreateInstance(WOOD);
    items->SetInstanceData(maxCat->id, x, std::any(10));
    items->SetInstanceData(curCat->id, x, std::any(5));
    items->SetInstanceData(maxCat->id, y, std::any(10));
    items->SetInstanceData(curCat->id, y, std::any(3));
    auto& fill = water.gameObject().AddComponent<AdditionalSlotEvents>();
    std::vector<float> fractions;
    fill.FillAmountAsFraction.AddListener([&](float f) { fractions.push_back(f); });
    // Lets Start run on the link and the fill events, so both are subscribed before the first
    // instance goes in.
    world.Step(0.016f);

    instSlot.InsertPossible({x, 1});
    EXPECT_EQ(water.Peek(), ItemStack(PLANK, 5));
    instSlot.ExtractAll();
    instSlot.InsertPossible({y, 1});
    // Adding would give 5 + 3 = 8, which is below the maximum of 10, so the capacity could not
    // hide that mistake.
    EXPECT_EQ(water.Peek(), ItemStack(PLANK, 3)) << "the new instance's value, not added to the old one";
    water.ExtractAmount(1);
    // The change in the water slot is written to y, the instance in the slot now: 3 - 1 = 2.
    EXPECT_EQ(items->GetDataOrDefault<int>(curCat->id, y), 2);
    instSlot.ExtractAll();
    EXPECT_TRUE(water.Peek().IsEmpty());
    // Without an instance the slot has neither content nor room. The fraction would then be 0 / 0,
    // which is not a number, hence the finite check below.
    EXPECT_EQ(water.MaximumCapacity.Value, 0);
    for (float f : fractions) EXPECT_TRUE(std::isfinite(f));
    EXPECT_FLOAT_EQ(fractions.back(), 0.0f) << "no capacity fills nothing";
}

TEST_F(GatheringTest, TouchingItemObjectsMergeIntoTheOlderOne) {
    // Each item gets its two wood before the combine script is added, so there is something to
    // merge at the first contact.
    auto item = [&](const char* name, float x) -> ItemSlotComponent& {
        engine::GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(Vector3(x, 0.5f, 0));
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<engine::Rigidbody>();
        auto& s = o.AddComponent<ItemSlotComponent>();
        s.InsertPossible({WOOD, 2});
        o.AddComponent<CombineSlotsOnCollide>();
        return s;
    };
    engine::GameObject& floor = world.CreateObject("Floor");
    // The box is 1 high, so its top face lies at y = -0.5 + 0.5 = 0, below the items' centres at
    // 0.5.
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().size = Vector3(20, 1, 20);
    ItemSlotComponent& older = item("Older", 0);
    ItemSlotComponent& newer = item("Newer", 0.9f);
    // The older object must survive the merge, and this is checked before its slot is read: 2 + 2
    // = 4.
    engine::Ref<engine::GameObject> keep(&older.gameObject());
    world.Advance(0.5f);
    ASSERT_TRUE(keep);
    EXPECT_EQ(older.Peek(), ItemStack(WOOD, 4));
    EXPECT_TRUE(newer.Peek().IsEmpty());
}

} // namespace
} // namespace Kelvrin::Crafting::Test
