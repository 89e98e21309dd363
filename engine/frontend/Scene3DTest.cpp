// The 3D pass as a person sees it: the demo scene's picture, probed pixel by pixel.
#include "engine/frontend/Scene3D.h"

#include <gtest/gtest.h>

#include "engine/frontend/FrontendTestSupport.h"
#include "engine/frontend/Mask.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

int Brightness(Color32 c) { return c.r + c.g + c.b; }

class Scene3DTest : public ::testing::Test {
protected:
    Scene3DTest() {
        Screen::SetResolution(1280, 720);
        Input::Reset();
        RegisterFrontendComponents(runtime.types);
    }
    ~Scene3DTest() override { Screen::Reset(); }

    void LoadDemo() {
        LogCapture quiet; // the scene's back button uses a component of the account area
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("Demo3D"));
        runtime.world.Step(1.0f / 60.0f);
    }
    void Render() { ASSERT_TRUE(shot.Render(runtime)) << shot.error(); }
    Camera& Cam() { return *Camera::main(); }
    // The engine pixel where a world point is drawn.
    Color32 At(Vector3 world, Vector2 nudge = {}) {
        const Vector3 s = Cam().WorldToScreenPoint(world);
        return shot.Pixel(static_cast<int>(s.x + nudge.x), static_cast<int>(s.y + nudge.y));
    }
    // Pixels in one engine row between two world points' columns that match a colour.
    int RunNear(Vector3 a, Vector3 b, Color32 colour, int tolerance) {
        const Vector3 sa = Cam().WorldToScreenPoint(a), sb = Cam().WorldToScreenPoint(b);
        const int y = static_cast<int>((sa.y + sb.y) * 0.5f);
        int n = 0;
        for (int x = 0; x < shot.width(); ++x)
            if (test::Distance(shot.Pixel(x, y), colour) <= tolerance) ++n;
        return n;
    }

    Runtime runtime;
    OffscreenRenderer shot{runtime.resources.ContentRoot()};
};

TEST_F(Scene3DTest, DemoSceneDrawsDepthLightPerspectiveAndInterface) {
    LoadDemo();
    ASSERT_TRUE(Scene3D::Wanted(runtime.world));
    Render();
    GameObject* cube = runtime.world.Find("/RedCube");
    ASSERT_NE(cube, nullptr);

    // The cube in front hides the sphere: where the two overlap on screen the cube shows, and
    // the sphere shows there once the cube is gone.
    const Vector3 overlap{-2.3f, 1.65f, -1.3f}; // high on the cube's back, where the sphere sits behind it
    const Color32 front = At(overlap);
    EXPECT_GT(front.r, front.b + 40) << "the red cube";
    cube->SetActive(false);
    Render();
    const Color32 behind = At(overlap);
    EXPECT_GT(behind.b, behind.r + 40) << "the blue sphere behind it";
    cube->SetActive(true);
    Render();

    // Lit from above and the side away from the camera: the top is brighter than the right face.
    const Color32 top = At({-2.5f, 1.8f, -2.0f});
    const Color32 side = At({-1.7f, 1.0f, -2.0f});
    EXPECT_GT(Brightness(top), Brightness(side) + 150);
    // The light's direction and strength are read every frame.
    runtime.world.Find("/Sun")->GetComponent<Light>()->intensity = 0;
    Render();
    EXPECT_LT(Brightness(At({-2.5f, 1.8f, -2.0f})), Brightness(top) - 150);
    runtime.world.Find("/Sun")->GetComponent<Light>()->intensity = 1;
    Render();

    // The slab's far edge is shorter on screen than its near edge.
    const Color32 slab = At({4.0f, 0.3f, 0.0f});
    EXPECT_GT(Brightness(slab), 600) << "the slab's lit top";
    const int nearRun = RunNear({3.0f, 0.3f, -0.8f}, {5.0f, 0.3f, -0.8f}, slab, 30);
    const int farRun = RunNear({3.0f, 0.3f, 6.8f}, {5.0f, 0.3f, 6.8f}, slab, 30);
    EXPECT_GT(farRun, 10);
    EXPECT_GT(nearRun, farRun * 3 / 2);

    // The floating health bar: its fill covers 70% from the left, over the dark back.
    const Color32 fill = At({-3.2f, 2.4f, -2.0f});
    const Color32 unfilled = At({-1.8f, 2.4f, -2.0f});
    EXPECT_LE(test::Distance(fill, Color32(60, 210, 75)), 12);
    EXPECT_LE(test::Distance(unfilled, Color32(32, 32, 32)), 12);

    // World text in its colour.
    const Vector3 title = runtime.world.Find("/Title3D")->transform().position();
    const Vector3 ts = Cam().WorldToScreenPoint(title);
    EXPECT_GT(test::CountNear(shot, Rect(ts.x - 120, ts.y - 30, 240, 60), Color32(255, 216, 74), 30), 100);

    // The screen canvas lies over the 3D view.
    const Rect button = [&] {
        const auto* n = runtime.layout.Find(*runtime.world.Find("/Canvas/BackButton"));
        return n ? n->bounds : Rect();
    }();
    ASSERT_GT(button.width, 0);
    EXPECT_EQ(shot.Pixel(static_cast<int>(button.x + 6), static_cast<int>(button.center().y)), Color32(58, 123, 213));
}

