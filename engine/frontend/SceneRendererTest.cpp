/*
 * Renders small scenes built from JSON into an offscreen picture and checks the pixels, so the
 * layout, the cameras and the drawing are tested together. A typical test loads a scene, steps the
 * world once, renders, and then compares single pixels, counts of near colours, or the bounding
 * box of whatever differs from the background. Pixel positions have y pointing up, like the
 * layout's rects. Screen size, input state and the font folder variable are shared by the whole
 * process, so code that changes them here also sets them back or resets them before use.
 */
#include "engine/frontend/SceneRenderer.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/frontend/FrontendTestSupport.h"
#include "engine/frontend/Mask.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/ScreenshotCommand.h"
#include "engine/frontend/TextCache.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

using test::CountNear;
using test::InkBox;

// The same colour as #203040 on the Background image in LoadCanvas. The two must change together,
// because ink is found by its difference from this value.
constexpr Color32 BACKGROUND{32, 48, 64};

// A 400x300 screen with one canvas (scale 1: canvas units are pixels) over a plain background.
class SceneRendererTest : public ::testing::Test {
protected:
    // The screen size has to be set before a scene is loaded and laid out, and the component types
    // must be registered before a scene names them. Input is reset so that state from an earlier
    // test does not leak in.
    SceneRendererTest() {
        Screen::SetResolution(400, 300);
        Input::Reset();
        RegisterFrontendComponents(runtime.types);
    }
    // The resolution outlives the fixture, so it is put back for whatever test runs next.
    ~SceneRendererTest() override { Screen::Reset(); }

    // children: JSON objects placed on the canvas, after the background.
    void LoadCanvas(const std::string& children, const std::string& worldObjects = "") {
        // World objects come before the canvas in the document, and a comma is added only when
        // there is something to separate, so either argument may be empty. Background stretches
        // over the whole screen and hides the world behind it, which is why the world tests
        // deactivate it. A failed assertion here leaves this helper only; the calling test carries
        // on and reports its own failures too.
        const std::string doc = R"({"objects": [)" + worldObjects + (worldObjects.empty() ? "" : ",") + R"(
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
             "components": [{"type": "Image", "color": "#203040FF", "raycastTarget": false}]})" +
                                (children.empty() ? "" : ",") + children + "]}]}";
        ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Fixture", doc)) << doc;
        runtime.world.Step(1.0f / 60.0f);
    }
    // Returns void because a fatal assertion needs that. As in LoadCanvas, a failure ends the
    // helper and not the test.
    void Render() { ASSERT_TRUE(shot.Render(runtime)) << shot.error(); }

    // Screen rect of an object, from the layout.
    Rect BoundsOf(const char* path) {
        // Fatal assertions cannot be used in a function that returns a value, so a missing object
        // or node is reported as a non-fatal failure and yields a default Rect. The node comes
        // from the layout, so the scene must be loaded and laid out first.
        GameObject* obj = runtime.world.Find(path);
        EXPECT_NE(obj, nullptr) << path;
        const auto* node = obj ? runtime.layout.Find(*obj) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? node->bounds : Rect();
    }

    // Measures the text with SDL_ttf directly, giving an expected width that does not depend on
    // the renderer. It returns 0 when the font cannot be opened, which the callers catch by
    // requiring a minimum width. SDL_ttf counts its initialisations, so the TTF_Quit here undoes
    // only this function's own TTF_Init and leaves the renderer's fonts usable.
    static int TextWidth(const char* text, int px) {
        TTF_Init();
        TTF_Font* font = TTF_OpenFont(TextCache::FindFont("DejaVuSans", false, false).c_str(), px);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, text, &w, &h);
        if (font) TTF_CloseFont(font);
        TTF_Quit();
        return w;
    }

    // Must stay declared before shot, whose initialiser asks it for the content root; members are
    // built in this order and destroyed in reverse.
    Runtime runtime;
    OffscreenRenderer shot{runtime.resources.ContentRoot()};
};

