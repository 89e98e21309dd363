#pragma once
// The tie between a physics component and its world's physics scene. A copy made by Instantiate
// starts without one.
#include <cstdint>
#include <memory>

namespace engine {

class World;
class PhysicsScene2D;
class PhysicsScene3D;

namespace detail {

template <class Scene>
struct SceneLink {
    SceneLink() = default;
    SceneLink(const SceneLink&) {}
    SceneLink& operator=(const SceneLink&) { return *this; }
    std::shared_ptr<Scene> scene;
    std::uint32_t key = 0;

    // Joins world's scene through add, the scene's registration for this kind of component.
    template <class T>
    void Join(World& world, T& component, void (Scene::*add)(T&))
    {
        scene = Scene::For(world);
        (scene.get()->*add)(component);
    }

    template <class T>
    void Leave(T& component, void (Scene::*remove)(T&))
    {
        if (scene) {
            // Keep the scene alive through the exits this may deliver.
            const std::shared_ptr<Scene> held = scene;
            (held.get()->*remove)(component);
            scene.reset();
        }
    }
};

using PhysicsLink = SceneLink<PhysicsScene3D>;
using PhysicsLink2D = SceneLink<PhysicsScene2D>;

} // namespace detail
} // namespace engine
