// The game drawn offscreen wide and upright: the whole field through the camera, its rows and the
// player's arrow, under the interface.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdsComponents.h"
#include "account/AccountComponents.h"
#include "engine/frontend/FrontendTestSupport.h"
#include "engine/frontend/OffscreenSceneTest.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Screen.h"
#include "games/ballshooter/BallShooterComponents.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;

class BallShooterRender : public engine::test::OffscreenSceneTest<testing::TestWithParam<std::pair<int, int>>> {
protected:
    BallShooterRender() : OffscreenSceneTest("bs-render") {
        RegisterAccountComponents(runtime.types);
        RegisterBallShooterComponents(runtime.types);
        RegisterAdsComponents(runtime.types);
    }
};

TEST_P(BallShooterRender, TheWholeFieldShowsThroughTheCamera) {
    const auto [width, height] = GetParam();
    // The game asks for half the display.
    engine::Screen::SetDisplaySize(2 * width, 2 * height);
    std::ostringstream out, err;
    engine::ScriptRunner runner(runtime, out, err);
    AddBallShooterScriptCommands(runner);
    ASSERT_EQ(runner.Run("seed 19\nload BallShooterGame\nframes 30\n", "show.script"), 0) << err.str();
    ASSERT_EQ(engine::Screen::width(), width);
    ASSERT_TRUE(shot.Render(runtime)) << shot.error();
    ASSERT_EQ(shot.width(), width);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The corners of the walled field lie inside the picture.
    for (engine::Vector3 corner : {engine::Vector3(-5.5f, 0, -4.8f), engine::Vector3(5.5f, 0, -4.8f), engine::Vector3(-5.5f, 0, 11.5f),
                                   engine::Vector3(5.5f, 0, 11.5f)}) {
        const engine::Vector3 p = camera->WorldToScreenPoint(corner);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_GE(p.x, 0.0f) << corner.x << "," << corner.z;
        EXPECT_LE(p.x, static_cast<float>(width)) << corner.x << "," << corner.z;
        EXPECT_GE(p.y, 0.0f) << corner.x << "," << corner.z;
        EXPECT_LE(p.y, static_cast<float>(height - 70)) << "below the top bar: " << corner.x << "," << corner.z;
    }
    // The floor fills the middle of the field, the first row's obstacles in their colours at its
    // far end, the player's white ball near the bottom.
    const engine::Vector3 middle = camera->WorldToScreenPoint(engine::Vector3(0, -0.5f, 3));
    const Color32 background(16, 22, 31);
    const Color32 floor = shot.Pixel(static_cast<int>(middle.x), height - 1 - static_cast<int>(middle.y));
    EXPECT_GT(engine::test::Distance(floor, background), 60);
    const engine::Rect all(0, 0, static_cast<float>(width), static_cast<float>(height));
    const int diamonds = engine::test::CountNear(shot, all, Color32(63, 167, 214), 60);
    EXPECT_GT(diamonds, 200) << "the first row's two diamonds";
    const engine::Vector3 player = camera->WorldToScreenPoint(engine::Vector3(0, 0, -4));
    const float r = 12;
    EXPECT_GT(engine::test::CountNear(shot, engine::Rect(player.x - r, player.y - r, 2 * r, 2 * r), Color32(245, 245, 245), 40), 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BallShooterRender, testing::Values(std::pair{1280, 720}, std::pair{720, 1280}));

} // namespace
