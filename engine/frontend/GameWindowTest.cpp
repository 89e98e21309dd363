/*
 * Drives a GameWindow frame by frame and checks what reaches the world, the stored preferences,
 * Screen, Input and the picture. The fixture loads a small scene into a Runtime and opens the
 * window on it. A test then queues SDL events or changes shared state, and nothing takes effect
 * until the next Frame call polls and steps. Application events come back through a journal that a
 * scene component writes. Input, Screen and the current Prefs are process-wide, so the fixture
 * resets or overrides them around each test.
 */
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The scene loader creates the recorder by type name, so a test cannot hand it a target; this
// global does that instead. It points at the fixture's list only between the fixture's constructor
// and destructor, and a recorder event outside that span would dereference null.
std::vector<std::string>* journal = nullptr;

// Writes the application events it gets into the journal; at quit it also stores a preference.
class AppEventRecorder : public Component {
public:
    void OnApplicationPause(bool paused) override { journal->push_back(paused ? "Pause:true" : "Pause:false"); }
    // GameWindow::Quit runs World::Quit before it saves the preferences, so a value set here still
    // reaches the file. Saving first would lose it.
    void OnApplicationQuit() override {
        journal->push_back("Quit");
        Prefs::Current().SetInt("closed", 1);
    }
};

// The window on SDL's dummy video driver: the real window code, without a display.
class GameWindowTest : public ::testing::Test {
protected:
    // The comma expression creates the folder before Prefs is given a path inside it. The process
    // id keeps test processes running side by side out of each other's files.
    GameWindowTest()
        : folder(fs::temp_directory_path() / ("hub-window-" + std::to_string(::getpid()))),
          prefs((fs::create_directories(folder), folder / "prefs.db")),
          useStore(prefs) {
        journal = &events;
        Input::Reset();
        // Must come before Open, which starts SDL's video subsystem and picks the driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        runtime.types.AddComponent<AppEventRecorder>("AppEventRecorder");
        // The button's centre lies 100 right of and 50 below the canvas centre (320, 240), at
        // (420, 190). Half its 200x80 size either way gives x 320..520 and y 150..230.
        const char* doc = R"({"objects": [
          {"name": "App", "components": [{"type": "AppEventRecorder"}]},
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Press", "rect": {"anchoredPosition": [100, -50], "size": [200, 80]},
             "components": [{"type": "Image", "color": "#3A7BD5FF"}, {"type": "Button"}]}]}]})";
        EXPECT_TRUE(runtime.scenes.LoadSceneFromText("Window", doc));
        std::string error;
        opened = window.Open({640, 480, "test", false}, error);
        EXPECT_TRUE(opened) << error;
    }
    // This body runs before the members are destroyed, so the window and runtime still exist here.
    // The error_code overload keeps a failed delete from throwing out of a destructor.
    ~GameWindowTest() override {
        journal = nullptr;
        Input::Reset();
        Screen::Reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window.sdlWindow());
        SDL_PushEvent(&e);
    }

    // Declaration order matters: folder, prefs and useStore each build on the one before. The
    // window comes after the runtime so that it is destroyed first, as its destructor writes to
    // runtime.events.
    std::vector<std::string> events;
    fs::path folder;
    Prefs prefs;
    PrefsOverride useStore;
    Runtime runtime;
    GameWindow window{runtime};
    bool opened = false;
};

TEST_F(GameWindowTest, AClickPushedThroughSdlPressesTheButton) {
    ASSERT_TRUE(opened);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 480);
    int clicks = 0;
    auto* button = runtime.world.Find("Canvas/Press")->GetComponent<Button>();
    auto connection = button->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    // The button spans x 320..520, y 150..230 (y up) on the 640x480 window.
    window.PushClick({420, 190});
    // PushClick turns y 190 into SDL's 480 - 190 = 290, counted from the top. The second frame
    // shows that the click is not counted again.
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_EQ(clicks, 1);
    window.PushClick({100, 400}); // beside it
    window.Frame(1.0f / 60.0f);
    window.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

// Each Frame stops polling at the button release, so the count must be right straight after it. An
// end-of-poll marker left in the queue would make the next click arrive a frame late; Open turns
// that marker off.
TEST_F(GameWindowTest, ClicksOneFrameApartEachPressTheButtonInTheirOwnFrame) {
    ASSERT_TRUE(opened);
    int clicks = 0;
    auto* button = runtime.world.Find("Canvas/Press")->GetComponent<Button>();
    auto connection = button->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    for (int i = 1; i <= 3; ++i) {
        window.PushClick({420, 190});
        ASSERT_TRUE(window.Frame(1.0f / 60.0f));
        EXPECT_EQ(clicks, i);
    }
}

TEST_F(GameWindowTest, ClosingTheWindowIsTheApplicationsQuit) {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    window.PushClose();
    EXPECT_FALSE(window.Frame(1.0f / 60.0f));
    EXPECT_TRUE(window.quit());
    EXPECT_TRUE(runtime.world.quitRequested());
    EXPECT_EQ(events, std::vector<std::string>{"Quit"});
    EXPECT_FALSE(window.Frame(1.0f / 60.0f)); // no frames after the quit, and no second quit
    EXPECT_EQ(events.size(), 1u);
    // The preference set during quit is in the file.
    Prefs reopened(folder / "prefs.db");
    EXPECT_EQ(reopened.GetInt("closed"), 1);
}