TEST_F(SceneRendererTest, ImagesFillTheirRectsInTheirColour) {
    LoadCanvas(R"({"name": "Red", "rect": {"anchoredPosition": [-100, 50], "size": [80, 60]},
                   "components": [{"type": "Image", "color": "#FF0000FF"}]})");
    Render();
    ASSERT_EQ(shot.width(), 400);
    ASSERT_EQ(shot.height(), 300);
    // The rect spans x 60..140, y 170..230 (y up).
    EXPECT_EQ(shot.Pixel(100, 200), Color32(255, 0, 0));
    // The centre is (200 - 100, 150 + 50) = (100, 200). These two points lie two pixels in from
    // opposite corners, so they also show that an image without a sprite has square corners. The
    // misses below are three pixels outside an edge, which leaves room for a softened border.
    EXPECT_EQ(shot.Pixel(62, 172), Color32(255, 0, 0));
    EXPECT_EQ(shot.Pixel(138, 228), Color32(255, 0, 0));
    EXPECT_EQ(shot.Pixel(57, 200), BACKGROUND);
    EXPECT_EQ(shot.Pixel(100, 233), BACKGROUND);
    EXPECT_EQ(shot.Pixel(300, 50), BACKGROUND);
}

TEST_F(SceneRendererTest, TextIsPlacedByItsAlignmentInsideItsRect) {
    struct Case {
        const char* alignment;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{"UpperLeft", 0, 0}, {"MiddleCenter", 1, 1}, {"LowerRight", 2, 2}};
    const int textWidth = TextWidth("HELLO", 32);
    ASSERT_GT(textWidth, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        LoadCanvas(std::string(R"({"name": "Label", "rect": {"anchoredPosition": [0, 0], "size": [300, 160]},
                       "components": [{"type": "Text", "text": "HELLO", "fontSize": 32, "alignment": ")") +
                   c.alignment + R"("}]})");
        Render();
        const Rect box = BoundsOf("Canvas/Label"); // x 50..350, y 70..230
        // The search covers the whole screen and not just the label's rect, so text that spills
        // out widens the box and fails the containment checks.
        const auto ink = InkBox(shot, Rect(0, 0, 400, 300), BACKGROUND);
        ASSERT_TRUE(ink.has_value());
        // All of the text, and only the text, inside its rect.
        EXPECT_GE(ink->xMin(), box.xMin());
        EXPECT_LE(ink->xMax(), box.xMax());
        EXPECT_GE(ink->yMin(), box.yMin());
        EXPECT_LE(ink->yMax(), box.yMax());
        // Ink is usually a little narrower than the measured advance, since the blank margins of
        // the first and last letters are not inked, hence the 15 percent.
        EXPECT_NEAR(ink->width, textWidth, textWidth * 0.15);
        EXPECT_GT(ink->height, 18);
        EXPECT_LT(ink->height, 36);
        // Expected centres for left, centre and right, indexed by the case's column. For ink 100
        // wide in the box 50..350 they are 100, 200 and 300. The rows below work the same way, but
        // start from yMax because y points up. Their tolerance is wider, since capitals do not
        // fill the full height of a line.
        const float expectX[] = {box.xMin() + ink->width / 2, box.center().x, box.xMax() - ink->width / 2};
        EXPECT_NEAR(ink->center().x, expectX[c.column], 5);
        const float expectY[] = {box.yMax() - ink->height / 2, box.center().y, box.yMin() + ink->height / 2};
        EXPECT_NEAR(ink->center().y, expectY[c.row], 12);
    }
}

TEST_F(SceneRendererTest, LongTextWrapsAndColourTagsColourTheirWords) {
    LoadCanvas(R"({"name": "Label", "rect": {"size": [120, 200]},
                   "components": [{"type": "Text", "text": "one two <color=#FF0000>three</color> four five six",
                                   "fontSize": 20, "alignment": "UpperLeft"}]})");
    Render();
    const Rect box = BoundsOf("Canvas/Label");
    const auto ink = InkBox(shot, Rect(0, 0, 400, 300), BACKGROUND);
    ASSERT_TRUE(ink.has_value());
    EXPECT_LE(ink->xMax(), box.xMax());
    // One line of 20-pixel text is far lower than 50, so this height can only come from wrapping
    // inside the 120-pixel width.
    EXPECT_GT(ink->height, 50); // three lines or more
    EXPECT_GT(CountNear(shot, box, Color32(255, 0, 0)), 20);
    // Blue would appear if the tag's red and blue channels were swapped. The label's other colours
    // and the background are far from it.
    EXPECT_EQ(CountNear(shot, Rect(0, 0, 400, 300), Color32(0, 0, 255), 60), 0);
}

