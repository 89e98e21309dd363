/*
 * Checks the data side of rendering: how a camera maps between pixels and world points, how a
 * tilemap finds cells, and how particles and animator triggers behave over time. Each test gets
 * its own fixture, so a new Runtime and a reset Screen, and compares results with values worked
 * out by hand. The particle checks depend on their order, since each Advance adds to the time
 * already run.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class RenderDataTest : public ::testing::Test {
protected:
    RenderDataTest() : runtime(std::filesystem::temp_directory_path()) { Screen::Reset(); }
    Runtime runtime;
};

TEST_F(RenderDataTest, CameraMapsScreenAndWorldBothWays) {
    GameObject& cam = runtime.world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 0, -10};
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 5;
    EXPECT_EQ(Camera::main(), &camera);
    // The screen centre is the camera's axis; the top edge is orthographicSize up.
    EXPECT_EQ(camera.ScreenToWorldPoint({960, 540, 10}), Vector3(0, 0, 0));
    EXPECT_EQ(camera.ScreenToWorldPoint({960, 1080, 10}), Vector3(0, 5, 0));
    // 540 pixels span orthographicSize 5, so one unit is 108 pixels and x = 3 lands at 960 + 324 =
    // 1284. The resulting z is the distance from the camera at z = -10.
    EXPECT_EQ(camera.WorldToScreenPoint({3, -2, 0}), Vector3(960 + 3 * 108, 540 - 2 * 108, 10));
    const Ray ray = camera.ScreenPointToRay({960, 540, 0});
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));

    camera.orthographic = false;
    camera.fieldOfView = 90;
    const Vector3 p = camera.ScreenToWorldPoint({1500, 200, 4});
    const Vector3 back = camera.WorldToScreenPoint(p);
    EXPECT_NEAR(back.x, 1500, 1e-2f);
    EXPECT_NEAR(back.y, 200, 1e-2f);
    EXPECT_EQ(camera.ScreenToWorldPoint({960, 1080, 4}), Vector3(0, 4, -6)); // tan 45 = 1
    cam.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderDataTest, TilemapCellsAndParticleLife) {
    GameObject& grid = runtime.world.CreateObject("Grid");
    grid.transform().localPosition = {10, 0, 0};
    auto& map = grid.AddComponent<Tilemap>();
    map.cellSize = {2, 2};
    map.SetTile({1, -1, 0}, "wall");
    EXPECT_TRUE(map.HasTile({1, -1, 0}));
    EXPECT_FALSE(map.HasTile({0, 0, 0}));
    // Cells count from the grid's position and round down: (12.5 - 10) / 2 = 1.25 gives 1, and
    // -0.5 / 2 = -0.25 gives -1, where dropping the fraction would give 0.
    EXPECT_EQ(map.WorldToCell({12.5f, -0.5f, 0}), Vector3Int(1, -1, 0));
    EXPECT_EQ(map.GetCellCenterWorld({1, -1, 0}), Vector3(13, -1, 0));
    map.SetTile({1, -1, 0}, "");
    EXPECT_FALSE(map.HasTile({1, -1, 0}));

    auto& fx = runtime.world.CreateObject("Fx").AddComponent<ParticleSystem>();
    fx.looping = false;
    fx.duration = 0.5f;
    fx.startLifetime = 0.3f;
    EXPECT_TRUE(fx.isPlaying()) << "plays on awake";
    // Emission ends at 0.5 s and a particle born just before lasts to about 0.8 s, so some remain
    // at 0.6 s and none at 1.0 s.
    runtime.world.Advance(0.6f, 0.05f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.IsAlive()) << "its last particles still live";
    runtime.world.Advance(0.4f, 0.05f);
    EXPECT_FALSE(fx.IsAlive());

    auto& anim = runtime.world.CreateObject("Anim").AddComponent<Animator>();
    anim.SetTrigger("Jump");
    EXPECT_TRUE(anim.ConsumeTrigger("Jump"));
    EXPECT_FALSE(anim.ConsumeTrigger("Jump"));
}

} // namespace
} // namespace engine
