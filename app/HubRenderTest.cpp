// The hub's own scenes drawn offscreen, as CI sees them: not blank, and known text where the
// layout puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/HubBackend.h"
#include "app/HubRegistry.h"
#include "engine/frontend/FrontendTestSupport.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Rect;
using engine::test::CountNear;
using engine::test::InkBox;

class HubRenderTest : public ::testing::Test {
protected:
    HubRenderTest()
        : folder(fs::temp_directory_path() / ("hub-render-" + std::to_string(::getpid()))),
          prefs((fs::create_directories(folder), folder / "prefs.db")),
          useStore(prefs) {
        engine::Input::Reset();
        RegisterHubComponents(runtime.types);
        std::string error;
        EXPECT_TRUE(backendService.Install("", folder, runtime.world, error)) << error;
    }
    ~HubRenderTest() override {
        backendService.Finish();
        engine::Screen::Reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Gets to the scene by the script's road, then draws it.
    void Show(const char* scene, int width, int height, const std::string& script) {
        engine::Screen::SetResolution(width, height);
        std::ostringstream out, err;
        engine::ScriptRunner runner(runtime, out, err);
        RegisterHubScriptCommands(runner, runtime);
        ASSERT_EQ(runner.Run(script + "expect-scene " + scene + "\n", "road.script"), 0) << err.str();
        ASSERT_TRUE(shot.Render(runtime)) << shot.error();
        EXPECT_EQ(shot.width(), width);
        EXPECT_GT(engine::test::DistinctColours(shot), 4u) << scene << " looks blank";
    }
    Rect BoundsOf(const char* path) {
        engine::GameObject* obj = runtime.world.Find(path);
        EXPECT_NE(obj, nullptr) << path;
        const auto* node = obj ? runtime.layout.Find(*obj) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? node->bounds : Rect();
    }
    // The text's ink, found against the colour just beside its rect, lies centred in the rect.
    void ExpectCentredText(const char* path, Color32 background) {
        SCOPED_TRACE(path);
        const Rect bounds = BoundsOf(path);
        // Inside by a pixel or two: edges land on neighbours' pixels when rects are not whole.
        const Rect box(bounds.x + 2, bounds.y + 2, bounds.width - 4, bounds.height - 4);
        const auto ink = InkBox(shot, box, background);
        ASSERT_TRUE(ink.has_value()) << "no text drawn in " << path;
        EXPECT_NEAR(ink->center().x, box.center().x, 6);
        EXPECT_NEAR(ink->center().y, box.center().y, box.height * 0.25f);
        EXPECT_GT(ink->width, 20);
    }

    fs::path folder;
    engine::Prefs prefs;
    engine::PrefsOverride useStore;
    engine::LogCapture log;
    engine::Runtime runtime;
    HubBackend backendService;
    engine::OffscreenRenderer shot{runtime.resources.ContentRoot()};
};

TEST_F(HubRenderTest, SignInSceneShowsItsTitleFieldsAndButtons) {
    Show("Login", 720, 1280, "load StartPanel\nsettle 0.2\nclick /Canvas/PlayButton\nsettle 0.2\n");
    const Color32 background(28, 33, 43); // the clear colour: the sign-in canvas has no backdrop
    ExpectCentredText("Canvas/LoginPanel/Title", background);
    // The user-name field is white with its grey placeholder in the middle.
    const Rect field = BoundsOf("Canvas/LoginPanel/Username");
    EXPECT_EQ(shot.Pixel(static_cast<int>(field.x + 4), static_cast<int>(field.center().y)), Color32(255, 255, 255));
    ExpectCentredText("Canvas/LoginPanel/Username/Placeholder", Color32(255, 255, 255));
    EXPECT_GT(CountNear(shot, field, Color32(128, 128, 128), 30), 20);
    // The sign-in button in its blue with its white label.
    const Color32 blue(51, 115, 204);
    const Rect button = BoundsOf("Canvas/LoginPanel/LoginButton");
    EXPECT_EQ(shot.Pixel(static_cast<int>(button.x + 8), static_cast<int>(button.center().y)), blue);
    ExpectCentredText("Canvas/LoginPanel/LoginButton/Label", blue);
    EXPECT_GT(CountNear(shot, button, Color32(255, 255, 255), 20), 30);
    // The register panel's title ("Create an account", same place) is not drawn over it.
    const Rect title = BoundsOf("Canvas/LoginPanel/Title");
    EXPECT_LT(InkBox(shot, title, background).value_or(Rect()).width, 160);
}

TEST_F(HubRenderTest, SolitaireDealsReadableCards) {
    Show("Solitaire", 1280, 720, "load Solitaire\nadvance 3\n");
    const Rect board(0, 60, 1280, 600);
    // Faces: white card bodies with red and black ranks; backs: the blue pattern.
    EXPECT_GT(CountNear(shot, board, Color32(255, 255, 255), 5), 5000);
    EXPECT_GT(CountNear(shot, board, Color32(199, 15, 31), 50) + CountNear(shot, board, Color32(26, 26, 31), 40), 500);
    EXPECT_GT(CountNear(shot, board, Color32(31, 59, 138), 30), 3000);
    // The move counter's text sits in its rect on the top bar.
    const Rect moves = BoundsOf("GameCanvas/TopBar/MovesText");
    const Color32 bar = shot.Pixel(static_cast<int>(moves.x + 1), static_cast<int>(moves.y + 1));
    ExpectCentredText("GameCanvas/TopBar/MovesText", bar);
}

} // namespace
