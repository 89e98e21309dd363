/*
 * Places an object relative to one target and aims it at another, once a frame in LateUpdate. Goal
 * computes the wanted position, LateUpdate eases towards it and SnapNow goes there at once. Both
 * move first and aim second, because the aim depends on the new position.
 */
#include "engine/motion/VirtualCameraRig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/HandleCodecs.h"

namespace engine {

void VirtualCameraRig::Describe(Settings<VirtualCameraRig>& s) {
    s.Field("Follow", &VirtualCameraRig::Follow);
    s.Field("LookAt", &VirtualCameraRig::LookAt);
    s.Field("followOffset", &VirtualCameraRig::followOffset, Vector3(0, 2, -4));
    s.Field("offsetInTargetSpace", &VirtualCameraRig::offsetInTargetSpace, true);
    s.Field("damping", &VirtualCameraRig::damping, 0.1f).Range(0.0f, 0.99f);
}

Vector3 VirtualCameraRig::Goal() const {
    GameObject* target = Follow.Get();
    // Returning the current position makes the gap zero, so the rig stays put and can still turn
    // to LookAt.
    if (!target) return transform().position();
    const Transform& t = target->transform();
    return t.position() + (offsetInTargetSpace ? t.rotation() * followOffset : followOffset);
}

void VirtualCameraRig::LateUpdate() {
    const Vector3 goal = Goal();
    const Vector3 here = transform().position();
    // Frame-rate independent easing: the same share of the gap per 1/60 s.
    const float frames = world().time.deltaTime * 60.0f;
    // At 30 frames a second frames is 2, so a damping of 0.5 keeps 0.25 of the gap, the same as
    // two steps at 60. The separate zero case keeps a rigid rig on its goal even when deltaTime is
    // 0, where pow(0, 0) would give 1 and hold it back.
    const float keep = damping <= 0 ? 0.0f : std::pow(damping, frames);
    transform().SetPosition(goal + (here - goal) * keep);
    if (GameObject* look = LookAt.Get()) transform().LookAt(look->transform().position());
}

void VirtualCameraRig::SnapNow() {
    transform().SetPosition(Goal());
    if (GameObject* look = LookAt.Get()) transform().LookAt(look->transform().position());
}

} // namespace engine
