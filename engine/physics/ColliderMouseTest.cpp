/*
 * Drives ColliderMouse frame by frame with hand-made rays and compares the order of the mouse
 * hooks. Each object carries a MouseLog that appends to one shared vector, so a single comparison
 * at the end covers which object was called, when, and which ones stayed silent.
 */
#include "engine/physics/ColliderMouse.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class MouseLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back("Down:" + gameObject().name); }
    void OnMouseDrag() override { log->push_back("Drag:" + gameObject().name); }
    void OnMouseUp() override { log->push_back("Up:" + gameObject().name); }
};

TEST(ColliderMouseTest, UpGoesToTheObjectThatGotTheDown)
{
    World world;
    std::vector<std::string> log;
    auto make2D = [&](const std::string& name, Vector3 at) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<CircleCollider2D>();
        o.AddComponent<MouseLog>().log = &log;
    };
    make2D("Stone", Vector3(0, 0, 0));
    make2D("Behind", Vector3(0, 0, 3));
    make2D("Other", Vector3(5, 0, 0));
    GameObject& cube = world.CreateObject("Cube");
    cube.transform().SetPosition(Vector3(0, 0, -4));
    cube.AddComponent<BoxCollider>().size = Vector3(0.2f, 0.2f, 0.2f);
    cube.AddComponent<MouseLog>().log = &log;

    ColliderMouse mouse;
    // At x = 0.3 the ray passes beside the cube, whose half width is 0.1, and meets Stone at z = 0
    // before Behind at z = 3.
    const Ray atStone(Vector3(0.3f, 0, -10), Vector3(0, 0, 1));
    const Ray atOther(Vector3(5, 0, -10), Vector3(0, 0, 1));
    const Ray atNothing(Vector3(20, 0, -10), Vector3(0, 0, 1));
    mouse.Process(world, atStone, true, true, false);
    mouse.Process(world, atOther, false, true, false);
    mouse.Process(world, atOther, false, false, true);
    // A press on empty space adds nothing, and neither does its release: a target left over from
    // the first press would log a second "Up:Stone".
    mouse.Process(world, atNothing, true, true, false);
    mouse.Process(world, atNothing, false, false, true);
    // Press and release in one frame give Down and Up with no Drag; at x = 0 the cube at z = -4 is
    // nearer than Stone.
    mouse.Process(world, Ray(Vector3(0, 0, -10), Vector3(0, 0, 1)), true, true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"Down:Stone", "Drag:Stone", "Up:Stone", "Down:Cube", "Up:Cube"}));
}

} // namespace
} // namespace engine