// A label told to fit its width shrinks onto one line where the same text would otherwise wrap.
// Kana, kanji and hangul come from the fallback font. Glyphs the fonts lack would all draw the
// same box, so two different strings of one length must draw different pictures.
TEST_F(SceneRendererTest, JapaneseAndKoreanTextDrawTheirOwnGlyphs) {
    struct Case {
        const char* language;
        const char* text;
        const char* other;
    };
    const Case cases[] = {{"ja", "こんにちは世界", "さようなら日本"}, {"ko", "안녕하세요", "감사합니다"}};
    // Turns a rendered label into one flag per pixel, row by row, set where the colour is clearly
    // not the background. Two results have the same size and order, so they can be compared index
    // by index.
    auto inkOf = [&](const char* text) {
        LoadCanvas(std::string(R"({"name": "Label", "rect": {"size": [380, 80]},
                       "components": [{"type": "Text", "text": ")") + text + R"(", "fontSize": 32}]})");
        Render();
        std::vector<bool> ink;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) ink.push_back(test::Distance(shot.Pixel(x, y), BACKGROUND) > 60);
        return ink;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Covers both renders of the case, so a missing fallback font shows up whichever string
        // triggers it.
        LogCapture capture;
        const auto a = inkOf(c.text);
        const auto b = inkOf(c.other);
        const auto inked = std::count(a.begin(), a.end(), true);
        EXPECT_GT(inked, 300);
        std::size_t differ = 0;
        // Counts pixels inked in one picture and not in the other. Both strings of a case have the
        // same number of characters, so rows of identical boxes would give about 0 here, while
        // real glyphs must differ by more than a quarter of the first picture's ink.
        for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
        EXPECT_GT(differ, static_cast<std::size_t>(inked / 4)) << "different characters drew the same boxes";
        EXPECT_FALSE(capture.Contains("no fallback font"));
    }
}

TEST_F(SceneRendererTest, WithoutTheFallbackFontTextIsStillDrawnAndWarnedOnce) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("hub-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The font has to be looked up before HUB_FONT_DIR is set, because afterwards the search is
    // pointed at this folder, which holds this one font.
    std::filesystem::copy_file(TextCache::FindFont("DejaVuSans", false, false), dir / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    ::setenv("HUB_FONT_DIR", dir.c_str(), 1);
    // Lives across both texts, so the count at the end shows that the warning is given once and
    // not once per label or per language.
    LogCapture capture;
    for (const char* text : {"こんにちは", "안녕하세요 Hello"}) {
        SCOPED_TRACE(text);
        LoadCanvas(std::string(R"({"name": "Label", "rect": {"size": [380, 80]},
                       "components": [{"type": "Text", "text": ")") + text + R"(", "fontSize": 32}]})");
        Render();
        EXPECT_TRUE(InkBox(shot, Rect(0, 0, 400, 300), BACKGROUND).has_value());
    }
    ::unsetenv("HUB_FONT_DIR");
    // The variable is cleared before the folder goes, so later tests do not look for fonts in a
    // folder that no longer exists.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(capture.Count("no fallback font"), 1u);
}

