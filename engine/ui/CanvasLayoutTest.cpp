/*
 * Loads small scenes from JSON text, lays them out and compares the resulting bounds with numbers
 * worked out by hand. Load builds the scene and updates the layout, and Bounds then reads a node
 * by its path. Expected rects are in screen pixels from the bottom left, on the 1920x1080 screen
 * that Screen::Reset leaves unless a test sets another resolution. After changing a rect or the
 * screen, a test must run Update or a world frame before it reads bounds again.
 */
#include "engine/ui/CanvasLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class CanvasLayoutTest : public ::testing::Test {
protected:
    // Screen is reached through static calls, so a resolution set by one test would outlive it;
    // resetting on both sides keeps the tests independent of their order.
    CanvasLayoutTest() : runtime(std::filesystem::temp_directory_path()) { Screen::Reset(); }
    ~CanvasLayoutTest() override { Screen::Reset(); }

    // children is pasted into the JSON array as it stands, so it may hold several objects
    // separated by commas. A failed ASSERT leaves only this helper, and the test body carries on
    // after it.
    void Load(const std::string& children, const std::string& canvas = R"({"type": "Canvas"})") {
        ASSERT_TRUE(runtime.scenes.LoadSceneFromText(
            "T", R"({"objects": [{"name": "Canvas", "rect": {}, "components": [)" + canvas + R"(], "children": [)" +
                     children + "]}]}"));
        runtime.layout.Update();
    }
    // A missing object or node is recorded as a failure with its path, and an empty Rect lets the
    // test go on to its other checks.
    Rect Bounds(const char* path) {
        GameObject* o = runtime.world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        const auto* n = o ? runtime.layout.Find(*o) : nullptr;
        EXPECT_NE(n, nullptr) << path;
        return n ? n->bounds : Rect();
    }
    RectTransform& RectOf(const char* path) { return static_cast<RectTransform&>(runtime.world.Find(path)->transform()); }

    Runtime runtime;
};

TEST_F(CanvasLayoutTest, AnchorsPivotAndSizePlaceRectsInScreenPixels) {
    Load(R"(
      {"name": "Centre", "rect": {"size": [200, 100]}},
      {"name": "TopBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, 80]},
       "children": [{"name": "Corner", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                                 "anchoredPosition": [-10, 10], "size": [30, 20]}}]},
      {"name": "Scaled", "scale": [2, 2, 1], "rect": {"anchoredPosition": [-500, 0], "size": [50, 50]}})");
    EXPECT_EQ(Bounds("/Canvas/Centre"), Rect(860, 490, 200, 100));
    // Stretched across x, the size is added to the parent's width: 1920 - 40 = 1880, leaving 20 at
    // each side. The pivot at the top hangs the 80 pixels down from 1080.
    EXPECT_EQ(Bounds("/Canvas/TopBar"), Rect(20, 1000, 1880, 80));
    // Anchored to the bar's bottom right (1900, 1000) with its pivot in the same corner: the
    // offset puts its right edge at 1890 and its bottom at 1010.
    EXPECT_EQ(Bounds("/Canvas/TopBar/Corner"), Rect(1900 - 10 - 30, 1010, 30, 20));
    // Scale works around the pivot at (460, 540), so 50 pixels become 100, half of them on each
    // side.
    EXPECT_EQ(Bounds("/Canvas/Scaled"), Rect(460 - 50, 540 - 50, 100, 100));
    // The transform follows, so world positions of interface objects are screen pixels.
    EXPECT_EQ(runtime.world.Find("/Canvas/Centre")->transform().position(), Vector3(960, 540, 0));
    Vector3 corners[4];
    GetWorldCorners(RectOf("/Canvas/Centre"), corners);
    EXPECT_EQ(corners[0], Vector3(860, 490, 0));
    EXPECT_EQ(corners[2], Vector3(1060, 590, 0));
}

TEST_F(CanvasLayoutTest, ReferenceSizeScalesWithTheScreen) {
    Screen::SetResolution(960, 540);
    Load(R"({"name": "Box", "rect": {"size": [200, 100]}})", R"({"type": "Canvas", "referenceSize": [1920, 1080]})");
    EXPECT_EQ(Bounds("/Canvas/Box"), Rect(430, 245, 100, 50));
    Screen::SetResolution(1920, 1080);
    runtime.layout.Update();
    EXPECT_EQ(Bounds("/Canvas/Box"), Rect(860, 490, 200, 100));
}

