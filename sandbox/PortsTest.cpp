/*
 * Exercises how connector ports find, join and release one another, how items pass between a
 * joined pair on a timer, and which velocity a conveyor belt adds. The fixture makes two port
 * kinds, where x links to y and y links to nothing, so a connection has to be started from the x
 * side. PortManager keeps static state that outlives a test, so the fixture resets it before and
 * after each one. The port tests place ports with Port(), call the manager directly and then check
 * its answers, the open count and the events raised.
 */
#include <cmath>

#include "sandbox/Ports.h"
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

using namespace Placement;
using engine::Quaternion;
using engine::Vector3;

class PortsTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        PortManager::Init();
        x = std::make_shared<PortIdentifier>();
        y = std::make_shared<PortIdentifier>();
        // Links holds a raw pointer, so the fixture has to keep y alive for as long as x is in
        // use.
        x->Links = {y.get()};
    }
    // Runs before the fixture's world is destroyed, so the manager is emptied before the ports it
    // lists go away.
    void TearDown() override { PortManager::Init(); }
    // The kind must be set before the world is stepped, because a port that still has none by then
    // gets disabled, as the untyped test shows.
    ConnectorPort& Port(const std::string& name, std::shared_ptr<PortIdentifier> kind, Vector3 at) {
        engine::GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& p = o.AddComponent<ConnectorPort>();
        p.type = engine::AssetRef<PortIdentifier>(name, std::move(kind));
        PortManager::RegisterPort(p); // it registered at OnEnable before its kind was set
        return p;
    }
    std::shared_ptr<PortIdentifier> x, y;
};

TEST_F(PortsTest, KindsConnectOnlyTheWayTheyList) {
    ConnectorPort& px = Port("X", x, Vector3());
    ConnectorPort& py = Port("Y", y, Vector3(0.05f, 0, 0));
    EXPECT_TRUE(PortManager::EnumeratePotentialConnections(py).empty());
    EXPECT_EQ(PortManager::EnumeratePotentialConnections(px), (std::vector<ConnectorPort*>{&py}));
    EXPECT_FALSE(PortManager::TryConnectToNearest(py, nullptr));
    EXPECT_TRUE(PortManager::TryConnectToNearest(px, nullptr));
    EXPECT_EQ(PortManager::GetConnected(py), &px);
}

TEST_F(PortsTest, ConnectDistanceIsATenth) {
    // The sum 1 + 0.1f rounds to about 1.10000002, so the distance between the ports is a hair
    // above 0.1f and must still connect.
    for (const auto& [gap, connects] : {std::pair{0.1f, true}, std::pair{0.11f, false}}) {
        PortManager::Init();
        ConnectorPort& a = Port("A", x, Vector3(1, 0, 0));
        ConnectorPort& b = Port("B", y, Vector3(1 + gap, 0, 0));
        EXPECT_EQ(PortManager::TryConnectToNearest(a, nullptr), connects) << gap;
        world.DestroyImmediate(&a.gameObject());
        world.DestroyImmediate(&b.gameObject());
    }
}

TEST_F(PortsTest, DisablingOneSideReopensTheOtherAndDisconnectingTwiceIsHarmless) {
    ConnectorPort& a = Port("A", x, Vector3());
    ConnectorPort& b = Port("B", y, Vector3());
    int disconnects = 0;
    b.OnDisconnected.AddListener([&] { ++disconnects; });
    ASSERT_TRUE(PortManager::TryConnectPorts(a, b));
    EXPECT_EQ(PortManager::openCount(), 0u);
    // A disabled port leaves the open list instead of returning to it, so the count becomes 1 and
    // not 2.
    a.SetEnabled(false);
    EXPECT_FALSE(PortManager::IsConnected(b));
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(PortManager::openCount(), 1u) << "only the partner reopens";
    b.DisconnectPort();
    b.DisconnectPort();
    EXPECT_EQ(PortManager::openCount(), 1u) << "an open port is listed once";
    // The new port has to start the connection, since b is of kind y and links to nothing.
    ConnectorPort& c = Port("C", x, Vector3());
    EXPECT_TRUE(PortManager::TryConnectToNearest(c, nullptr));
    EXPECT_EQ(PortManager::GetConnected(b), &c);
}

