#pragma once
// Mouse hooks on objects with colliders: the pointer ray of each frame picks the nearest collider
// (2D or 3D) under it; a press sends OnMouseDown to that object, every later frame while held
// sends OnMouseDrag to it, and the release sends OnMouseUp to it too, wherever the pointer is by
// then. One per world, fed once a frame after input is read.
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

namespace engine {

class GameObject;
class World;

class ColliderMouse {
public:
    // ray: from the camera through the pointer. pressed/held/released: the primary button's
    // edge this frame, its state, and its release edge.
    void Process(World& world, const Ray& ray, bool pressed, bool held, bool released);
    // The object that got the last press, while the button is held.
    GameObject* pressedObject() const { return pressedOn.Get(); }
    // The nearest object with a collider under the ray, or null; layers in the Ignore Raycast layer are skipped.
    static GameObject* Pick(World& world, const Ray& ray);

private:
    Ref<GameObject> pressedOn;
};

} // namespace engine