// Expand fits the whole reference rect in the screen whatever its shape (a portrait layout in a
// landscape window, letterboxed, and the other way round); Shrink covers the screen with it.
TEST_F(CanvasLayoutTest, ExpandFitsTheReferenceRectAndShrinkCoversTheScreen) {
    struct Case {
        const char* mode;
        int width, height;
        Rect panel; // a child the size of the reference rect, centred
    };
    // Against 1080x1920, a 1280x720 screen gives the ratios 1.185 and 0.375. Expand takes the
    // smaller: 1080 * 0.375 = 405 wide and 720 high. Shrink takes the larger: 1280 wide and
    // 2275.56 high, so the panel runs past the top and bottom.
    const Case cases[] = {
        {"Expand", 1280, 720, Rect(640 - 202.5f, 0, 405, 720)},
        {"Expand", 720, 1280, Rect(0, 640 - 640, 720, 1280)},
        {"Expand", 1080, 1920, Rect(0, 0, 1080, 1920)},
        {"Shrink", 1280, 720, Rect(0, 360 - 1137.7778f, 1280, 2275.5556f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        Load(R"({"name": "Panel", "rect": {"size": [1080, 1920]}})",
             std::string(R"({"type": "Canvas", "referenceSize": [1080, 1920], "screenMatchMode": ")") + c.mode + R"("})");
        const Rect b = Bounds("/Canvas/Panel");
        EXPECT_NEAR(b.x, c.panel.x, 0.01f);
        EXPECT_NEAR(b.y, c.panel.y, 0.01f);
        EXPECT_NEAR(b.width, c.panel.width, 0.01f);
        EXPECT_NEAR(b.height, c.panel.height, 0.01f);
    }
}

// A landscape reference and a piece's landscape place take over while the screen is wider than
// tall, and give way to the upright layout again when it turns back.
TEST_F(CanvasLayoutTest, LandscapeReferenceAndPlacesFollowTheScreenShape) {
    Screen::SetResolution(1280, 720);
    // The landscape place is 600x100 at scale 0.5, so it covers 300x50 reference units; hence the
    // half sizes 150 and 25 in the expected rects.
    Load(R"({"name": "Panel", "rect": {"anchoredPosition": [0, 500], "size": [400, 100]},
             "components": [{"type": "LandscapeRect", "anchoredPosition": [-500, 0], "size": [600, 100], "scale": 0.5}]})",
         R"({"type": "Canvas", "referenceSize": [1080, 1920], "landscapeReferenceSize": [1920, 1080],
             "screenMatchMode": "Expand"})");
    struct Case {
        int width, height;
        Rect panel;
    };
    // 1280x720 against 1920x1080: 2/3; 720x1280 against 1080x1920: 2/3 too.
    const Case cases[] = {
        {1280, 720, Rect(640 - 500 * 2 / 3.0f - 150 * 2 / 3.0f, 360 - 25 * 2 / 3.0f, 300 * 2 / 3.0f, 50 * 2 / 3.0f)},
        {720, 1280, Rect(360 - 200 * 2 / 3.0f, 640 + 500 * 2 / 3.0f - 50 * 2 / 3.0f, 400 * 2 / 3.0f, 100 * 2 / 3.0f)},
        {1280, 720, Rect(640 - 500 * 2 / 3.0f - 150 * 2 / 3.0f, 360 - 25 * 2 / 3.0f, 300 * 2 / 3.0f, 50 * 2 / 3.0f)},
    };
    // The first case comes back at the end to show that turning to portrait and back loses neither
    // place.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        runtime.world.Step(0.01f);
        runtime.layout.Update();
        const Rect b = Bounds("/Canvas/Panel");
        EXPECT_NEAR(b.x, c.panel.x, 0.05f);
        EXPECT_NEAR(b.y, c.panel.y, 0.05f);
        EXPECT_NEAR(b.width, c.panel.width, 0.05f);
        EXPECT_NEAR(b.height, c.panel.height, 0.05f);
    }
}