TEST_F(SceneRendererTest, BestFitKeepsALabelOnOneLineInsideItsWidth) {
    // The run without best fit is the control: it shows that "New game" at size 32 really is too
    // wide for 110 pixels, so the single line in the other run must come from shrinking.
    for (bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "best fit" : "wrapping");
        LoadCanvas(std::string(R"({"name": "Label", "rect": {"size": [110, 80]},
                       "components": [{"type": "Text", "text": "New game", "fontSize": 32, "alignment": "MiddleCenter",
                                       "resizeTextForBestFit": )") +
                   (fit ? "true" : "false") + "}]}");
        Render();
        const Rect box = BoundsOf("Canvas/Label");
        const auto ink = InkBox(shot, Rect(0, 0, 400, 300), BACKGROUND);
        ASSERT_TRUE(ink.has_value());
        EXPECT_LE(ink->xMax(), box.xMax() + 1);
        if (fit)
            EXPECT_LT(ink->height, 32) << "one line";
        else
            EXPECT_GT(ink->height, 40) << "two lines";
    }
}

TEST_F(SceneRendererTest, FillAmountAndGroupAlphaChangeWhatShows) {
    LoadCanvas(R"({"name": "Half", "rect": {"anchoredPosition": [-100, 0], "size": [100, 100]},
                   "components": [{"type": "Image", "color": "#FFFFFFFF", "imageType": "Filled", "fillAmount": 0.5}]},
                  {"name": "Quarter", "rect": {"anchoredPosition": [100, 60], "size": [80, 80]},
                   "components": [{"type": "Image", "color": "#FFFFFFFF", "imageType": "Filled",
                                   "fillMethod": "Radial360", "fillAmount": 0.25}]},
                  {"name": "Faded", "rect": {"anchoredPosition": [100, -80], "size": [60, 60]},
                   "components": [{"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image", "color": "#FFFFFFFF"}]})");
    Render();
    const Color32 white(255, 255, 255);
    // Horizontal fill from the left: x 50..100 shown, 100..150 not.
    EXPECT_EQ(shot.Pixel(70, 150), white);
    EXPECT_EQ(shot.Pixel(130, 150), BACKGROUND);
    // A quarter of a clockwise sweep from the top: the top-right quadrant only (centre 300, 210).
    EXPECT_EQ(shot.Pixel(315, 225), white);
    EXPECT_EQ(shot.Pixel(285, 225), BACKGROUND);
    EXPECT_EQ(shot.Pixel(315, 195), BACKGROUND);
    // Half alpha over the background.
    const Color32 faded = shot.Pixel(300, 70);
    // Half of white plus half of the background: red is (255 + 32) / 2 = 143 and blue is (255 +
    // 64) / 2 = 159. The tolerance of 3 absorbs the rounding of alpha and colour.
    EXPECT_NEAR(faded.r, (255 + 32) / 2, 3);
    EXPECT_NEAR(faded.b, (255 + 64) / 2, 3);
}

TEST_F(SceneRendererTest, TheFieldBeingTypedIntoIsFramed) {
    LoadCanvas(R"({"name": "Field", "rect": {"size": [200, 50]},
                   "components": [{"type": "Image", "color": "#FFFFFFFF"}, {"type": "InputField"}]})");
    Render();
    EXPECT_EQ(shot.Pixel(101, 150), Color32(255, 255, 255)); // the left edge at x 100
    // The frame must show in the very next render, with no world step in between. The sample one
    // pixel in from the left edge changes colour, while the centre stays white because the frame
    // is an outline and not a fill.
    runtime.world.Find("Canvas/Field")->GetComponent<InputField>()->ActivateInputField();
    Render();
    EXPECT_EQ(shot.Pixel(101, 150), Color32(64, 153, 255));
    EXPECT_EQ(shot.Pixel(200, 150), Color32(255, 255, 255));
}

TEST_F(SceneRendererTest, MasksClipWhatLiesBelowThem) {
    // Two 100x100 windows (centres (100, 150) and (300, 150)), each over a 300-wide red bar.
    LoadCanvas(R"({"name": "Window", "rect": {"anchoredPosition": [-100, 0], "size": [100, 100]},
                   "components": [{"type": "RectMask2D"}],
                   "children": [{"name": "Bar", "rect": {"size": [300, 20]}, "components": [{"type": "Image", "color": "#FF0000FF"}]}]},
                  {"name": "Hidden", "rect": {"anchoredPosition": [100, 0], "size": [100, 100]},
                   "components": [{"type": "Image", "color": "#FFFFFFFF"}, {"type": "Mask", "showMaskGraphic": false}],
                   "children": [{"name": "Bar", "rect": {"size": [300, 20]}, "components": [{"type": "Image", "color": "#FF0000FF"}]}]},
                  {"name": "After", "rect": {"anchoredPosition": [0, 100], "size": [380, 20]},
                   "components": [{"type": "Image", "color": "#00FF00FF"}]})");
    Render();
    const Color32 red(255, 0, 0);
    EXPECT_EQ(shot.Pixel(100, 150), red);
    EXPECT_EQ(shot.Pixel(145, 150), red);
    EXPECT_EQ(shot.Pixel(160, 150), BACKGROUND); // the bar goes on, the window does not
    EXPECT_EQ(shot.Pixel(40, 150), BACKGROUND);
    EXPECT_EQ(shot.Pixel(300, 150), red);
    EXPECT_EQ(shot.Pixel(300, 180), BACKGROUND); // the mask's own white graphic is hidden
    EXPECT_EQ(shot.Pixel(240, 150), BACKGROUND);
    // At x 20 and y 250 the bar lies outside both windows, so a clip left active after its
    // children would remove it.
    EXPECT_EQ(shot.Pixel(20, 250), Color32(0, 255, 0)); // nothing after the masks is clipped
}

