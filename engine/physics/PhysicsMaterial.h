#pragma once
// Surface materials: how much speed a bounce keeps and how much sliding costs.
#include "engine/physics/PhysicsTypes.h"

namespace engine {

template <class T>
class Settings;

using PhysicsMaterialCombine = PhysicsCombine;

// 3D material. Friction is one value for sliding and for starting to slide (the dynamic one is
// used; staticFriction is kept for documents that carry it).
struct PhysicsMaterial {
    static void Describe(Settings<PhysicsMaterial>& s);
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f; // 0..1
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

// 2D material: the simulation mixes two frictions by their geometric mean and keeps the larger bounce.
struct PhysicsMaterial2D {
    static void Describe(Settings<PhysicsMaterial2D>& s);
    float friction = 0.4f;
    float bounciness = 0.0f; // 0..1

    friend bool operator==(const PhysicsMaterial2D&, const PhysicsMaterial2D&) = default;
};

} // namespace engine
