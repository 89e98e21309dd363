/*
 * Runs the presenter, the mover and the numbered tile in scenes built from JSON text and checks
 * them against hand-computed times and values. Clip files are written before the scene that names
 * them is loaded. Frame lengths are chosen per test, fine where a moment matters and coarse where
 * only the final count does.
 */
#include "props/Presenter.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"
#include "props/PropsTestSupport.h"

namespace props {
namespace {

using engine::Vector3;

class PresenterTest : public ::testing::Test, public test::PropsFixture {
protected:
    // Builds the JSON list of clip names that AddClips writes: Clips(2) is
    // ["lines/L0","lines/L1"].
    std::string Clips(int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + "\"lines/L" + std::to_string(i) + "\"";
        return "[" + list + "]";
    }
    void AddClips(int n) {
        for (int i = 0; i < n; ++i)
            WriteAsset("lines/L" + std::to_string(i), R"({"type": "AnimationClip", "length": 0.5, "tracks": [{"property": "scale",
                "keys": [{"t": 0, "v": [1, 0.2, 1]}, {"t": 0.25, "v": [1, 1, 1]}, {"t": 0.5, "v": [1, 0.2, 1]}]}]})");
    }
};

TEST_F(PresenterTest, PresenterSpeaksEighteenLinesOverSeventySevenSeconds) {
    AddClips(18);
    ASSERT_TRUE(Load(R"({"name": "Room", "components": [{"type": "ShowRoom"}]},
        {"name": "Woman", "components": [{"type": "Woman", "LipSyncData": )" + Clips(18) + R"(, "lipSyncCharacter": "/Woman/Mouth"}],
         "children": [{"name": "Mouth", "components": [{"type": "LipSync"}]}]})"));
    const float dt = 1.0f / 60;
    runtime.world.Step(dt);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    auto& woman = *Find("/Woman").GetComponent<Woman>();
    auto& sync = *Find("/Woman/Mouth").GetComponent<LipSync>();
    EXPECT_EQ(woman.linesPlayed(), 1);
    EXPECT_FALSE(sync.isSpeaking()) << "each line starts 0.1 s late";
    // About 0.1 s of the clip has played by now, short of its peak at 0.25 s, where the scale
    // would be 1 and the check below could not tell it from a still mouth.
    runtime.world.Advance(0.2f, dt);
    EXPECT_TRUE(sync.isSpeaking());
    EXPECT_NE(Find("/Woman/Mouth").transform().localScale.y, 1.0f) << "the mouth follows the clip";
    // The waits add up to 77 s. This stops at about 76.7 s, inside the 4 s wait after the
    // seventeenth line, and the next advance crosses 77.
    runtime.world.Advance(76.5f, dt);
    EXPECT_EQ(woman.linesPlayed(), 17);
    runtime.world.Advance(0.5f, dt);
    EXPECT_EQ(woman.linesPlayed(), 18);
    EXPECT_EQ(sync.currentLine(), "lines/L17");
    EXPECT_EQ(sync.linesStarted(), 18);

    engine::LogCapture log;
    AddClips(5);
    // No lipSyncCharacter is set, so the lines must go to the LipSync on the same object.
    ASSERT_TRUE(Load(R"({"name": "Woman", "components": [{"type": "Woman", "LipSyncData": )" + Clips(5) +
                     R"(}, {"type": "LipSync"}]})"));
    // Quarter-second frames cover the 77 s in 320 steps; only the final counts matter here.
    runtime.world.Advance(80.0f, 0.25f);
    EXPECT_EQ(log.Count("5 of 18 lines"), 1u);
    EXPECT_EQ(Find("/Woman").GetComponent<LipSync>()->linesStarted(), 5);
}

TEST_F(PresenterTest, MoveFollowsItsCurveAndAZeroTimeJumpsToTheCurvesEnd) {
    ASSERT_TRUE(Load(R"({"name": "Box", "position": [0, 0, 0], "components": [{"type": "MoveAnimation", "time": 1}]})"));
    runtime.world.Step(0.1f);
    auto& mover = *Find("/Box").GetComponent<MoveAnimation>();
    mover.StartCoroutine(mover.Move(Find("/Box").transform(), {10, 0, 0}));
    // Starting the coroutine already runs it to its first wait, which moves the box by the last
    // frame's 0.1 s, so counting begins at 1.
    int frames = 1;
    // The limit of 100 frames ends the loop if the box never arrives.
    while (Find("/Box").transform().position().x < 10.0f - 1e-4f && frames < 100) {
        runtime.world.Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "reached in the frame the passed time reaches 1";

    MoveCurve overshoot;
    overshoot.keys = {{0, 0}, {0.5f, 1.5f}, {1, 0.8f}};
    // Halfway to the key at 0.5, so half of 1.5.
    EXPECT_FLOAT_EQ(overshoot.Evaluate(0.25f), 0.75f);
    Find("/Box").transform().SetPosition({0, 0, 0});
    // With zero time the move finishes inside this call, so no step is needed: the curve ends at
    // 0.8, and 0.8 x 10 = 8.
    mover.StartCoroutine(mover.Move(Find("/Box").transform(), {0, 10, 0}, 0.0f, overshoot));
    EXPECT_NEAR(Find("/Box").transform().position().y, 8.0f, 1e-4f);
}

TEST_F(PresenterTest, TileLabelsArePowersOfTwoAndBadIndexesAreLeftAlone) {
    ASSERT_TRUE(Load(R"({"name": "Tile", "components": [{"type": "SpriteRenderer", "sprite": "tile", "color": "#FFFFFFFF"},
        {"type": "NumberController", "textNumber": "/Tile/Label", "listColor": ["#FF0000FF", "#00FF00FF", "#0000FFFF"]}],
        "children": [{"name": "Label", "components": [{"type": "WorldText"}]}]})"));
    runtime.world.Step(1.0f / 60);
    auto& tile = *Find("/Tile").GetComponent<NumberController>();
    auto& label = Find("/Tile/Label").GetComponent<engine::WorldText>()->text;
    auto& sprite = *Find("/Tile").GetComponent<engine::SpriteRenderer>();
    // Index 0 is applied at start: 2 to the power of 1, and the first colour of the list.
    EXPECT_EQ(label, "2");
    EXPECT_EQ(sprite.color, engine::Color(1, 0, 0));
    struct Case {
        int index;
        const char* shown;
    } cases[] = {{1, "4"}, {10, "2048"}, {12, "8192"}, {-1, "1"}, {62, "9223372036854775808"}};
    for (const Case& c : cases) {
        tile.Index(c.index);
        EXPECT_EQ(label, c.shown) << c.index;
    }
    // Sets a known label, "8", and the last colour, so the rejected indexes below can be seen to
    // change neither.
    tile.Index(2);
    EXPECT_EQ(sprite.color, engine::Color(0, 0, 1));
    engine::LogCapture log;
    tile.Index(63);
    EXPECT_EQ(label, "8");
    tile.Index(-2);
    EXPECT_EQ(label, "8");
    EXPECT_EQ(log.Count("no label"), 2u);
    EXPECT_EQ(sprite.color, engine::Color(0, 0, 1)) << "no colour for those either";
    // A rejected index is still stored.
    EXPECT_EQ(tile.Index(), -2);
}

} // namespace
} // namespace props
