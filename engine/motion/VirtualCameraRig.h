#pragma once
// A camera rig driven by two targets: it keeps its object at the Follow target plus a body
// offset (in the target's own axes, so "behind" stays behind as the target turns) and turns it to
// the LookAt target. damping 0 is rigid; otherwise the fraction of the gap left after 1/60 s.
// Without targets it stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"

namespace engine {

class VirtualCameraRig : public Component {
public:
    Ref<GameObject> Follow;
    Ref<GameObject> LookAt;
    Vector3 followOffset{0, 2, -4};
    bool offsetInTargetSpace = true;
    float damping = 0.1f; // 0..0.99

    static void Describe(Settings<VirtualCameraRig>& s);
    void LateUpdate() override;
    // Jumps to the goal without easing.
    void SnapNow();
    // Where the rig wants to be now, or the object's own position without a Follow target.
    Vector3 Goal() const;
    void RemapReferences(const ObjectRemap& remap) override {
        remap(Follow);
        remap(LookAt);
    }
};

} // namespace engine
