#pragma once
// The first-person player of the kit: FP_Controller walks, runs, crouches, jumps and slides a
// character controller; FP_CameraLook turns the view and bobs the head; FP_FootSteps holds the
// step, jump and landing sounds per surface; FP_FastTurn turns the player by a fixed angle;
// WeaponExample is a sample weapon on the kit's inputs.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Input.h"
#include "games/fpkit/FPControls.h"
#include "games/fpkit/FPKitSettings.h"

namespace FPKit {

class FP_FootSteps : public engine::Component {
public:
    engine::AssetRef<engine::AudioClip> jumpSound;
    engine::AssetRef<engine::AudioClip> landSound;
    std::vector<Footsteps> footsteps;
    int randomStep = 0; // the last step clip played, so the next one differs

    static void Describe(engine::Settings<FP_FootSteps>& s);
    // A step clip for the surface: its own list, else the "Untagged" one, else the first; null
    // when there is none.
    const engine::AudioClip* StepSound(const std::string& surfaceTag);
};

class FP_Controller : public engine::Component, public engine::ControllerColliderHitHandler {
public:
    bool canControl = true;
    float gravity = 20;
    float walkSpeed = 6;
    float runSpeed = 11;
    float jumpForce = 8;
    float crouchSpeed = 2;
    float crouchHeight = 1;
    engine::KeyCode crouchKey = engine::KeyCode::LeftControl;
    engine::KeyCode runKey = engine::KeyCode::LeftShift;
    engine::KeyCode jumpKey = engine::KeyCode::Space;
    bool airControl = true;
    bool canCrouch = true;
    bool canJump = true;
    bool canRun = true;
    int antiBunnyHopFactor = 1; // physics steps a jump must be let go before the next one
    float antiBumpFactor = 0.75f;
    float slideSpeed = 2;

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::AudioSource> JumpLandSource;
    engine::Ref<FP_FootSteps> footSteps;
    engine::Ref<FP_Input> playerInput;

    engine::Vector3 moveDirection;
    engine::Vector3 contactPoint;
    engine::Vector3 hitNormal;
    bool playerControl = false;
    bool isCrouching = false;
    bool grounded = false;
    bool sliding = false;
    bool crouch = false;
    bool jump = false;
    bool run = false;
    int jumpTimer = 0;
    int landTimer = 0;
    int jumpState = 0;
    int runState = 0;
    float inputModifyFactor = 1;
    float minCrouchHeight = 0;
    float inputX = 0;
    float inputZ = 0;
    float defaultHeight = 0;
    float rayDistance = 0;
    float slideLimit = 0;
    float speed = 0;
    std::string surfaceTag;

    static void Describe(engine::Settings<FP_Controller>& s);
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    bool IsGrounded() const { return grounded; }
    bool IsCrouching() const { return isCrouching; }
    bool IsRunning() const { return grounded && run && speed == runSpeed; }
    const std::string& SurfaceTag() const { return surfaceTag; }
    // Slow enough on the ground to start sliding down a steep slope.
    bool CanSlide() const;
    // Nothing above the head: standing up (or running, or jumping) is possible.
    bool CanStand() const;

private:
    bool UsesMobileInput() const;
    engine::Vector3 defaultCenter;
    bool started = false;
};

class FP_CameraLook : public engine::Component {
public:
    engine::Ref<engine::Transform> PlayerHead;
    float LookSensitivity = 2;
    float ShootSensitivity = 1;
    float minimumY = -60; // degrees
    float maximumY = 60;
    float Smooth = 25;
    HeadBob headBob;
    float springElastic = 1.1f;
    float springDampen = 0.8f;
    float springVelocityThreshold = 0.05f;
    float springPositionThreshold = 0.05f;
    float nextStepTime = 0.5f;
    bool prevGrounded = true;

    engine::Vector2 lookAt;
    float sensitivity = 2;
    float rotationY = 0;
    engine::Vector3 headRestPosition; // of the bobbing camera, in its parent
    float headBobCycle = 0;
    float headBobFade = 0;
    float springPos = 0;
    float springVelocity = 0;
    engine::Vector3 prevPosition;
    engine::Vector3 prevVelocity;
    engine::Vector3 velocity;
    engine::Vector3 velocityChange;
    float flatVelocity = 0;
    float strideLengthen = 0;
    float bobFactor = 0;
    float bobSwayFactor = 0;
    float speedHeightFactor = 0;
    float xPos = 0, yPos = 0, xTilt = 0, zTilt = 0;
    float stepVolume = 0;
    float InputX = 0, InputY = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<FP_Input> playerInput;
    engine::Ref<FP_Controller> playerController;
    engine::Ref<FP_FootSteps> footSteps;

    static void Describe(engine::Settings<FP_CameraLook>& s);
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

class FP_FastTurn : public engine::Component {
public:
    float turnSpeed = 5.5f;
    float turnAngle = 180; // degrees
    engine::Ref<FP_Button> leftTurn;
    engine::Ref<FP_Button> rightTurn;
    static bool turn; // a turn is under way
    engine::Quaternion targetRotation;

    static void Describe(engine::Settings<FP_FastTurn>& s);
    void Update() override;
    void LeftTurn();
    void RightTurn();

private:
    void TurnBy(float degrees);
};

class WeaponExample : public engine::Component {
public:
    engine::Ref<FP_Input> playerInput;
    float shootRate = 0.15f; // seconds between shots
    float reloadTime = 1;
    int ammoCount = 15;
    int ammo = 0;
    float delay = 0; // time of the next allowed shot
    bool reloading = false;
    int shotsFired = 0;

    static void Describe(engine::Settings<WeaponExample>& s);
    void Start() override;
    void Update() override;
    // One round, when loaded, not reloading and the rate allows it.
    bool Shoot();
    // Refills after reloadTime; ignored while reloading or full.
    void Reload();

private:
    engine::Routine Reloading();
};

} // namespace FPKit
