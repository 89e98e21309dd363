// The game in a real window (SDL's dummy video driver): a press in the field, a drag and a
// release with the mouse aim and fire the volley; the window keeps being a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "ads/AdsComponents.h"
#include "account/AccountComponents.h"
#include "engine/frontend/GameWindow.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/ballshooter/BallShooterComponents.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Player.h"

namespace {

namespace fs = std::filesystem;
using namespace ballshooter;

// Fixture for a game played in a window, with its preferences in a folder of its own under the
// temp directory. Members are built top to bottom and destroyed in reverse, so the preference
// store exists before the runtime, and the runtime outlives the window that refers to it.
class BallShooterWindow : public testing::Test {
protected:
    BallShooterWindow()
        : folder(fs::temp_directory_path() / ("bs-window-" + std::to_string(::getpid()))),
          prefs((fs::create_directories(folder), folder / "prefs.db")), useStore(prefs) {
        engine::Input::Reset();
        // SDL reads this hint when its video part starts, so it has to be set before Open.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        RegisterAccountComponents(runtime.types);
        RegisterBallShooterComponents(runtime.types);
        RegisterAdsComponents(runtime.types);
        std::string error;
        // ASSERT cannot be used in a constructor, so the result is kept for the test body to
        // assert.
        opened = window.Open({800, 600, "ball shooter", false}, error);
        EXPECT_TRUE(opened) << error;
    }
    ~BallShooterWindow() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        std::error_code ec;
        // With an error_code a failed removal does not throw out of the destructor.
        fs::remove_all(folder, ec);
    }
    // A mouse event at a window point (pixels, y down).
    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        const Uint32 id = SDL_GetWindowID(window.sdlWindow());
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local may go; a later Frames call handles
        // it.
        SDL_PushEvent(&e);
    }
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window.Frame(1.0f / 60.0f));
    }

    fs::path folder;
    engine::Prefs prefs;
    engine::PrefsOverride useStore;
    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::GameWindow window{runtime};
    bool opened = false;
};

TEST_F(BallShooterWindow, TheMouseAimsAndFiresInTheWindow) {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("BallShooterGame"));
    Frames(30);
    EXPECT_EQ(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    GameManagerShot* game = FindGameManagerShot();
    ASSERT_NE(game, nullptr);
    Player* player = game->player.Get();
    ASSERT_NE(player, nullptr);
    // Read after the first frames, because GameManagerShot::Start asks for a new resolution.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const int x = w / 2, y = h / 2;
    Push(SDL_MOUSEMOTION, x, y);
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    Frames(2);
    EXPECT_TRUE(player->isDragging) << "a press in the field starts the aim";
    // The pointer ends 90 pixels left of the press, and the aim expected is +30 degrees: a drag to
    // the left turns the arrow the positive way.
    Push(SDL_MOUSEMOTION, x - 90, y);
    Frames(2);
    EXPECT_FLOAT_EQ(player->dragDistance, 30.0f);
    Push(SDL_MOUSEBUTTONUP, x - 90, y);
    Frames(2);
    EXPECT_TRUE(player->isShooting);
    Frames(20);
    // Either ball is 1 and no turn has ended, or ball is 0 and one turn has.
    EXPECT_EQ(game->ball + game->turns(), 1) << "the volley's ball is in the field, or already back";
}

} // namespace