TEST_F(SceneRendererTest, WorldSpritesFollowTheCameraAndSortByLayerAndOrder) {
    // Orthographic size 5 on a 300-pixel-high screen: 30 pixels a unit; the camera at (1, 0)
    // puts world (1, 0) at the centre (200, 150).
    LoadCanvas("", R"(
      {"name": "Camera", "tag": "MainCamera", "position": [1, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000FF"}]},
      {"name": "Blue", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "block",
        "color": "#0000FFFF", "sortingOrder": 0, "size": [2, 2]}]},
      {"name": "Red", "position": [1.5, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "block",
        "color": "#FF0000FF", "sortingOrder": 1, "size": [2, 2]}]},
      {"name": "Green", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "block",
        "color": "#00FF00FF", "sortingLayerName": "Background", "sortingOrder": 50, "size": [4, 4]}]})");
    // Without the canvas background over it, the world shows.
    runtime.world.Find("Canvas/Background")->SetActive(false);
    runtime.world.Step(1.0f / 60.0f);
    Render();
    // In pixels, blue spans x 170..230, red 185..245 and green 140..260. At 190 all three overlap
    // and red's higher order wins; at 175 red is absent; at 150 only green remains. Green's order
    // of 50 does not lift it over the others, because the layer is compared before the order.
    EXPECT_EQ(shot.Pixel(190, 150), Color32(255, 0, 0)); // red (order 1) over blue
    EXPECT_EQ(shot.Pixel(175, 150), Color32(0, 0, 255)); // blue where red does not reach
    EXPECT_EQ(shot.Pixel(150, 150), Color32(0, 255, 0)); // the background layer below both
    EXPECT_EQ(shot.Pixel(30, 150), Color32(0, 0, 0));    // the camera's background
}

TEST_F(SceneRendererTest, TileMapsLinesAndWorldTextDrawInWorldUnits) {
    // 30 pixels a unit, world (0, 0) at the centre (200, 150).
    LoadCanvas("", R"(
      {"name": "Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000FF"}]},
      {"name": "Ground", "components": [{"type": "Tilemap", "color": "#00FF00FF"}]},
      {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[-5, -3, 0], [-1, -3, 0]],
        "startWidth": 0.2, "endWidth": 0.2, "startColor": "#FF0000FF", "endColor": "#FF0000FF"}]},
      {"name": "Score", "position": [0, 3, 0], "components": [{"type": "WorldText", "text": "42", "fontSize": 40}]})");
    runtime.world.Find("Canvas/Background")->SetActive(false);
    // Tiles are set by code here, so this has to come after the scene is loaded and before the
    // render.
    runtime.world.Find("Ground")->GetComponent<Tilemap>()->SetTile({2, 1, 0}, "grass");
    runtime.world.Step(1.0f / 60.0f);
    Render();
    // Cell (2, 1) starts 60 pixels right of and 30 above the centre (200, 150), and this sample is
    // its middle. The next one is the middle of the cell to its left.
    EXPECT_EQ(shot.Pixel(275, 195), Color32(0, 255, 0)); // cell (2, 1): x 260..290, y 180..210
    EXPECT_EQ(shot.Pixel(245, 195), Color32(0, 0, 0));   // cell (1, 1) is empty
    // The line runs from x = 200 - 150 = 50 to x = 200 - 30 = 170 at y = 150 - 90 = 60. A width of
    // 0.2 units is 6 pixels, so it covers y 57..63 and the sample at 66 is clear of it.
    EXPECT_EQ(shot.Pixel(110, 60), Color32(255, 0, 0));  // the line at y = -3, 6 pixels wide
    EXPECT_EQ(shot.Pixel(110, 66), Color32(0, 0, 0));
    // World (0, 3) is pixel (200, 240). The searched area ends at x 250, short of the tile that
    // starts at 260, so only the text is measured.
    const auto ink = InkBox(shot, Rect(150, 215, 100, 50), Color32(0, 0, 0));
    ASSERT_TRUE(ink.has_value());
    EXPECT_NEAR(ink->center().x, 200, 3);
    EXPECT_NEAR(ink->center().y, 240, 4);
}

