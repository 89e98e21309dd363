/*
 * Checks how commands finish and how the first-person and third-person players carry them out. The
 * fixture builds a small world whose player holds one slot in a child object, and the tests issue
 * commands to that player, then read the outcome from callbacks, slot contents, agent settings and
 * captured log text. Commands are held by shared pointers, so a test can keep one and ask whether
 * it finished after the player has dealt with it. The walking fixture adds the inventory and the
 * navigation agent used by the third-person tests that move.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "sandbox/Players.h"
#include "sandbox/SandboxComponents.h"
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

using namespace Demo;
using engine::Vector3;

// Completing runs the OnComplete callback first and the OnDone callback after it, and finished()
// is already true inside the first. The second Complete() and the Cancel() that follows change
// nothing and only leave log messages.
TEST(CommandTest, FinishedOnceCallbacksSeeItClosedAndMisuseIsLogged) {
    engine::LogCapture log;
    auto c = std::make_shared<MoveCommand>(Vector3());
    std::vector<std::string> calls;
    c->OnComplete([&] { calls.push_back(c->finished() ? "complete:finished" : "complete:open"); });
    c->OnCancel([&] { calls.push_back("cancel"); });
    c->OnDone([&] { calls.push_back("done"); });
    c->Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"complete:finished", "done"}));
    c->Complete();
    c->Cancel();
    EXPECT_TRUE(log.Contains("Trying to complete an already finished task."));
    EXPECT_TRUE(log.Contains("Trying to cancel an already finished task."));
    // The command was completed, not cancelled, yet a callback added through OnCancel at this
    // point still runs at once, along with the logged complaint.
    c->OnCancel([&] { calls.push_back("late"); });
    EXPECT_TRUE(log.Contains("Trying to subscribe to an already finished command."));
    EXPECT_EQ(calls.back(), "late") << "a late subscriber still runs";
    { auto forgotten = std::make_shared<StopCommand>(); }
    // The block above drops the only reference to an open command, so the message has to be
    // written by the time its closing brace is reached.
    EXPECT_TRUE(log.Contains("StopCommand was finalized without being cancelled or completed."));
}

// World with one category of placeable items and a builder for the player under test. The template
// and the resources are made from the type registry, so the types are registered first.
class PlayerTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        engine::RegisterEngineComponents(types);
        engine::RegisterPhysicsComponents(types);
        RegisterSandboxComponents(types);
        resources = std::make_unique<engine::Resources>(std::filesystem::temp_directory_path(), types);
        crate = std::make_shared<engine::Template>("Crate", engine::Json::parse(R"({"name": "Crate"})"), *resources);
        placeable = std::make_shared<CategoryWithPrefab>();
        placeable->id = RuntimeID{20};
        // Only WOOD is tied to a template. STONE stays without one on purpose, and the placing
        // test relies on that.
        items->AddDataCategory(placeable->id, "Placeable", {WOOD}, {std::any(crate)});
    }
    // Builds the player with its hand slot, inventory and equipped slot before adding P itself.
    // The object names matter, because Hand() and Agent() find their components by path. The world
    // is not stepped here, so a caller can still set fields on P before the first step.
    template <class P>
    P& Player(Vector3 at = Vector3()) {
        engine::GameObject& o = world.CreateObject("Player");
        o.transform().SetPosition(at);
        engine::GameObject& hand = world.CreateObject("Hand", &o);
        hand.AddComponent<ItemSlotComponent>();
        o.AddComponent<ChildSlotsInventory>();
        auto& eq = o.AddComponent<EquippedSlot>();
        eq.SetSlot(hand.GetComponent<ItemSlotComponent>());
        auto& p = o.AddComponent<P>();
        p.PlaceableData = engine::AssetRef<CategoryWithPrefab>("Placeable", placeable);
        return p;
    }
    // Dereferences the lookup directly, so Player() must have been called earlier in the same
    // test.
    ItemSlotComponent& Hand() { return *world.Find("Player/Hand")->GetComponent<ItemSlotComponent>(); }
    // The command data always describes a single item, which is why the placing test expects
    // exactly one to leave the hand.
    static PlacementInfo PlaceInfo(RuntimeID item, Vector3 at) {
        PlacementInfo info;
        info.Position = at;
        info.SetGenericData(PlacementKeys::PlacedItemStack, ItemStack(item, 1));
        return info;
    }

    // Declaration order matters: members are destroyed in reverse, so the template goes before the
    // resources it was built with, and those go before the registry they were given.
    engine::TypeRegistry types;
    std::unique_ptr<engine::Resources> resources;
    std::shared_ptr<engine::Template> crate;
    std::shared_ptr<CategoryWithPrefab> placeable;
};

// Issuing a second, separate command for the same target works as a toggle: the first begins the
// interaction, the next ends it, and the cursor lock follows.
TEST_F(PlayerTest, InteractingTwiceWithTheSameTargetEndsIt) {
    auto& player = Player<FirstPersonCommandablePlayer>();
    auto& target = world.CreateObject("Tree").AddComponent<BaseInteractable>();
    std::vector<std::string> events;
    target.OnBeginInteract.AddListener([&](engine::GameObject*) { events.push_back("begin"); });
    target.OnEndInteract.AddListener([&](engine::GameObject*) { events.push_back("end"); });
    world.Step(0.016f);
    player.IssueCommand(std::make_shared<InteractCommand>(&target));
    EXPECT_TRUE(player.interacting());
    EXPECT_FALSE(player.LockCursor) << "interacting frees the cursor";
    player.IssueCommand(std::make_shared<InteractCommand>(&target));
    EXPECT_FALSE(player.interacting());
    EXPECT_TRUE(player.LockCursor);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    auto move = std::make_shared<MoveCommand>(Vector3());
    bool cancelled = false;
    move->OnCancel([&] { cancelled = true; });
    // The cancel has to arrive within this call, as the world is not stepped before the check.
    player.IssueCommand(move);
    EXPECT_TRUE(cancelled) << "a first-person player does not walk to places";
}

TEST_F(PlayerTest, PlacingTakesOneItemOnlyWhenEverythingMatches) {
    auto& player = Player<FirstPersonCommandablePlayer>();
    world.Step(0.016f);
    Hand().InsertPossible({WOOD, 2});

    // The hand holds WOOD while the command names STONE, so it must be cancelled with both items
    // still in the slot.
    auto wrong = std::make_shared<PlaceCommand>(PlaceInfo(STONE, Vector3()));
    bool cancelled = false;
    wrong->OnCancel([&] { cancelled = true; });
    player.IssueCommand(wrong);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Hand().Peek(), ItemStack(WOOD, 2)) << "nothing left the slot";

    auto right = std::make_shared<PlaceCommand>(PlaceInfo(WOOD, Vector3(3, 0, 1)));
    engine::GameObject* placedObject = nullptr;
    ItemStack placedStack;
    right->OnPlaced = [&](engine::GameObject* o, ItemStack s) {
        placedObject = o;
        placedStack = s;
    };
    player.IssueCommand(right);
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(placedObject, nullptr);
    EXPECT_EQ(placedObject->name, "Crate");
    EXPECT_EQ(placedObject->transform().position(), Vector3(3, 0, 1));
    EXPECT_EQ(placedStack, ItemStack(WOOD, 1));
    // Two were inserted and one was placed, which leaves one.
    EXPECT_EQ(Hand().Peek(), ItemStack(WOOD, 1));

    // Stone is equipped but has no template: the lookup fails before the slot is touched.
    Hand().Discard();
    // The hand was emptied first, so item and command now agree and only the missing template can
    // stop the placement.
    Hand().InsertPossible({STONE, 1});
    auto noTemplate = std::make_shared<PlaceCommand>(PlaceInfo(STONE, Vector3()));
    player.IssueCommand(noTemplate);
    EXPECT_TRUE(noTemplate->finished());
    EXPECT_EQ(Hand().Peek(), ItemStack(STONE, 1));
}

TEST_F(PlayerTest, RangeCountsReachAboveButNotBelow) {
    auto& player = Player<ThirdPersonCommandablePlayer>();
    // Sideways the limit is exclusive: 0.99 is in range and 1.0 is not. Upwards 2.5 is still
    // reached and 4.1 is not, while 2.5 downwards is already too far.
    const struct {
        Vector3 offset;
        bool inRange;
    } cases[] = {{{0, 2.5f, 0}, true}, {{0, -2.5f, 0}, false}, {{0.5f, 3.4f, 0}, true}, {{0, 4.1f, 0}, false},
                 {{0.99f, 0, 0}, true}, {{1.0f, 0, 0}, false}};
    for (const auto& c : cases) EXPECT_EQ(player.IsInRangeOf(c.offset), c.inRange) << c.offset.x << "," << c.offset.y;
}

TEST_F(PlayerTest, ThirdPersonWithoutInventoryDisablesItself) {
    // Capturing starts before the player exists, so a message from any stage of its setup is
    // caught.
    engine::LogCapture log;
    auto& player = Player<ThirdPersonCommandablePlayer>();
    world.Step(0.016f);
    EXPECT_FALSE(player.enabled());
    EXPECT_TRUE(log.Contains("No target inventory for CommandablePlayer on Player."));
}

class WalkingTest : public PlayerTest {
protected:
    // The target inventory and the agent are in place before the first step. Without the inventory
    // that step would disable the player, as the test above shows.
    ThirdPersonCommandablePlayer& Walker() {
        auto& p = Player<ThirdPersonCommandablePlayer>();
        p.TargetInventory = p.GetComponent<ChildSlotsInventory>();
        p.gameObject().AddComponent<engine::NavMeshAgent>();
        world.Step(0.016f);
        return p;
    }
    engine::NavMeshAgent& Agent() { return *world.Find("Player")->GetComponent<engine::NavMeshAgent>(); }
};

TEST_F(WalkingTest, ASecondClickOnTheSameSpotRuns) {
    auto& p = Walker();
    p.SetDestination(Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(Agent().speed, 1.5f);
    // This point lies 0.4 from the previous destination and counts as the same spot, so the speed
    // rises from 1.5 to 5. The next one, at 9, lies 3.6 further on and brings back walking speed.
    p.SetDestination(Vector3(5.4f, 0, 0));
    EXPECT_FLOAT_EQ(Agent().speed, 5.0f);
    EXPECT_FLOAT_EQ(Agent().stoppingDistance, 0.5f);
    p.SetDestination(Vector3(9, 0, 0));
    EXPECT_FLOAT_EQ(Agent().speed, 1.5f);
}

TEST_F(WalkingTest, ANewMoveCancelsTheOpenOneAndAnInteractionChainsThroughAMove) {
    auto& p = Walker();
    engine::LogCapture log;
    auto first = std::make_shared<MoveCommand>(Vector3(5, 0, 0));
    bool firstCancelled = false;
    first->OnCancel([&] { firstCancelled = true; });
    p.IssueCommand(first);
    p.IssueCommand(std::make_shared<MoveCommand>(Vector3(-5, 0, 0)));
    EXPECT_TRUE(firstCancelled);

    engine::GameObject& tree = world.CreateObject("Tree");
    tree.transform().SetPosition(Vector3(4, 0, 0));
    auto& target = tree.AddComponent<BaseInteractable>();
    auto interact = std::make_shared<InteractCommand>(&target);
    p.IssueCommand(interact);
    // The player is at the origin and the tree at 4, beyond the sideways reach of 1, so the
    // interaction stays open while a walk becomes the current command.
    EXPECT_FALSE(interact->finished()) << "out of range: walks first";
    ASSERT_TRUE(p.current());
    // Arrive (the agent has no mesh here, so the test carries the player).
    p.transform().SetPosition(Vector3(3.5f, 0, 0));
    // At 3.5 the player is 0.5 from the tree, which is within reach. This step lets the walk end
    // and the waiting interaction begin.
    world.Step(0.016f);
    EXPECT_TRUE(interact->finished());
    EXPECT_TRUE(p.interacting());
    EXPECT_FALSE(p.current());
    p.IssueCommand(std::make_shared<StopCommand>());
    EXPECT_FALSE(p.interacting());
    // The phrase is common to the messages for completing, cancelling and subscribing too late, so
    // one search covers all three.
    EXPECT_FALSE(log.Contains("already finished")) << "normal play never misuses a command";
}

} // namespace
} // namespace Kelvrin::Crafting::Test
