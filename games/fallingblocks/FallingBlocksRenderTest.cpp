// The game drawn offscreen upright and wide: the well, the coloured blocks and the buttons.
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
#include "games/fallingblocks/FallingBlocksComponents.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::test::CountNear;

// Runs once for each width and height pair, with the types registered before the script loads a
// scene.
class FallingBlocksRender : public engine::test::OffscreenSceneTest<testing::TestWithParam<std::pair<int, int>>> {
protected:
    FallingBlocksRender() : OffscreenSceneTest("fb-render") {
        RegisterAccountComponents(runtime.types);
        RegisterFallingBlocksComponents(runtime.types);
    }
};

TEST_P(FallingBlocksRender, TheWellFitsWithItsBlocksAndButtons) {
    const auto [width, height] = GetParam();
    // Set before the scene is loaded, so the layout is made for this size from the start.
    engine::Screen::SetResolution(width, height);
    std::ostringstream out, err;
    engine::ScriptRunner runner(runtime, out, err);
    AddFallingBlocksScriptCommands(runner);
    // The seed comes before the load, so the shapes are the same on each run. Each advance of 0.3
    // s outlasts both the lock sequence and the drop cooldown, which leaves two locked pieces and
    // a third in play.
    ASSERT_EQ(runner.Run("seed 4\nload FallingBlocksGame\nframes 2\nclick /MainMenuCanvas/Panel/Classic\n"
                         "click /GameplayCanvas/HardDrop\nadvance 0.3\nclick /GameplayCanvas/Left\n"
                         "click /GameplayCanvas/HardDrop\nadvance 0.3\n", "play.script"), 0) << err.str();
    ASSERT_TRUE(shot.Render(runtime)) << shot.error();
    EXPECT_EQ(shot.width(), width);
    const engine::Rect all(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Three pieces of the seed's shapes in their colours, and the well's dark cells.
    int blocks = 0;
    // All seven shape colours are added up, so the check does not depend on which shapes the seed
    // gives.
    for (Color32 c : {Color32(0, 200, 230), Color32(240, 205, 40), Color32(165, 75, 205), Color32(45, 95, 225),
                      Color32(245, 140, 30), Color32(65, 195, 75), Color32(225, 55, 55)})
        blocks += CountNear(shot, all, c, 12);
    // At a height of 1280 a cell is about 45.7 pixels, so the limit of six cells is about 12,500
    // pixels; at 720 it is about 3,970.
    const float cell = static_cast<float>(height) / 28.0f; // the camera shows 28 rows
    EXPECT_GT(blocks, static_cast<int>(6 * cell * cell)) << "at least half of twelve cells, bevels aside";
    // The well has 10 * 20 = 200 cells, so this asks for half of them to show the dark colour.
    EXPECT_GT(CountNear(shot, all, Color32(18, 22, 34), 4), static_cast<int>(100 * cell * cell));
    // The button pads below or beside the well.
    EXPECT_GT(CountNear(shot, engine::Rect(0, 0, all.width, 260), Color32(56, 66, 102), 10), 20000);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallingBlocksRender, testing::Values(std::pair{720, 1280}, std::pair{1280, 720}));

} // namespace
