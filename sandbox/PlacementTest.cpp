/*
 * Exercises the placement processors one by one, by handing each a hand-filled PlacementInfo and
 * reading the record back, so neither a placer nor a pointer is needed. The port tests share a
 * fixture that resets PortManager around each test, because its registry is static. Several tests
 * go on with the same component after changing a setting, so later checks depend on the state left
 * by earlier ones. Bad settings are expected to log a message and still give a finite, predictable
 * result.
 */
#include "sandbox/Placement.h"
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

using namespace Placement;
using engine::Quaternion;
using engine::Vector3;

TEST(GridSnapTest, RoundsHalvesToEven) {
    engine::World world;
    auto& grid = world.CreateObject("G").AddComponent<Placement_GridSnapper>();
    // The negative halves matter most: -0.5 lies between -1 and 0 and goes to the even 0, while
    // -2.5 goes to -2, so the rule is not simply rounding away from zero.
    const struct {
        float in, out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-2.5f, -2}, {1.2f, 1}, {-1.7f, -2}};
    for (const auto& c : cases) {
        PlacementInfo info;
        info.Position = Vector3(c.in, c.in, c.in);
        grid.ProcessPlacement(info);
        EXPECT_EQ(info.Position, Vector3(c.out, c.out, c.out)) << c.in;
    }
    // At half-unit cells, 0.8 is 1.6 cells and rounds to 2, giving 1.0; 0.2 is 0.4 cells and
    // rounds to 0. Y is switched off and keeps 0.8.
    grid.GridSize = 0.5f;
    grid.SnapY = false;
    PlacementInfo info;
    info.Position = Vector3(0.8f, 0.8f, 0.2f);
    grid.ProcessPlacement(info);
    EXPECT_EQ(info.Position, Vector3(1.0f, 0.8f, 0.0f));

    engine::LogCapture log;
    grid.GridSize = 0;
    grid.OnValidate();
    EXPECT_EQ(log.Count("does not snap"), 1u);
    // The record still holds the previous result, so the equality below shows that a zero grid
    // leaves the position alone instead of dividing by it.
    grid.ProcessPlacement(info);
    EXPECT_TRUE(std::isfinite(info.Position.x));
    EXPECT_EQ(info.Position, Vector3(1.0f, 0.8f, 0.0f));
}

TEST(RotationSnapTest, StepsWrapAndZeroStepsCountAsOne) {
    engine::World world;
    auto& rot = world.CreateObject("R").AddComponent<Placement_AxisRotationSnapper>();
    // Going down from 0 passes through 3 and 2 and ends at 1, which checks the wrap below zero.
    for (int i = 0; i < 3; ++i) rot.Step(-1);
    EXPECT_EQ(rot.currentOrientation, 1);
    // A zero reading moves nothing, so this just reads the rotation of step 1 out of 4.
    EXPECT_EQ(rot.Step(0), Quaternion::AngleAxis(90, Vector3::up()));
    // Three steps up from 1 pass through 2 and 3 and wrap to 0.
    rot.Step(1);
    rot.Step(1);
    rot.Step(1);
    EXPECT_EQ(rot.currentOrientation, 0);

    engine::LogCapture log;
    rot.SnapCount = 0;
    rot.OnValidate();
    EXPECT_EQ(rot.SnapCount, 1);
    EXPECT_TRUE(log.Contains("counts as 1"));
    // With a single step, one step is a full turn and the orientation wraps straight back to 0.
    EXPECT_EQ(rot.Step(1), Quaternion::identity());
}

class PortSnapTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // Drops ports that other tests may have registered; TearDown does the same so that none of
        // this test's ports stay behind in the static registry.
        PortManager::Init();
        kind = std::make_shared<PortIdentifier>();
        // The kind links to itself, so two ports of this kind can connect. The link is a raw
        // pointer, and the fixture's shared_ptr keeps its target alive.
        kind->Links = {kind.get()};
    }
    void TearDown() override { PortManager::Init(); }
    ConnectorPort& Port(engine::GameObject* parent, const std::string& name, Vector3 local, Quaternion rot) {
        engine::GameObject& o = world.CreateObject(name, parent);
        o.transform().localPosition = local;
        o.transform().localRotation = rot;
        auto& p = o.AddComponent<ConnectorPort>();
        p.type = engine::AssetRef<PortIdentifier>("Belt", kind);
        PortManager::RegisterPort(p);
        return p;
    }
    // A piece with one port half a unit behind its centre, as a preview has it (port disabled).
    Placement_PortSnapper& Piece() {
        engine::GameObject& piece = world.CreateObject("Piece");
        auto& snapper = piece.AddComponent<Placement_PortSnapper>();
        Port(&piece, "In", Vector3(0, 0, -0.5f), Quaternion::identity()).MarkIsVisualization();
        return snapper;
    }
    std::shared_ptr<PortIdentifier> kind;
};

TEST_F(PortSnapTest, SnappedPortTakesTheTargetsPose) {
    // Turned by 90 degrees, the piece's port offset of (0, 0, -0.5) becomes (-0.5, 0, 0), so the
    // piece has to stand at (4.5, 0, 2) for its port to meet this one.
    ConnectorPort& target = Port(nullptr, "Out", Vector3(4, 0, 2), Quaternion::Euler(0, 90, 0));
    auto& snapper = Piece();
    PlacementInfo info;
    info.InitialPosition = info.Position = Vector3(4.8f, 0, 2.3f);
    snapper.ProcessPlacement(info);
    // The type must match the stored one exactly; asking for a plain ConnectorPort pointer would
    // count as absent.
    engine::Ref<ConnectorPort> snapped;
    ASSERT_TRUE(info.TryGetGenericData(PlacementKeys::ConnectedPort, snapped));
    EXPECT_EQ(snapped.Get(), &target);
    // Where the piece's own port lands once the piece stands where the record says.
    const Vector3 ownPort = info.Position + info.Rotation * Vector3(0, 0, -0.5f);
    EXPECT_NEAR(Vector3::Distance(ownPort, target.Position()), 0.0f, 1e-4f);
    // The snapped port takes the target's own facing, not the opposite one.
    EXPECT_NEAR(Quaternion::Angle(info.Rotation, target.Rotation()), 0.0f, 0.1f);
    EXPECT_EQ(snapper.transform().position(), Vector3()) << "the transform is put back";
    EXPECT_TRUE(info.IsValid);
}

TEST_F(PortSnapTest, FarCandidatesDoNotSnapAndRequiredPortsInvalidate) {
    Port(nullptr, "Out", Vector3(0, 0, 0), Quaternion::identity());
    auto& snapper = Piece();
    snapper.RequiresPort = true;
    // The offsets lie on either side of the default range of 2. The far one runs first, while the
    // snapper has no earlier target to report.
    for (const auto& [offset, snaps] : {std::pair{2.5f, false}, std::pair{1.5f, true}}) {
        PlacementInfo info;
        // The own port sits 0.5 behind the centre, so both it and the point are `offset` away.
        info.InitialPosition = info.Position = Vector3(offset, 0, 0.5f);
        snapper.ProcessPlacement(info);
        EXPECT_EQ(info.IsValid, snaps) << offset;
        EXPECT_EQ(snapper.lastTarget() != nullptr, snaps) << offset;
    }
    engine::LogCapture log;
    snapper.PortSnapRange = 0;
    snapper.OnValidate();
    EXPECT_TRUE(log.Contains("snaps to no port"));
    PlacementInfo info;
    // The snapper did snap in the 1.5 case, so this also shows that an earlier target does not
    // make a record valid once the range is 0.
    snapper.ProcessPlacement(info);
    EXPECT_FALSE(info.IsValid);
    EXPECT_TRUE(std::isfinite(info.Position.x));
}