TEST_F(GameWindowTest, MinimisingPausesTheApplicationAndStopsFrames) {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    // Taken after the minimising frame. While minimised, Frame still returns true but leaves
    // before the world steps, so the count must hold still.
    const auto frames = runtime.world.time.frameCount;
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_EQ(runtime.world.time.frameCount, frames);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    // Events are polled before the minimised check, so the frame that reads the restore also steps
    // the world once.
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_EQ(runtime.world.time.frameCount, frames + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Pause:true", "Pause:false"}));
}

// The exact 480x640 needs a display with a usable height of at least 640 + 48 = 688; on a smaller
// one FollowScreenSize shrinks the window or keeps its old shape.
TEST_F(GameWindowTest, AGameForcingPortraitGetsATallWindow) {
    ASSERT_TRUE(opened);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 640);
    EXPECT_EQ(Screen::width(), 480);
    EXPECT_EQ(Screen::height(), 640);
}

TEST_F(GameWindowTest, ALockedCursorIsFreedByMinimisingAndEscapeStillReachesTheGame) {
    ASSERT_TRUE(opened);
    Input::SetCursorLockState(Input::CursorLockMode::Locked);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    // Built by hand because PushKey fills in the keycode but no scancode.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    key.key.windowID = SDL_GetWindowID(window.sdlWindow());
    SDL_PushEvent(&key);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::cursorLockState(), Input::CursorLockMode::Locked) << "the game decides what Escape does";
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_EQ(Input::cursorLockState(), Input::CursorLockMode::None);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Input::SetCursorLockState(Input::CursorLockMode::Locked);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_EQ(Input::cursorLockState(), Input::CursorLockMode::None);
}

TEST_F(GameWindowTest, AFullScreenRequestSizesTheWindowButKeepsItAWindow) {
    ASSERT_TRUE(opened);
    Screen::SetResolution(800, 600, true);
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    // An upper bound, since the window shrinks to fit the display: a usable area of 800x498 gives
    // a fit of (498 - 48) / 600 = 0.75, so 600x450. Screen is then set to the size the window
    // really got.
    EXPECT_LE(w, 800);
    EXPECT_LE(h, 600);
    EXPECT_EQ(Screen::width(), w);
}

TEST_F(GameWindowTest, AThreeDimensionalSceneShowsInTheWindowAsOffscreen) {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Cube", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera", "orthographic": false}]},
        {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light"}]},
        {"name": "Box", "rotation": [20, 30, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube", "materialColor": "#E03020FF"}]}]})"));
    ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    const fs::path file = folder / "window.png";
    ASSERT_EQ(window.SaveScreenshot(file), "");
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    // The channel shifts below rely on 32-bit ARGB, whatever format the PNG loaded as.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    OffscreenRenderer offscreen(runtime.resources.ContentRoot());
    ASSERT_TRUE(offscreen.Render(runtime));
    ASSERT_EQ(offscreen.width(), shot->w);
    int same = 0, red = 0, total = 0;
    for (int y = 0; y < shot->h; y += 16)
        for (int x = 0; x < shot->w; x += 16) {
            // Surface rows run top down while Pixel counts y upwards, so y = 0 reads row 479 of
            // 480. The pitch is in bytes, hence the division by 4.
            const auto* px = static_cast<const Uint32*>(shot->pixels) + (shot->h - 1 - y) * (shot->pitch / 4) + x;
            const Color32 w((*px >> 16) & 0xFF, (*px >> 8) & 0xFF, *px & 0xFF);
            const Color32 o = offscreen.Pixel(x, y);
            // The three channel differences are summed before the comparison: 2 + 2 + 2 passes, 7
            // in one channel fails.
            same += std::abs(w.r - o.r) + std::abs(w.g - o.g) + std::abs(w.b - o.b) <= 6;
            // The material is (224, 48, 32) and shading darkens it: at 60% it is about (134, 29,
            // 19) and still counts. Without this count, two equally blank pictures would pass.
            red += w.r > 120 && w.g < 90;
            ++total;
        }
    SDL_FreeSurface(shot);
    EXPECT_EQ(same, total) << "one drawing path";
    EXPECT_GT(red, 20) << "the cube is there";
}

// Here the quit is noticed after the world's step, not while polling. GameWindow::Quit then calls
// World::Quit a second time, and the journal must still hold a single entry.
TEST_F(GameWindowTest, AGameQuittingEndsTheLoopTheSameWay) {
    ASSERT_TRUE(opened);
    runtime.world.Quit();
    EXPECT_FALSE(window.Frame(1.0f / 60.0f));
    EXPECT_TRUE(window.quit());
    EXPECT_EQ(events, std::vector<std::string>{"Quit"});
}

} // namespace
} // namespace engine