TEST_F(PortsTest, APortWithoutKindNeverRegisters) {
    // The capture is created before the port so that it is listening when the error is logged.
    engine::LogCapture log;
    auto& p = world.CreateObject("Untyped").AddComponent<ConnectorPort>();
    world.Step(0.016f);
    EXPECT_EQ(PortManager::openCount(), 0u);
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(log.Contains("You must specify a PortIdentifier on the ConnectorPort on Untyped"));
}

TEST_F(PortsTest, BeltVelocityAlongItsPath) {
    auto& belt = world.CreateObject("Belt").AddComponent<ConveyorBeltMovement>();
    engine::GameObject& a = world.CreateObject("A");
    engine::GameObject& b = world.CreateObject("B");
    a.transform().SetPosition(Vector3(0, 0, 0));
    b.transform().SetPosition(Vector3(0, 0, 4));
    belt.PointA = &a;
    belt.PointB = &b;
    EXPECT_EQ(belt.PushAt(Vector3(0, 0, 0), Vector3()), Vector3(0, 0, 2)) << "at rest at the start";
    EXPECT_EQ(belt.PushAt(Vector3(0, 0, 2), Vector3(0, 0, 1)), Vector3(0, 0, 1)) << "only the difference";
    // Turning the far end by 90 degrees about Y makes it face +X, so the belt's direction now
    // changes along its length.
    b.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(belt.PushAt(Vector3(0, 0, 9), Vector3()), Vector3(2, 0, 0)) << "past the end: the end's direction";
    // Halfway between the ends the direction is turned by half of 90 degrees, so x is 2 *
    // sin(45°), about 1.414.
    const Vector3 mid = belt.PushAt(Vector3(0, 0, 2), Vector3());
    EXPECT_NEAR(mid.x, 2 * std::sin(0.25f * 3.14159265f), 1e-3f);

    // Coincident ends, and ends facing opposite ways, never give NaN.
    b.transform().SetPosition(Vector3());
    // With both ends at one point the path has no length to divide by, and directions 180 degrees
    // apart can cancel to zero when blended; the push must still have its full speed of 2.
    b.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    for (Vector3 c : {Vector3(), Vector3(0, 0, 1)}) {
        const Vector3 v = belt.PushAt(c, Vector3());
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_NEAR(v.magnitude(), 2.0f, 1e-3f);
    }
    // This flips A alone. B already faces -Z from its 180 degree turn, so the two ends agree
    // again.
    belt.ReverseA = true;
    b.transform().SetPosition(Vector3(0, 0, 4));
    EXPECT_EQ(belt.PushAt(Vector3(0, 0, 2), Vector3()), Vector3(0, 0, -2)) << "both ends reversed";
}

TEST_F(PortsTest, TransferPortMovesOnATimerAndReportsAFullDestination) {
    ConnectorPort& out = Port("Out", x, Vector3());
    auto& source = out.gameObject().AddComponent<ItemSlotComponent>();
    source.InsertPossible({WOOD, 1});
    auto& tp = out.gameObject().AddComponent<TransferPort>();
    tp.ExtractFrom = &source;
    ConnectorPort& in = Port("In", y, Vector3());
    auto& target = in.gameObject().AddComponent<ItemSlotComponent>();
    target.MaximumCapacity = 0;
    auto& receiver = in.gameObject().AddComponent<ReceiverPort>();
    receiver.InsertInto = &target;
    int full = 0, moved = 0;
    tp.OnDestinationFull.AddListener([&] { ++full; });
    tp.TransferEvent.AddListener([&](ItemStack) { ++moved; });
    EXPECT_FALSE(tp.enabled()) << "idle until connected";
    ASSERT_TRUE(PortManager::TryConnectPorts(out, in));
    EXPECT_TRUE(tp.enabled());
    // Three refusals in 1.6 s, then one success within the next 0.6 s, fit a try every half
    // second. A refused try must leave the item in the source.
    world.Advance(1.6f, 0.05f);
    EXPECT_EQ(full, 3);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(source.Peek(), ItemStack(WOOD, 1));
    // The slot reads its capacity anew at each insertion, so raising it here takes effect at the
    // next try.
    target.MaximumCapacity = 5;
    world.Advance(0.6f, 0.05f);
    EXPECT_EQ(target.Peek(), ItemStack(WOOD, 1));
    EXPECT_EQ(moved, 1);
}

} // namespace
} // namespace Kelvrin::Crafting::Test
