#pragma once
// SpringJoint2D: a spring from this object's Rigidbody2D to another body (or to a fixed point of
// the world when connectedBody is empty) that pulls back towards `distance`. Disabling the
// component lets go; enabling it again reattaches. Needs a Rigidbody2D on its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsLink.h"

#include <memory>

namespace engine {

template <class T>
class Settings;

class Rigidbody2D;
class PhysicsScene2D;

class SpringJoint2D : public Component {
public:
    static void Describe(Settings<SpringJoint2D>& s);
    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;          // in this body's frame
    Vector2 connectedAnchor; // in the connected body's frame, or a world point without one
    bool autoConfigureDistance = true; // distance taken from the anchors when the joint is made
    float distance = 1.0f;
    float dampingRatio = 0.0f; // 0..1
    float frequency = 1.0f;    // oscillations per second; 0 makes a rigid rod
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const ObjectRemap& remap) override { remap(connectedBody); }

private:
    friend class PhysicsScene2D;
    detail::PhysicsLink2D link;
};

} // namespace engine