TEST_F(Scene3DTest, AnimatedPartsMoveBetweenTwoPictures) {
    LoadDemo();
    Render();
    const Vector3 hub = runtime.world.Find("/Mill")->transform().position();
    const Vector3 s = Cam().WorldToScreenPoint(hub);
    const Rect around(s.x - 100, s.y - 100, 200, 200);
    std::vector<Color32> before;
    for (int y = 0; y < 200; y += 4)
        for (int x = 0; x < 200; x += 4) before.push_back(shot.Pixel(static_cast<int>(around.x) + x, static_cast<int>(around.y) + y));
    runtime.world.Advance(0.5f, 1.0f / 60);
    Render();
    int changed = 0, i = 0;
    for (int y = 0; y < 200; y += 4)
        for (int x = 0; x < 200; x += 4)
            changed += test::Distance(before[static_cast<std::size_t>(i++)],
                                      shot.Pixel(static_cast<int>(around.x) + x, static_cast<int>(around.y) + y)) > 40;
    EXPECT_GT(changed, 40) << "the blades turned";
}

TEST_F(Scene3DTest, ARayThroughADrawnPixelHitsWhatIsDrawnThere) {
    LoadDemo();
    runtime.world.Advance(0.1f, 1.0f / 60); // the colliders join the physics scene at a fixed step
    Render();
    // Find the red cube's front face in the picture (the left half holds no other red), then
    // click through the middle of it.
    const Color32 face = At({-2.5f, 1.0f, -2.8f});
    EXPECT_GT(face.r, 120);
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < 620; y += 2)
        for (int x = 0; x < 640; x += 2)
            if (test::Distance(shot.Pixel(x, y), face) < 8) sx += x, sy += y, ++n;
    ASSERT_GT(n, 500);
    const Vector3 click{static_cast<float>(sx) / static_cast<float>(n), static_cast<float>(sy) / static_cast<float>(n), 0};
    RaycastHit hit;
    const Ray ray = Cam().ScreenPointToRay(click);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform->gameObject().name, "RedCube");
    // And a point drawn from the world lands where that object's pixels are.
    const Vector3 back = Cam().WorldToScreenPoint(hit.point);
    EXPECT_NEAR(back.x, click.x, 1.0f);
    EXPECT_NEAR(back.y, click.y, 1.0f);
}

TEST_F(Scene3DTest, TwoDimensionalScenesKeepTheirPath) {
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Flat", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Box", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})"));
    EXPECT_FALSE(Scene3D::Wanted(runtime.world)) << "an orthographic camera with no light stays 2D";
    runtime.world.Find("/Box")->AddComponent<Light>();
    EXPECT_TRUE(Scene3D::Wanted(runtime.world));
}

} // namespace
} // namespace engine
