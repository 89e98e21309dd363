/*
 * Checks which tile a probe reports: the lowest z wins, disabled tiles and foreign colliders are
 * looked through, a world that is not the running one yields null, and a replaced query is used in
 * place of physics. The cases build their own ProbeScene, so no tiles carry over between them.
 */
#include "slot/engine/RayCaster.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "slot/engine/SlotSymbol.h"

namespace Vexo {
namespace {

// Loose tiles and a probe at the origin, in a fresh world.
struct ProbeScene {
    engine::World world;
    // Declared after world because its initializer creates the object there.
    RayCaster& probe = world.CreateObject("Probe").AddComponent<RayCaster>();

    SlotSymbol& Tile(const std::string& name, engine::Vector3 position)
    {
        engine::GameObject& o = world.CreateObject(name);
        o.transform().localPosition = position;
        auto& s = o.AddComponent<SlotSymbol>();
        // The box takes the tile's size, so the point test covers the tile's area.
        o.AddComponent<engine::BoxCollider2D>().size = s.size;
        return s;
    }
};

TEST(RayCasterTest, TheNearestTileUnderTheProbeWins)
{
    // Both creation orders, so the answer cannot come from the order the tiles were added in.
    for (bool nearFirst : {true, false}) {
        ProbeScene scene;
        SlotSymbol* nearTile = nullptr;
        SlotSymbol* farTile = nullptr;
        if (nearFirst) {
            nearTile = &scene.Tile("near", {0.5f, 0.5f, -1});
            farTile = &scene.Tile("far", {-0.5f, 0, 2});
        } else {
            farTile = &scene.Tile("far", {-0.5f, 0, 2});
            nearTile = &scene.Tile("near", {0.5f, 0.5f, -1});
        }
        scene.world.Step(0.02f);
        EXPECT_EQ(scene.probe.GetSymbol(), nearTile) << "near first " << nearFirst;

        // Moved by code between frames: the query sees the new places at once.
        nearTile->transform().localPosition = {0, 3, -1};
        // The near tile now sits at y = 3, off the probe at the origin, while the far tile's box
        // still covers it.
        EXPECT_EQ(scene.probe.GetSymbol(), farTile) << "near first " << nearFirst;
        farTile->transform().localPosition = {0, 0, -5};
        nearTile->transform().localPosition = {0, 0, -1};
        // z = -5 lies nearer than -1, so the variable names no longer match the depth order.
        EXPECT_EQ(scene.probe.GetSymbol(), farTile) << "near first " << nearFirst;
        farTile->transform().localPosition = {10, 0, -5};
        EXPECT_EQ(scene.probe.GetSymbol(), nearTile) << "near first " << nearFirst;
        nearTile->transform().localPosition = {10, 2, -1};
        EXPECT_EQ(scene.probe.GetSymbol(), nullptr) << "near first " << nearFirst;
    }
}

TEST(RayCasterTest, CollidersThatAreNoActiveTileAreLookedThrough)
{
    ProbeScene scene;
    SlotSymbol& back = scene.Tile("back", {0, 0, 3});
    SlotSymbol& hidden = scene.Tile("hidden", {0, 0, 1});
    // The hidden tile at z 1 is nearer than the back one at z 3, so it would be reported if the
    // enabled check were lost.
    hidden.SetEnabled(false);
    // A frame over the window, and a tile whose box sits on a child object.
    engine::GameObject& frame = scene.world.CreateObject("Frame");
    frame.transform().localPosition = {0, 0, -2};
    frame.AddComponent<engine::BoxCollider2D>().size = {10, 10};
    scene.world.Step(0.02f);
    EXPECT_EQ(scene.probe.GetSymbol(), &back);

    engine::GameObject& tile = scene.world.CreateObject("child tile");
    auto& childTile = tile.AddComponent<SlotSymbol>();
    engine::GameObject& box = scene.world.CreateObject("box", &tile);
    box.transform().localPosition = {0, 0, 2};
    box.AddComponent<engine::BoxCollider2D>();
    // The box at z 2 beats the back tile at z 3. The tile is found through the box's parent, and
    // without another Step.
    EXPECT_EQ(scene.probe.GetSymbol(), &childTile);
}

TEST(RayCasterTest, AProbeOfAWorldThatIsNotRunningReadsNothing)
{
    ProbeScene scene;
    scene.Tile("tile", {0, 0, 0});
    engine::World other; // now the current world
    EXPECT_EQ(scene.probe.GetSymbol(), nullptr);
}

TEST(RayCasterTest, TheQueryCanBeReplaced)
{
    ProbeScene scene;
    // At x = 20 the tile is away from the probe, so physics would not return it.
    SlotSymbol& tile = scene.Tile("tile", {20, 0, 0});
    engine::Vector2 asked;
    const SlotPointQuery previous = SetSlotPointQuery([&](engine::World&, engine::Vector2 p) {
        asked = p;
        return &tile;
    });
    scene.probe.transform().localPosition = {1, 2, 3};
    EXPECT_EQ(scene.probe.GetSymbol(), &tile);
    EXPECT_EQ(asked.x, 1);
    EXPECT_EQ(asked.y, 2);
    // The query is static and the lambda holds references to this test's locals, so leaving it set
    // would let later tests reach dead objects.
    SetSlotPointQuery(previous);
    EXPECT_EQ(scene.probe.GetSymbol(), nullptr);
}

} // namespace
} // namespace Vexo
