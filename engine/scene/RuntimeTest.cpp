/*
 * Follows a pointer press from a JSON scene through the physics colliders to a component's mouse
 * hooks. The document goes straight to SceneLoader, then each simulated frame sets Input and steps
 * the world. Input's state is static and outlives the Runtime, so the test resets it at both ends.
 */
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

class MouseProbe : public Component {
public:
    static void Describe(Settings<MouseProbe>&) {}
    // Hooks in the order they were called, so a repeated or missing call shows up as well as a
    // wrong one.
    std::vector<std::string> heard;
    void OnMouseDown() override { heard.push_back("Down"); }
    void OnMouseDrag() override { heard.push_back("Drag"); }
    void OnMouseUp() override { heard.push_back("Up"); }
};

// The crate's box is 2 by 1 around (2, 1), so it covers x 1 to 3 and y 0.5 to 1.5. The point (2.8,
// 1.4) used below lies just inside a corner, and (-3, -3) well outside.
constexpr const char* SCENE = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Crate", "position": [2, 1, 0],
     "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [2, 1]},
                    {"type": "MouseProbe"}]}
  ]
})";

TEST(RuntimeTest, PhysicsDocumentsLoadAndThePointerPressesTheirColliders) {
    Input::Reset();
    // Any folder will do, since the scene comes from text and a missing catalogue is only logged.
    Runtime runtime(std::filesystem::temp_directory_path());
    runtime.types.AddComponent<MouseProbe>("MouseProbe");
    auto doc = ParseDocument(SCENE, "Crates");
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    LoadContext ctx("scene", "Crates");
    SceneLoader loader(runtime.world, runtime.types, &runtime.resources);
    auto roots = loader.LoadScene(*doc, ctx);
    ASSERT_EQ(ctx.ErrorCount(), 0);
    ASSERT_EQ(roots.size(), 2u);
    // Roots come back in document order: the camera is 0, the crate 1.
    GameObject& crate = *roots[1];
    auto* box = crate.GetComponent<BoxCollider2D>();
    auto* probe = crate.GetComponent<MouseProbe>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(box->size, Vector2(2, 1));

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 onCrate = camera->WorldToScreenPoint(Vector3(2.8f, 1.4f, 0));
    const Vector3 offCrate = camera->WorldToScreenPoint(Vector3(-3, -3, 0));
    // Runs one frame. The pointer and button must be set before Step, because the Runtime's Input
    // callback reads them during it.
    auto frame = [&](Vector3 pointer, bool down) {
        Input::SetMousePosition(Vector2(pointer.x, pointer.y));
        Input::SetMouseButton(0, down);
        runtime.world.Step(1.0f / 60.0f);
    };
    frame(offCrate, true);
    frame(offCrate, false);
    EXPECT_EQ(box->attachedRigidbody(), crate.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(probe->heard.empty()) << "a press beside the collider reaches nothing";
    frame(onCrate, true);
    frame(offCrate, true); // dragged away, still held
    frame(offCrate, false);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"Down", "Drag", "Up"}));
    EXPECT_EQ(crate.transform().position(), Vector3(2, 1, 0)) << "no gravity, no motion";
    Input::Reset();
}

} // namespace
} // namespace engine
