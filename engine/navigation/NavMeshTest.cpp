/*
 * Tests the way from scene colliders to a walking agent: CollectSources picks colliders by box and
 * layer mask, an update turns them into mesh tiles, and an agent plans and walks on the result.
 * The direct update returns how many tiles it rebuilt, which shows whether unchanged tiles were
 * skipped; the async one returns an operation that is polled while the world is stepped. The
 * fixture gives each test a fresh world, but NavMesh is reached through static calls, so data
 * added to it has to be removed by the test that added it.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NavMeshTest : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, Vector3 at, Vector3 size) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    static NavMeshBuildSettings Settings() {
        NavMeshBuildSettings s;
        s.agentRadius = 0.2f;
        s.agentHeight = 2;
        s.agentClimb = 0.2f;
        s.agentSlope = 30;
        s.voxelSize = 0.25f;
        // 32 voxels of 0.25 make a tile 8 units wide, so bounds of 24 units take three tiles along
        // x and three along z.
        s.tileSize = 32;
        return s;
    }
    World world;
};

TEST_F(NavMeshTest, SmallTileSizeIsRaisedWithOneWarning) {
    // Has to exist before the data is constructed, because the warning is expected from the
    // constructor.
    LogCapture log;
    NavMeshBuildSettings s = Settings();
    s.tileSize = 1;
    NavMeshData data(s, Bounds(Vector3(), Vector3(100, 100, 100)));
    EXPECT_EQ(data.settings().tileSize, NavMeshBuildSettings::MIN_TILE_SIZE);
    EXPECT_EQ(log.Count("tile size 1 is below the minimum of 32 voxels"), 1u);
}

TEST_F(NavMeshTest, BuildsOverGroundAndRebuildsOnlyChangedTiles) {
    // The box is centred at y = -0.5 and 1 thick, so its top, the surface to walk on, lies at y =
    // 0.
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    NavMeshData data(Settings(), Bounds(Vector3(), Vector3(24, 24, 24)));
    auto sources = NavMeshBuilder::CollectSources(world, data.bounds(), ~0);
    ASSERT_EQ(sources.size(), 1u);
    const int first = NavMeshBuilder::UpdateNavMeshData(data, sources);
    EXPECT_EQ(first, data.tilesX() * data.tilesZ());
    EXPECT_GT(data.builtTileCount(), 0);
    Vector3 on;
    ASSERT_TRUE(data.SamplePosition(Vector3(3, 0.5f, 3), on, 1.0f));
    EXPECT_NEAR(on.y, 0.0f, 0.2f);
    EXPECT_FALSE(data.SamplePosition(Vector3(30, 0, 30), on, 1.0f)) << "outside the ground";

    // Nothing moved: nothing rebuilt. One obstacle: only the tiles it touches.
    EXPECT_EQ(NavMeshBuilder::UpdateNavMeshData(data, NavMeshBuilder::CollectSources(world, data.bounds(), ~0)), 0);
    // Covers only 3.5 to 4.5 in x and z, so some tiles must change but not the whole grid.
    Box("Crate", Vector3(4, 1, 4), Vector3(1, 2, 1));
    const int rebuilt = NavMeshBuilder::UpdateNavMeshData(data, NavMeshBuilder::CollectSources(world, data.bounds(), ~0));
    EXPECT_GT(rebuilt, 0);
    EXPECT_LT(rebuilt, data.tilesX() * data.tilesZ());
}

TEST_F(NavMeshTest, LayersTriggersAndControllersAreLeftOut) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20)).layer = 3;
    Box("Zone", Vector3(0, 1, 0), Vector3(2, 2, 2)).GetComponent<BoxCollider>()->isTrigger = true;
    world.CreateObject("Player").AddComponent<CharacterController>();
    GameObject& crate = Box("Crate", Vector3(3, 1, 3), Vector3(1, 1, 1));
    crate.AddComponent<Rigidbody>();
    GameObject& lift = Box("Lift", Vector3(-3, 1, 3), Vector3(1, 1, 1));
    lift.AddComponent<Rigidbody>().isKinematic = true;
    lift.layer = 3;
    EXPECT_EQ(NavMeshBuilder::CollectSources(world, Bounds(Vector3(), Vector3(50, 50, 50)), ~0).size(), 2u)
        << "the ground and the kinematic lift";
    // Mask 1 << 0 admits layer 0 alone: the ground and the lift drop out because they are on layer
    // 3, and the other three stay excluded for what they are.
    EXPECT_TRUE(NavMeshBuilder::CollectSources(world, Bounds(Vector3(), Vector3(50, 50, 50)), 1 << 0).empty());
}

TEST_F(NavMeshTest, AsyncRebuildLandsOnTheMainThreadAndAgentWalksAroundAWall) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    // Spans z from -6 to 6 on ground that reaches from -10 to 10, which leaves a way round at both
    // ends.
    Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 12));
    auto data = std::make_shared<NavMeshData>(Settings(), Bounds(Vector3(), Vector3(24, 24, 24)));
    NavMeshDataInstance added = NavMesh::AddNavMeshData(data);
    auto op = NavMeshBuilder::UpdateNavMeshDataAsync(world, *data, NavMeshBuilder::CollectSources(world, data->bounds(), ~0));
    // Stepping lets the finished build be taken over on this thread, and the sleep gives
    // background work real time. The cap of 600 rounds turns a build that never finishes into a
    // failed assertion instead of a hang.
    for (int i = 0; i < 600 && !op->isDone(); ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    ASSERT_GT(data->builtTileCount(), 0);

    GameObject& walker = world.CreateObject("Walker");
    walker.transform().SetPosition(Vector3(-4, 0, 0));
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.speed = 4;
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination(Vector3(4, 0, 0)));
    ASSERT_TRUE(agent.hasPath());
    EXPECT_GT(agent.pathCorners().size(), 2u) << "the wall is in the way";
    // The way round is about 15.5 units, roughly 4 seconds at speed 4, so 8 seconds leave ample
    // time to arrive.
    world.Advance(8.0f);
    EXPECT_NEAR(Vector3::Distance(agent.nextPosition(), Vector3(4, 0, 0)), 0.5f, 0.15f);
    EXPECT_LE(agent.remainingDistance(), 0.51f);

    // Disabled, it stays put whatever its destination.
    agent.SetEnabled(false);
    agent.SetDestination(Vector3(-4, 0, 0));
    world.Advance(1.0f);
    EXPECT_NEAR(walker.transform().position().x, agent.nextPosition().x, 0.01f);
    // It stopped about 0.5 short of x = 4, so any real walk back towards -4 would show as a
    // smaller x.
    EXPECT_GT(walker.transform().position().x, 3.0f);
    NavMesh::RemoveNavMeshData(added);
    EXPECT_EQ(NavMesh::dataCount(), 0u);
}

TEST_F(NavMeshTest, DataDestroyedDuringAsyncRebuildIsSafe) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    // Declared outside the block so that the operation outlives the data it was started for.
    std::shared_ptr<AsyncOperation> op;
    {
        NavMeshData data(Settings(), Bounds(Vector3(), Vector3(24, 24, 24)));
        op = NavMeshBuilder::UpdateNavMeshDataAsync(world, data, NavMeshBuilder::CollectSources(world, data.bounds(), ~0));
    }
    world.Step(1.0f / 60);
    // A single step has to be enough here: there is no polling loop to wait for a build whose data
    // is gone.
    EXPECT_TRUE(op->isDone());
}

} // namespace
} // namespace engine