TEST_F(CanvasLayoutTest, LayoutGroupsPlaceChildren) {
    Load(R"(
      {"name": "List", "rect": {"size": [300, 400]},
       "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": true,
                       "padding": {"left": 5, "right": 5, "top": 20}}],
       "children": [{"name": "R1", "rect": {"size": [10, 50]}},
                    {"name": "R2", "rect": {"size": [10, 30]}, "components": [{"type": "LayoutElement", "preferredHeight": 60}]},
                    {"name": "Off", "active": false, "rect": {"size": [10, 30]}},
                    {"name": "R3", "rect": {"size": [10, 50]}}]},
      {"name": "Grid", "rect": {"anchoredPosition": [-600, 0], "size": [230, 230]},
       "components": [{"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 10], "childAlignment": "MiddleCenter"}],
       "children": [{"name": "G1", "rect": {}}, {"name": "G2", "rect": {}}, {"name": "G3", "rect": {}}]})");
    // List spans 810..1110 x 340..740; rows start 20 below its top, 10 apart.
    EXPECT_EQ(Bounds("/Canvas/List/R1"), Rect(815, 740 - 20 - 50, 290, 50));
    // R1 ends at 670 and the gap at 660. The LayoutElement's 60 replaces the rect's own 30, giving
    // 600..660. The width is 300 - 5 - 5 = 290 for every row, not the 10 in the rects.
    EXPECT_EQ(Bounds("/Canvas/List/R2"), Rect(815, 740 - 80 - 60, 290, 60));
    // The inactive Off takes neither a row nor a gap: R3 starts 10 below 600, at 590.
    EXPECT_EQ(Bounds("/Canvas/List/R3"), Rect(815, 740 - 150 - 50, 290, 50));
    // Two columns fit; the 210 x 210 block is centred in 230 x 230 (245..475 x 425..655).
    EXPECT_EQ(Bounds("/Canvas/Grid/G1"), Rect(255, 545, 100, 100));
    EXPECT_EQ(Bounds("/Canvas/Grid/G2"), Rect(365, 545, 100, 100));
    EXPECT_EQ(Bounds("/Canvas/Grid/G3"), Rect(255, 435, 100, 100));
}

TEST_F(CanvasLayoutTest, UnchangedFramesDoNoPassAndEitherLinkedValueMayMove) {
    Load(R"({"name": "Box", "rect": {"size": [100, 100]}})");
    const auto passes = runtime.layout.Passes();
    for (int i = 0; i < 5; ++i) runtime.world.Step(0.01f);
    EXPECT_EQ(runtime.layout.Passes(), passes);

    RectTransform& box = RectOf("/Canvas/Box");
    box.anchoredPosition = {100, 0};
    runtime.layout.Update();
    EXPECT_EQ(runtime.layout.Passes(), passes + 1);
    EXPECT_EQ(box.position(), Vector3(1060, 540, 0));

    box.SetPosition({200, 300, 0}); // a drag that follows the pointer
    runtime.layout.Update();
    // The world position wins here because it is the value that changed since the last pass. The
    // anchor is the screen centre, so the offset is (-760, -240).
    EXPECT_EQ(box.anchoredPosition, Vector2(200 - 960, 300 - 540));
    EXPECT_EQ(Bounds("/Canvas/Box"), Rect(150, 250, 100, 100));

    // A tween moving the anchored position is laid out on the frames it runs.
    Tweens::MoveAnchored(box, {0, 0}, 0.1f).SetEase(Ease::Linear);
    // 0.2 outlasts the 0.1 tween, so the box is back at its anchor. No Update call is made: the
    // world's own frames must have laid it out.
    runtime.world.Advance(0.2f, 0.05f);
    EXPECT_EQ(Bounds("/Canvas/Box"), Rect(910, 490, 100, 100));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(CanvasLayoutTest, WorldCanvasKeepsItsSizeInItsOwnUnitsAndTakesNoPointer) {
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", R"({"objects": [
        {"name": "Bar", "position": [5, 2, 0], "scale": [0.01, 0.01, 0.01], "rect": {"size": [160, 26]},
         "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
         "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-6, -6]},
                       "components": [{"type": "Image"}]}]}]})"));
    runtime.layout.Update();
    // Sizes ignore both the 0.01 scale and the position (5, 2): the bar is centred on its own
    // origin.
    EXPECT_EQ(Bounds("/Bar"), Rect(-80, -13, 160, 26));
    EXPECT_EQ(Bounds("/Bar/Fill"), Rect(-77, -10, 154, 20));
    // (0, 0) lies inside Fill's bounds, so a hit would be found if the canvas were treated as
    // screen space.
    EXPECT_EQ(runtime.layout.HitTest({0, 0}), nullptr);
    EXPECT_EQ(runtime.world.Find("/Bar")->transform().position(), Vector3(5, 2, 0)) << "the layout leaves it where it stands";
}

} // namespace
} // namespace engine
