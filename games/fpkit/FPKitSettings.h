/*
 * Groups the values that the kit's components keep as members, each record with a Describe that
 * names its fields for loading. The initialisers serve records made in code and match the defaults
 * given in Describe.
 */
#pragma once
// The control kit's settings records: plain data edited with the components that own them.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace FPKit {

// Declarations are enough for the Ref members below; including FPControls.h would make a circle,
// since it includes this header.
class FP_Joystick;
class FP_Lookpad;
class FP_Button;

struct HeadBob {
    engine::Ref<engine::Transform> MainCamera;
    float BobFrequency = 1.5f;
    float BobHeight = 0.3f;
    float BobSwayAngle = 0.5f;
    float BobSideMovement = 0.05f;
    float heightSpeedMultiplier = 0.35f;
    float strideSpeedLengthen = 0.35f;
    float jumpLandMove = 1.0f;
    float jumpLandTilt = 10.0f;

    static void Describe(engine::Settings<HeadBob>& s);
};

struct Footsteps {
    std::string SurfaceTag = "Untagged";
    std::vector<engine::AssetRef<engine::AudioClip>> stepSounds;

    static void Describe(engine::Settings<Footsteps>& s);
};

struct Inputs {
    // Each reference may stay unset; FP_Input then answers zero or false for that control.
    engine::Ref<FP_Joystick> moveJoystick;
    engine::Ref<FP_Lookpad> lookPad;
    engine::Ref<FP_Button> runButton;
    engine::Ref<FP_Button> jumpButton;
    engine::Ref<FP_Button> crouchButton;
    engine::Ref<FP_Button> shotButton;
    engine::Ref<FP_Button> reloadButton;

    static void Describe(engine::Settings<Inputs>& s);
};

struct AlphaControll {
    float idleAlpha = 0.5f;
    float pressedAlpha = 1.0f;

    static void Describe(engine::Settings<AlphaControll>& s);
};

} // namespace FPKit