TEST_F(PortSnapTest, PreviousTargetKeepsWinningUntilAClearlyBetterOne) {
    ConnectorPort& first = Port(nullptr, "First", Vector3(0, 0, 0), Quaternion::identity());
    ConnectorPort& second = Port(nullptr, "Second", Vector3(1.6f, 0, 0), Quaternion::identity());
    auto& snapper = Piece();
    auto snapAt = [&](float x) {
        PlacementInfo info;
        // A z of 0.5 puts the piece's own port on the line through both targets, so its distances
        // to them run along x alone.
        info.Position = Vector3(x, 0, 0.5f);
        snapper.ProcessPlacement(info);
        return snapper.lastTarget();
    };
    // The order of calls matters: this one makes first the previous target that the next call is
    // measured against.
    EXPECT_EQ(snapAt(0.2f), &first);
    // At 1.0 the second is nearer (0.3 against 0.5) but not below half of the first score.
    EXPECT_EQ(snapAt(1.0f), &first);
    // The own port is now 0.2 from the second and 1.4 from the first, well below half, so the
    // target changes.
    EXPECT_EQ(snapAt(1.4f), &second);
}

TEST(DynamicTrackTest, VariantFollowsTheSideOfThePointer) {
    engine::World world;
    engine::GameObject& port = world.CreateObject("Port");
    auto& p = port.AddComponent<ConnectorPort>();
    // The port sits at the origin facing along z. A pointer at x 1, z 1 is 45 degrees to the side
    // and picks a curve, while x 0.3 is only about 17 degrees off and stays straight.
    const struct {
        Vector3 pointer;
        int variant;
    } cases[] = {{{0, 0, 1}, 0}, {{1, 0, 1}, 2}, {{-1, 0, 1}, 1}, {{0.3f, 0, 1}, 0}};
    for (const auto& c : cases) {
        PlacementInfo info;
        info.InitialPosition = c.pointer;
        info.SetGenericData(PlacementKeys::ConnectedPort, engine::Ref<ConnectorPort>(&p));
        EXPECT_EQ(DynamicTrack::ChooseVariant(info), c.variant) << c.pointer.x;
    }
    // Without a connected port there is no side to compare with, so the result is the straight
    // piece.
    PlacementInfo none;
    EXPECT_EQ(DynamicTrack::ChooseVariant(none), 0);

    engine::GameObject& track = world.CreateObject("Track");
    auto& dt = track.AddComponent<DynamicTrack>();
    engine::GameObject& straight = world.CreateObject("Straight", &track);
    engine::GameObject& right = world.CreateObject("Right", &track);
    dt.Straight = &straight;
    dt.Right = &right;
    PlacementInfo info;
    // This record has no port, so choosing afresh would give 0. Right becoming active shows that a
    // track which is not a preview follows the stored index.
    info.SetGenericData(PlacementKeys::PlacedObjectIndex, 2);
    dt.ProcessPlacement(info);
    EXPECT_FALSE(straight.activeSelf());
    EXPECT_TRUE(right.activeSelf());
}

TEST_F(SandboxTest, PlacedItemBecomesAFreshInstance) {
    engine::GameObject& chest = world.CreateObject("Chest");
    auto& slot = chest.AddComponent<ItemSlotComponent>();
    auto& inherit = chest.AddComponent<InheritPlacedItem>();
    inherit.MakePlacedItemIntoInstance = true;
    PlacementInfo info;
    info.SetGenericData(PlacementKeys::PlacedItemStack, ItemStack(WOOD, 1));
    inherit.PostprocessPlacement(info);
    const ItemStack held = slot.Peek();
    EXPECT_EQ(held.quantity.Value, 1);
    // The slot must hold an id of its own rather than WOOD itself; the archetype is what still
    // leads back to WOOD.
    EXPECT_TRUE(IsInstance(*items, held.itemID));
    EXPECT_EQ(items->TryGet<RuntimeID>(StaticCategories::Archetypes, held.itemID)->val, WOOD.val);
}

TEST(PlacementInfoTest, DataOfAnotherTypeIsAnErrorNotAThrow) {
    PlacementInfo info;
    info.SetGenericData(PlacementKeys::PlacedObjectIndex, std::string("two"));
    engine::LogCapture log;
    // A value that no result would give, to show that a failed lookup leaves the output untouched.
    int index = 7;
    EXPECT_FALSE(info.TryGetGenericData(PlacementKeys::PlacedObjectIndex, index));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(log.Contains("holds another type"));
}

} // namespace
} // namespace Kelvrin::Crafting::Test
