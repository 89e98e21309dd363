/*
 * Checks reels mainly by comparing two views of the same window: what the probes find in the scene
 * and what the reel or its strip says should be there. Most tests take the five-reel fixture
 * scene, start spins and step the world frame by frame until the reels rest. Loops that wait for a
 * stop have a frame limit, so a reel that fails to stop ends in a failed check and not in a hang.
 * The remaining tests use a bare world or mesh for refused strips, loading from a document and the
 * deformer's arithmetic.
 */
#include "slot/engine/SlotGroupBehavior.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "slot/engine/RandomMT.h"
#include "slot/engine/SlotEngineComponents.h"
#include "slot/engine/SlotTestScene.h"
#include "slot/engine/WinEvaluator.h"

namespace Vexo {
namespace {

using fixtures::FRAME;

TEST(SlotGroupBehaviorTest, ProbesReadTheLogicalWindowAfterSpins)
{
    fixtures::SlotTestScene scene;
    auto& first = *scene.reels[0];
    EXPECT_EQ(first.TilesGroup()->name, "Reel(Reel1)");
    ASSERT_EQ(first.SlotSymbols().size(), 30u);
    EXPECT_EQ(first.SlotSymbols()[7]->gameObject().name, "SlotSymbol: 07");
    EXPECT_EQ(first.SlotSymbols()[0]->IconID, first.settings.symbOrder[0]);

    WinEvaluator evaluator(scene.machine.MakeEvaluatorConfig());
    const SpinTimings timings = SpinTimings::FromMachine(scene.machine);
    // A fixed seed gives the same stops on every run.
    RandomMT targets(8);
    for (int spin = 0; spin < 6; ++spin) {
        int stopped = 0;
        for (auto* reel : scene.reels) {
            // The callback holds a reference to stopped, which is reset for each spin; a total of
            // 5 therefore means one call per reel.
            reel->NextRotateCylinderEase(timings, targets.RandomRange(0, 29), [&] { ++stopped; });
        }
        bool blurred = false;
        for (int f = 0; f < 400 && scene.AnySpinning(); ++f) {
            scene.world.Step(FRAME);
            // Latched over the whole spin, because the blurred sprite shows only while the tile is
            // fast and is gone again by the time the loop ends.
            blurred = blurred || first.SlotSymbols()[3]->ShownSprite().find("_blur") != std::string::npos;
        }
        ASSERT_FALSE(scene.AnySpinning());
        EXPECT_EQ(stopped, 5);
        EXPECT_TRUE(blurred);

        SlotWindow read;
        read.reels = 5;
        for (int r = 0; r < 5; ++r) {
            auto ids = scene.reels[static_cast<std::size_t>(r)]->ReadWindow();
            // The row count comes from the probes, so a reel with a missing row would not pass for
            // a full one.
            read.rows[static_cast<std::size_t>(r)] = static_cast<int>(ids.size());
            for (std::size_t j = 0; j < ids.size(); ++j) {
                read.Set(r, static_cast<int>(j), ids[j]);
            }
        }
        const SlotWindow logical = scene.LogicalWindow();
        // The cells are compared first and stop the test on a mismatch; the win check after it
        // shows that the evaluator draws the same result from both windows.
        ASSERT_EQ(read.cells, logical.cells) << "spin " << spin;
        EXPECT_EQ(evaluator.Evaluate(read, 20).winCoins, evaluator.Evaluate(logical, 20).winCoins);
    }
    // At rest the tiles show their plain sprites again.
    scene.world.Step(FRAME);
    EXPECT_EQ(first.SlotSymbols()[3]->ShownSprite().find("_blur"), std::string::npos);

    std::vector<SlotSymbol*> found;
    // Row 0 is the bottom of the window, so at least the first probe has to find this symbol.
    const int bottom = first.Reel()->LogicalSymbol(0);
    EXPECT_TRUE(first.HasSymbolInAnyRayCaster(bottom, found));
    EXPECT_EQ(found[0]->IconID, bottom);
}

// The probes read the window through the scene's 2D point query, after any series of spins,
// whatever the strip's length against the 30 tiles, with held reels and an endless turn.
TEST(SlotGroupBehaviorTest, ProbesReadTheStripWindowForAnyStripLength)
{
    // Short phases keep the many spins cheap, and the Back and Bounce easings run past or rebound
    // from the target before settling.
    SpinTimings quick;
    quick.mainRotTime = 0.6f;
    quick.inRotTime = 0.1f;
    quick.outRotTime = 0.1f;
    quick.mainRotType = EaseAnim::EaseInOutBack;
    quick.outRotType = EaseAnim::EaseOutBounce;
    // Lengths 1 and 2 are shorter than the window, 29 to 31 lie around the tile count and 100 has
    // far more symbols than tiles.
    for (int length : {1, 2, 29, 30, 31, 100}) {
        fixtures::SlotTestScene scene;
        const int icons = static_cast<int>(scene.machine.slotIcons.size());
        for (auto* reel : scene.reels) {
            reel->settings.symbOrder.clear();
            for (int i = 0; i < length; ++i) {
                // Before the modulo the values run 0, 7, 14, 22, 29: steps of 7, or 8 at each
                // third entry.
                reel->settings.symbOrder.push_back((i * 7 + i / 3) % icons); // neighbours differ
            }
            reel->CreateSlotCylinder(scene.machine.slotIcons, 30, nullptr);
        }
        scene.world.Step(FRAME);
        RandomMT draws(static_cast<std::uint64_t>(length));
        for (int spin = 0; spin < 8; ++spin) {
            // A value of -1 matches no reel, so all five turn. A held reel is still checked below
            // and must go on reading its old window.
            const int held = draws.RandomRange(-1, 4);
            // True on spins 1 and 5, unless reel 2, the one that turns endlessly, is being held.
            const bool endless = spin % 4 == 1 && held != 2;
            for (int r = 0; r < 5; ++r) {
                if (r != held) {
                    const int target = endless && r == 2 ? SlotReel::ENDLESS : draws.RandomRange(0, length - 1);
                    scene.reels[static_cast<std::size_t>(r)]->NextRotateCylinderEase(quick, target, nullptr);
                }
            }
            if (endless) {
                // A fixed number of frames, since an endless reel has no stop to wait for.
                for (int f = 0; f < 70; ++f) { // about two whole turns
                    scene.world.Step(FRAME);
                }
                // Without a target the reel would turn until the frame limit below and fail the
                // check after it.
                scene.reels[2]->SetNextOrder(draws.RandomRange(0, length - 1));
            }
            for (int f = 0; f < 1000 && scene.AnySpinning(); ++f) {
                scene.world.Step(FRAME);
            }
            ASSERT_FALSE(scene.AnySpinning());
            for (std::size_t r = 0; r < 5; ++r) {
                const SlotGroupBehavior& reel = *scene.reels[r];
                const auto& strip = reel.settings.symbOrder;
                const auto read = reel.ReadWindow();
                ASSERT_EQ(read.size(), 3u);
                for (int row = 0; row < 3; ++row) {
                    // The window wraps round the strip: at position 99 of 100 the rows are entries
                    // 99, 0 and 1, and at position 1 of 2 they are 1, 0 and 1.
                    const auto at = static_cast<std::size_t>((reel.CurrOrderPosition() + row) % length);
                    ASSERT_EQ(read[static_cast<std::size_t>(row)], strip[at])
                        << "strip " << length << " spin " << spin << " reel " << r << " row " << row;
                }
            }
        }
    }
}

// A frame of zero length moves nothing, yet it must neither reset a turning tile's speed nor take
// its blur away.
TEST(SlotGroupBehaviorTest, TileSpeedIsKeptOverAFrameWithoutTime)
{
    fixtures::SlotTestScene scene;
    auto& reel = *scene.reels[1];
    reel.NextRotateCylinderEase(SpinTimings::FromMachine(scene.machine), 5, nullptr);
    // Gives the reel time to pass the blur threshold, which the check on speed below confirms.
    for (int f = 0; f < 30; ++f) {
        scene.world.Step(FRAME);
    }
    SlotSymbol& tile = *reel.SlotSymbols()[2];
    // Taken by value, because tile is a reference and its speed may change in the next step.
    const float speed = tile.speed;
    EXPECT_GT(speed, SlotSymbol::BLUR_SPEED);
    scene.world.Step(0.0f);
    EXPECT_FLOAT_EQ(tile.speed, speed);
    EXPECT_NE(tile.ShownSprite().find("_blur"), std::string::npos);
}

// A reel's tiles leave the point query while it turns: the stop callback must already find the
// settled window, with no frame stepped in between, while the other reels still turn.
TEST(SlotGroupBehaviorTest, ProbesReadTheWindowInsideTheStopCallback)
{
    fixtures::SlotTestScene scene;
    const SpinTimings timings = SpinTimings::FromMachine(scene.machine);
    auto& first = *scene.reels[0];
    auto& last = *scene.reels[4];
    std::vector<int> readAtStop;
    std::vector<int> neighbourAtStop;
    // Both readings are made inside the callback, so they show the boxes as they are at that
    // moment. A non-empty readAtStop also ends the loop below.
    first.NextRotateCylinderEase(timings, 17, [&] {
        readAtStop = first.ReadWindow();
        neighbourAtStop = last.ReadWindow();
    });
    SpinTimings longer = timings;
    // Twice the main time keeps the last reel turning when the first one stops.
    longer.mainRotTime *= 2;
    last.NextRotateCylinderEase(longer, 3, nullptr);
    bool emptyWhileTurning = false;
    for (int f = 0; f < 1000 && readAtStop.empty(); ++f) {
        scene.world.Step(FRAME);
        if (f == 10) {
            // Sampled early in the turn, when all three probes should come back with NO_SYMBOL.
            emptyWhileTurning = first.ReadWindow() == std::vector<int>(3, NO_SYMBOL);
        }
    }
    ASSERT_EQ(readAtStop.size(), 3u);
    EXPECT_TRUE(emptyWhileTurning);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(readAtStop[static_cast<std::size_t>(row)], first.Reel()->LogicalSymbol(row)) << "row " << row;
    }
    // Guards the next check: the empty reading of the neighbour proves something only if that reel
    // was still turning.
    ASSERT_TRUE(last.IsSpinning());
    EXPECT_EQ(neighbourAtStop, std::vector<int>(3, NO_SYMBOL));
}

// A reel cancelled mid-turn, or disabled while it turns, answers its probes again at once.
TEST(SlotGroupBehaviorTest, ProbesReadACancelledReel)
{
    fixtures::SlotTestScene scene;
    const SpinTimings timings = SpinTimings::FromMachine(scene.machine);
    // Way 0 cancels reel 0 and way 1 disables reel 1, so each starts from a reel the other has not
    // touched.
    for (int way = 0; way < 2; ++way) {
        auto& reel = *scene.reels[static_cast<std::size_t>(way)];
        reel.NextRotateCylinderEase(timings, 11, nullptr);
        for (int f = 0; f < 25; ++f) {
            scene.world.Step(FRAME);
        }
        // Makes sure there is a turn to interrupt; a reel at rest would pass the checks below
        // without testing anything.
        ASSERT_TRUE(reel.IsSpinning());
        if (way == 0) {
            reel.CancelRotation();
        } else {
            // Disabling reaches CancelRotation through OnDisable.
            reel.SetEnabled(false);
        }
        ASSERT_FALSE(reel.IsSpinning());
        // Read with no frame stepped since the stop, so the boxes must already be back on.
        const auto read = reel.ReadWindow();
        ASSERT_EQ(read.size(), 3u);
        for (int row = 0; row < 3; ++row) {
            // The reel was cut off before arriving at position 11, so the rows are compared with
            // what the reel itself reports for its window.
            EXPECT_EQ(read[static_cast<std::size_t>(row)], reel.Reel()->WindowSymbol(row))
                << (way == 0 ? "cancelled" : "disabled") << " row " << row;
        }
    }
}

// Covers tiles copied from a template that uses a deformer, whose sprite is shown on a mesh that
// bends while the reel turns.
TEST(SlotGroupBehaviorTest, DeformedTilesShowTheirSpriteThroughTheMesh)
{
    fixtures::SlotTestScene scene;
    engine::GameObject& prefab = scene.world.CreateObject("TilePrefab");
    prefab.transform().localPosition = engine::Vector3(0, 0, 100); // out of the probes' way
    prefab.AddComponent<SlotSymbol>().useDeformer = true;
    scene.world.Step(FRAME); // the template starts and makes its own mesh
    auto& reel = *scene.reels[0];
    // Replaces the cylinder the fixture built, so the tiles of this reel are now copies of the
    // template.
    reel.CreateSlotCylinder(scene.machine.slotIcons, 30, &prefab);
    reel.NextRotateCylinderEase(SpinTimings::FromMachine(scene.machine), 4, nullptr);
    for (int f = 0; f < 30; ++f) {
        scene.world.Step(FRAME);
    }
    // A turning tile away from the reel's middle height has its mesh pulled in.
    SlotSymbol& tile = *reel.SlotSymbols()[2];
    // Stops the test here if there is no mesh, since the lines below dereference it.
    ASSERT_TRUE(tile.deformer);
    EXPECT_EQ(tile.ShownSprite(), tile.deformer->Texture());
    EXPECT_NE(tile.ShownSprite().find("_blur"), std::string::npos);
    EXPECT_NE(tile.deformer->Vertices()[0].x, tile.deformer->BaseVertices()[0].x);
    // Two tiles sit at different heights, so each needs a mesh of its own; a shared one would take
    // the shape of whichever was deformed last.
    EXPECT_NE(tile.deformer.get(), reel.SlotSymbols()[3]->deformer.get());
}

// Destroying the object in mid-spin drops the stop callback, which could otherwise reach into a
// component that is gone.
TEST(SlotGroupBehaviorTest, DestroyedReelStopsWithoutItsCallback)
{
    fixtures::SlotTestScene scene;
    int stopped = 0;
    scene.reels[0]->NextRotateCylinderEase(SpinTimings::FromMachine(scene.machine), 9, [&] { ++stopped; });
    scene.world.Step(FRAME);
    scene.world.Destroy(scene.reels[0]->gameObject());
    // Keeps stepping after the destruction, so that a leftover tween would have time to fire the
    // callback.
    for (int f = 0; f < 300; ++f) {
        scene.world.Step(FRAME);
    }
    EXPECT_EQ(stopped, 0);
}

// Reels aligned to their probes read, through those probes, the window the strip says, at
// every stop of every reel.
TEST(SlotGroupBehaviorTest, ProbesReadTheLogicalWindowAtEveryStopWithAndWithoutBaseLink)
{
    for (bool baseLink : {false, true}) {
        SCOPED_TRACE(baseLink ? "baseLink" : "plain");
        fixtures::SlotTestScene scene(baseLink);
        // The first strip's length serves as the number of stops for all the reels.
        const int stops = static_cast<int>(scene.machine.reels[0].symbOrder.size());
        for (int stop = 0; stop < stops; ++stop) {
            // Sends every reel to the same stop, so each pass of the loop checks five windows at
            // once.
            scene.SpinTo(std::vector<int>(scene.reels.size(), stop));
            const SlotWindow logical = scene.LogicalWindow();
            for (std::size_t r = 0; r < scene.reels.size(); ++r) {
                const auto ids = scene.reels[r]->ReadWindow();
                for (std::size_t j = 0; j < ids.size(); ++j) {
                    // The message counts reels from 1, to match object names such as Reel1.
                    ASSERT_EQ(ids[j], logical.At(static_cast<int>(r), static_cast<int>(j)))
                        << "reel " << r + 1 << " stop " << stop << " row " << j;
                }
            }
        }
    }
}

// A strip the reel cannot show is refused with one error line; the reel stays still.
TEST(SlotGroupBehaviorTest, ReelRefusesAnEmptyStripOrAnUnknownSymbol)
{
    struct Case {
        std::vector<int> strip;
        const char* error;
    };
    const Case cases[] = {
        {{}, "reel 'Reel': strip 'symbOrder' is empty; the reel stays still"},
        {{0, 1, 9}, "reel 'Reel': symbOrder[2]: symbol id 9 is outside the icon list (0..1); the reel stays still"},
        {{-2, 0}, "reel 'Reel': symbOrder[0]: symbol id -2 is outside the icon list (0..1); the reel stays still"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the errors of one do not count in the next.
        engine::LogCapture log;
        engine::World world;
        auto& reel = world.CreateObject("Reel").AddComponent<SlotGroupBehavior>();
        reel.settings.symbOrder = c.strip;
        // Two blank icons make 0 and 1 the only valid ids.
        reel.CreateSlotCylinder({SlotIcon{}, SlotIcon{}}, 30, nullptr);
        std::vector<std::string> errors;
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        // Comparing the whole list fails on a missing line, a different text or a second error.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        // A refused strip leaves no reel object at all, which is also why IsSpinning answers
        // false.
        EXPECT_EQ(reel.Reel(), nullptr);
        EXPECT_TRUE(reel.SlotSymbols().empty());
        EXPECT_FALSE(reel.IsSpinning());
    }
}

// Loads through the registry, as a scene would, so it covers both the registered names and the
// keys from Describe.
TEST(SlotGroupBehaviorTest, ReelSettingsLoadFromADocument)
{
    engine::TypeRegistry types;
    RegisterSlotEngineComponents(types);
    ASSERT_NE(types.FindComponent("SlotGroupBehavior"), nullptr);
    ASSERT_NE(types.FindAsset("SlotMachine"), nullptr);

    engine::World world;
    auto& reel = world.CreateObject("Reel").AddComponent<SlotGroupBehavior>();
    engine::LoadContext ctx("scene", "Slot");
    const auto json = engine::Json::parse(
        R"({"reel": {"symbOrder": [1, 2, 3], "spinStartRandomize": 50}, "baseLink": true})");
    // The document leaves out rayCasters, debugreel and maxWindowSize, and that must not count as
    // an error.
    types.FindComponent("SlotGroupBehavior")->fields->Load(&reel, json, ctx);
    EXPECT_EQ(ctx.ErrorCount(), 0);
    EXPECT_EQ(reel.settings.symbOrder, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(reel.baseLink);
}

TEST(SlotGroupBehaviorTest, DeformerPullsVerticesTowardsTheTileCentre)
{
    IconSpriteDeformerMesh mesh;
    mesh.Build(313, 313);
    // A grid of 11 by 4 vertices has 10 by 3 cells, each made of two triangles with three indices:
    // 44 vertices and 180 indices.
    ASSERT_EQ(mesh.Vertices().size(), 11u * 4u);
    EXPECT_EQ(mesh.Triangles().size(), 10u * 3u * 6u);
    mesh.Deform(0);
    // A vertex at the reel's middle height keeps its place; the top row moves in by the
    // effect of its distance.
    const auto& base = mesh.BaseVertices();
    const auto& v = mesh.Vertices();
    const std::size_t top = base.size() - 1;
    // The pull grows with the distance from the middle height and is capped at 10 units. At y =
    // 1.5, k is 0.15, so x shrinks to 0.97 and y to 0.955 of the base value.
    const float k = std::min(std::abs(base[top].y) / 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(v[top].x, base[top].x * (1 - 0.2f * k));
    EXPECT_FLOAT_EQ(v[top].y, base[top].y * (1 - 0.3f * k));
    mesh.Deform(-40); // far below: the full pull
    // Past the cap k is 1, which leaves 1 - 0.2 = 0.8 of x and 1 - 0.3 = 0.7 of y.
    EXPECT_FLOAT_EQ(v[0].x, base[0].x * 0.8f);
    EXPECT_FLOAT_EQ(v[0].y, base[0].y * 0.7f);
}

} // namespace
} // namespace Vexo
