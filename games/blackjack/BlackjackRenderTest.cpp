// The table drawn offscreen at the window's two shapes: landscape only, with readable cards.
#include <gtest/gtest.h>

#include <filesystem>

#include "account/AccountComponents.h"
#include "engine/frontend/FrontendTestSupport.h"
#include "engine/frontend/OffscreenSceneTest.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Screen.h"
#include "games/blackjack/BlackjackComponents.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::test::CountNear;

// The parameter is the window's width and height. The component types are registered in the
// constructor, before a test loads the scene that uses them.
class BlackjackRender : public engine::test::OffscreenSceneTest<testing::TestWithParam<std::pair<int, int>>> {
protected:
    BlackjackRender() : OffscreenSceneTest("bj-render") {
        RegisterAccountComponents(runtime.types);
        RegisterBlackjackComponents(runtime.types);
    }
};

// Places one chip, deals and counts pixels by colour. The limits are lower bounds, not exact
// counts, so both window shapes can share them.
TEST_P(BlackjackRender, ADealtRoundShowsCardFacesOnTheFelt) {
    engine::Screen::SetResolution(GetParam().first, GetParam().second);
    std::ostringstream out, err;
    engine::ScriptRunner runner(runtime, out, err);
    AddBlackjackScriptCommands(runner);
    // A failed command ends the test here, with the script's error text, as a picture of a
    // half-played round would say nothing.
    ASSERT_EQ(runner.Run("seed 3\nload BJScene\nframes 2\nclick /Canvas/ChipsPanel/Chip2\nclick /Canvas/DealButton\n"
                         "advance 4\n", "deal.script"), 0) << err.str();
    ASSERT_TRUE(shot.Render(runtime)) << shot.error();
    // Holds for the 720 x 1280 window too, where the picture must come out wider than the window
    // was set.
    EXPECT_GT(shot.width(), shot.height()) << "the table turns the screen to landscape";
    const engine::Rect all(0, 0, static_cast<float>(shot.width()), static_cast<float>(shot.height()));
    EXPECT_GT(CountNear(shot, all, Color32(255, 255, 255), 5), 4000) << "card faces";
    // Red and black are added together, so a deal with suits of mostly one colour still passes.
    EXPECT_GT(CountNear(shot, all, Color32(199, 15, 31), 50) + CountNear(shot, all, Color32(26, 26, 31), 40), 300)
        << "ranks and suits";
    EXPECT_GT(CountNear(shot, all, Color32(18, 122, 69), 12), 50000) << "the felt";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlackjackRender, testing::Values(std::pair{1280, 720}, std::pair{720, 1280}));

} // namespace