TEST_F(SceneRendererTest, TurnedTextAndPicturesFollowTheirRotation) {
    // A long word and a long bar are wide when upright; a quarter turn stands them up, an eighth
    // lays them along the diagonal, and the whole label is still drawn.
    struct Case {
        float angle;
        bool tall;
    };
    // The wheel turns its child label, so the text must pick up its parent's rotation, while the
    // bar is turned by its own. Opposite angles give equal boxes here, so these cases check
    // orientation but not direction; the diagonal case further down checks that.
    const Case cases[] = {{0, false}, {90, true}, {-90, true}, {180, false}};
    const int wordWidth = TextWidth("WWWWWW", 28);
    ASSERT_GT(wordWidth, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const std::string rotation = std::to_string(c.angle);
        LoadCanvas(R"({"name": "Wheel", "rect": {"anchoredPosition": [-90, 0], "size": [10, 10]}, "rotation": [0, 0, )" +
                   rotation + R"(], "children": [
                         {"name": "Label", "rect": {"size": [200, 40]},
                          "components": [{"type": "Text", "text": "WWWWWW", "fontSize": 28, "alignment": "MiddleCenter"}]}]},
                       {"name": "Bar", "rect": {"anchoredPosition": [100, 0], "size": [120, 12]}, "rotation": [0, 0, )" +
                   rotation + R"(], "components": [{"type": "Image", "color": "#FF0000FF"}]})");
        Render();
        // The word is centred at x 200 - 90 = 110 and the bar at x 300, so each half of the screen
        // holds one of them and they can be measured separately.
        const auto word = InkBox(shot, Rect(0, 0, 200, 300), BACKGROUND);
        ASSERT_TRUE(word.has_value());
        EXPECT_NEAR(word->center().x, 110, 6);
        EXPECT_NEAR(word->center().y, 150, 6);
        // The longer side of the box is the word's length whichever way it is turned, so one check
        // serves the four angles and also catches letters that were cut off.
        EXPECT_NEAR(std::max(word->width, word->height), wordWidth, wordWidth * 0.15);
        EXPECT_EQ(word->height > word->width, c.tall);
        const auto bar = InkBox(shot, Rect(200, 0, 200, 300), BACKGROUND);
        ASSERT_TRUE(bar.has_value());
        EXPECT_NEAR(std::max(bar->width, bar->height), 120, 3);
        EXPECT_EQ(bar->height > bar->width, c.tall);
    }
    // An eighth of a turn: the word's ink spreads over both axes alike.
    LoadCanvas(R"({"name": "Wheel", "rect": {"size": [10, 10]}, "rotation": [0, 0, 45], "children": [
                     {"name": "Label", "rect": {"size": [200, 40]},
                      "components": [{"type": "Text", "text": "WWWWWW", "fontSize": 28, "alignment": "MiddleCenter"}]}]})");
    Render();
    const auto diagonal = InkBox(shot, Rect(0, 0, 400, 300), BACKGROUND);
    ASSERT_TRUE(diagonal.has_value());
    // A word of length L and height h turned by 45 degrees spans about (L + h) * 0.707 on both
    // axes. With L = 160 and h = 20 that is about 127 each way, above the required 0.7 * 160 =
    // 112.
    EXPECT_NEAR(diagonal->width, diagonal->height, 8);
    EXPECT_GT(diagonal->width, wordWidth * 0.7f);
    // Ink along the rising diagonal, none at the falling one's ends.
    EXPECT_GT(CountNear(shot, Rect(200 + wordWidth * 0.25f - 6, 150 + wordWidth * 0.25f - 6, 12, 12), Color32(255, 255, 255), 90), 0);
    EXPECT_EQ(CountNear(shot, Rect(200 - wordWidth * 0.3f - 6, 150 + wordWidth * 0.3f - 6, 12, 12), Color32(255, 255, 255), 90), 0);
}

TEST_F(SceneRendererTest, WorldTextTurnsWithItsObject) {
    LoadCanvas("", R"(
      {"name": "Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000FF"}]},
      {"name": "Label", "rotation": [0, 0, 90], "components": [{"type": "WorldText", "text": "WWWWWW", "fontSize": 30}]})");
    runtime.world.Find("Canvas/Background")->SetActive(false);
    Render();
    const auto ink = InkBox(shot, Rect(0, 0, 400, 300), Color32(0, 0, 0));
    ASSERT_TRUE(ink.has_value());
    // Upright, the word would be much wider than tall, so a height of more than twice the width
    // means the object's rotation reached the text. It must also turn about its own centre, which
    // stays at the middle of the screen.
    EXPECT_GT(ink->height, ink->width * 2);
    EXPECT_NEAR(ink->center().x, 200, 4);
    EXPECT_NEAR(ink->center().y, 150, 4);
}

TEST_F(SceneRendererTest, CardsAreDrawnFromTheirSpriteNames) {
    LoadCanvas(R"({"name": "Queen", "rect": {"anchoredPosition": [-120, 0], "size": [100, 140]},
                   "components": [{"type": "Image", "sprite": "Cards/hearts/hearts_Queen"}]},
                  {"name": "Ten", "rect": {"anchoredPosition": [0, 0], "size": [100, 140]},
                   "components": [{"type": "Image", "sprite": "Cards/spades/spades_Ten"}]},
                  {"name": "Back", "rect": {"anchoredPosition": [120, 0], "size": [100, 140]},
                   "components": [{"type": "Image", "sprite": "Cards/covers/Cover"}]})");
    Render();
    const Rect queen = BoundsOf("Canvas/Queen");
    const Rect ten = BoundsOf("Canvas/Ten");
    const Rect back = BoundsOf("Canvas/Back");
    const Color32 red(199, 15, 31);
    const Color32 black(26, 26, 31);
    const Color32 white(255, 255, 255);
    // A card covers 100 * 140 = 14000 pixels, so the minimum counts are loose: they ask for a
    // white face with some suit ink. The zero counts are the strict part, since a red suit must
    // contain no black ink and a black suit no red.
    EXPECT_GT(CountNear(shot, queen, white), 3000);
    EXPECT_GT(CountNear(shot, queen, red, 50), 300);
    EXPECT_EQ(CountNear(shot, queen, black, 30), 0);
    EXPECT_GT(CountNear(shot, ten, black, 50), 300);
    EXPECT_EQ(CountNear(shot, ten, red, 50), 0);
    EXPECT_GT(CountNear(shot, back, Color32(31, 59, 138), 30), 2000);
    // The rank sits in the card's upper-left corner.
    const Rect corner(queen.x + 4, queen.yMax() - 40, 30, 36);
    EXPECT_GT(CountNear(shot, corner, red, 60), 30);
}

// A PNG under assets/sprites/ is the sprite's picture, even where the name also reads as a card.
TEST(SceneRendererFilesTest, PngAssetsAreDrawnWhenPresent) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("hub-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets" / "sprites" / "Cards" / "hearts");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    // A plain magenta that a drawn ace of hearts would not show, so finding it proves that the
    // file was used.
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 0, 200, 255));
    ASSERT_EQ(SaveSurfacePng(picture, root / "assets" / "sprites" / "Cards" / "hearts" / "hearts_Ace.png"), "");
    SDL_FreeSurface(picture);
    {
        // This scope makes the runtime and the renderer go away before the content folder is
        // deleted below.
        LogCapture quiet; // no scene catalogue in this content folder
        // This test does not use the fixture, so it sets the resolution itself and resets it at
        // the end of the scope.
        Screen::SetResolution(200, 200);
        Runtime runtime(root);
        ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Png", R"({"objects": [{"name": "Canvas", "rect": {},
            "components": [{"type": "Canvas"}], "children": [{"name": "Ace", "rect": {"size": [64, 64]},
            "components": [{"type": "Image", "sprite": "Cards/hearts/hearts_Ace"}]}]}]})"));
        OffscreenRenderer shot(root);
        ASSERT_TRUE(shot.Render(runtime)) << shot.error();
        EXPECT_EQ(shot.Pixel(100, 100), Color32(200, 0, 200));
        // The 64-pixel image spans x 68..132, so this point is two pixels in from its left edge:
        // the 8-pixel picture is stretched to the whole rect.
        EXPECT_EQ(shot.Pixel(70, 100), Color32(200, 0, 200));
        Screen::Reset();
    }
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up does not turn into a
    // test failure.
    fs::remove_all(root, ec);
}

TEST_F(SceneRendererTest, APictureWithoutArtShowsItsNameUnlessItHasALabel) {
    LoadCanvas(R"({"name": "Plain", "rect": {"anchoredPosition": [-100, 0], "size": [160, 80]},
                   "components": [{"type": "Image", "sprite": "ui/shop_panel", "color": "#3060C0FF"}]},
                  {"name": "Labelled", "rect": {"anchoredPosition": [100, 0], "size": [160, 80]},
                   "components": [{"type": "Image", "sprite": "ui/shop_panel", "color": "#3060C0FF"}],
                   "children": [{"name": "Label", "rect": {"size": [10, 10]},
                                 "components": [{"type": "Text", "text": "", "fontSize": 20}]}]})");
    Render();
    const Color32 fill(48, 96, 192);
    const Rect plain = BoundsOf("Canvas/Plain");
    const Rect labelled = BoundsOf("Canvas/Labelled");
    // Trims 14 pixels from the left and right and 4 from the top and bottom, which keeps the
    // rounded corners out of the search. For the plain image, 20..180 by 110..190 becomes 34..166
    // by 114..186. The two images share sprite, colour and size, so ink in one and not in the
    // other comes down to the child label.
    const auto inner = [](Rect r) { return Rect(r.x + 14, r.y + 4, r.width - 28, r.height - 8); };
    EXPECT_TRUE(InkBox(shot, inner(plain), fill).has_value());
    EXPECT_FALSE(InkBox(shot, inner(labelled), fill).has_value());
    // Rounded: the very corner is the background.
    EXPECT_EQ(shot.Pixel(static_cast<int>(plain.x), static_cast<int>(plain.y)), BACKGROUND);
}

TEST_F(SceneRendererTest, DemoSceneShowsItsMessageAndButton) {
    // Replaces the fixture's 400x300 before the scene is loaded, so layout and picture both use
    // the larger size. The destructor still resets it.
    Screen::SetResolution(1280, 720);
    LogCapture quiet; // the demo's own component lives in app/
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("Demo"));
    runtime.world.Step(1.0f / 60.0f);
    Render();
    EXPECT_GT(test::DistinctColours(shot), 3u);
    const Color32 background(32, 48, 74);
    const Rect message = BoundsOf("Canvas/Message");
    // The strip is as wide as the screen and reaches 20 pixels above and below the message, so
    // text that left its rect would pull the measured centre away.
    const auto ink = InkBox(shot, Rect(0, message.y - 20, 1280, message.height + 40), background);
    ASSERT_TRUE(ink.has_value());
    EXPECT_NEAR(ink->center().x, message.center().x, 6);
    EXPECT_NEAR(ink->center().y, message.center().y, 8);
    const Rect button = BoundsOf("Canvas/GreetButton");
    // Ten pixels in from the left edge at mid height, where the button's own colour shows beside
    // its label.
    EXPECT_EQ(shot.Pixel(static_cast<int>(button.x + 10), static_cast<int>(button.center().y)), Color32(58, 123, 213));
    EXPECT_TRUE(InkBox(shot, button, Color32(58, 123, 213)).has_value()); // its label
}

TEST_F(SceneRendererTest, ScreenshotCommandWritesAPngOfTheScreen) {
    LogCapture quiet;
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("Demo"));
    // The folder does not exist yet, so the first run also shows that the command creates missing
    // parent folders.
    const auto file = std::filesystem::temp_directory_path() / ("hub-shot-" + std::to_string(::getpid()) + "/demo.png");
    std::ostringstream out, err;
    ScriptRunner runner(runtime, out, err);
    AddScreenshotCommand(runner);
    ASSERT_EQ(runner.Run("frames 2\nscreenshot " + file.string() + "\n", "shot.script"), 0) << err.str();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove_all(file.parent_path());
    // Folders cannot be created under /proc even by a privileged user, so the write fails wherever
    // the test runs. The failure must come back as exit code 1, with the script's name and line in
    // front of the message.
    EXPECT_EQ(runner.Run("screenshot /proc/no/such/dir/x.png\n", "bad.script"), 1);
    EXPECT_NE(err.str().find("bad.script:1: screenshot: cannot write"), std::string::npos) << err.str();
}

} // namespace
} // namespace engine
