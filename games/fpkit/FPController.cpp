/*
 * Drives a first-person player. FP_Controller samples input in Update and keeps it in fields that
 * FixedUpdate turns into capsule movement; collision callbacks hand back the contact point,
 * surface tag and landing. FP_CameraLook reads that controller to turn the view, follow the
 * crouch, bob the camera and time the footsteps, whose clips FP_FootSteps picks. FP_FastTurn
 * swings the body round on a button click, and WeaponExample keeps count of ammunition and
 * reloads.
 */
#include "games/fpkit/FPController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/scene/HandleCodecs.h"

namespace FPKit {

using engine::Vector2;
using engine::Vector3;

namespace {
// Entry k names key code k, so the list must keep the enum's order and have no gaps.
std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k)
        names.emplace_back(engine::KeyName(static_cast<engine::KeyCode>(k)));
    return names;
}
// Moves value towards target by the fraction min(1, rate x dt) of the distance left.
float Approach(float value, float target, float rate, float dt) { return value + (target - value) * std::fmin(1.0f, rate * dt); }
} // namespace

// ---- footsteps ------------------------------------------------------------------------------

void FP_FootSteps::Describe(engine::Settings<FP_FootSteps>& s) {
    s.Field("jumpSound", &FP_FootSteps::jumpSound);
    s.Field("landSound", &FP_FootSteps::landSound);
    s.Field("footsteps", &FP_FootSteps::footsteps);
}

// Looks for the surface's own entry, then "Untagged", then the first in the list. Neither search
// stops at a match, so the last of several entries with one tag wins. Returns null when the chosen
// entry has no sounds.
const engine::AudioClip* FP_FootSteps::StepSound(const std::string& surfaceTag) {
    const Footsteps* chosen = nullptr;
    for (const Footsteps& f : footsteps)
        if (f.SurfaceTag == surfaceTag) chosen = &f;
    if (!chosen)
        for (const Footsteps& f : footsteps)
            if (f.SurfaceTag == "Untagged") chosen = &f;
    if (!chosen && !footsteps.empty()) chosen = &footsteps.front();
    if (!chosen || chosen->stepSounds.empty()) return nullptr;
    const int n = static_cast<int>(chosen->stepSounds.size());
    // Draws from one fewer than the clip count, then steps over the last pick: with 4 clips and 2
    // played last, a draw of 0 or 1 stands and 2 becomes 3.
    int pick = n == 1 ? 0 : engine::Random::Range(0, n - 1);
    if (n > 1 && pick >= randomStep) ++pick; // never the same clip twice in a row
    randomStep = pick;
    return chosen->stepSounds[static_cast<std::size_t>(pick)].Get();
}

// ---- controller -----------------------------------------------------------------------------

void FP_Controller::Describe(engine::Settings<FP_Controller>& s) {
    static const std::vector<std::string> KEYS = KeyNames();
    s.Field("canControl", &FP_Controller::canControl, true);
    s.Field("gravity", &FP_Controller::gravity, 20.0f);
    s.Field("walkSpeed", &FP_Controller::walkSpeed, 6.0f).Min(0);
    s.Field("runSpeed", &FP_Controller::runSpeed, 11.0f).Min(0);
    s.Field("jumpForce", &FP_Controller::jumpForce, 8.0f);
    s.Field("crouchSpeed", &FP_Controller::crouchSpeed, 2.0f).Min(0);
    s.Field("crouchHeight", &FP_Controller::crouchHeight, 1.0f).Min(0);
    s.Field("crouchKey", &FP_Controller::crouchKey, engine::KeyCode::LeftControl).Names(KEYS);
    s.Field("runKey", &FP_Controller::runKey, engine::KeyCode::LeftShift).Names(KEYS);
    s.Field("jumpKey", &FP_Controller::jumpKey, engine::KeyCode::Space).Names(KEYS);
    s.Field("airControl", &FP_Controller::airControl, true);
    s.Field("canCrouch", &FP_Controller::canCrouch, true);
    s.Field("canJump", &FP_Controller::canJump, true);
    s.Field("canRun", &FP_Controller::canRun, true);
    s.Field("antiBunnyHopFactor", &FP_Controller::antiBunnyHopFactor, 1).Min(0).Unit("physics steps");
    s.Field("antiBumpFactor", &FP_Controller::antiBumpFactor, 0.75f);
    s.Field("slideSpeed", &FP_Controller::slideSpeed, 2.0f);
}

void FP_Controller::Start() {
    controller = GetComponent<engine::CharacterController>();
    engine::CharacterController* c = controller.Get();
    if (!c) {
        engine::Log::Error("FP_Controller: '" + name() + "' has no CharacterController");
        // Leaves started false, which keeps Update and FixedUpdate idle.
        return;
    }
    if (!footSteps) footSteps = GetComponent<FP_FootSteps>();
    if (!playerInput) playerInput = GetComponent<FP_Input>();
    // The standing size is recorded before any crouch changes it; Update blends back to these
    // values.
    defaultHeight = c->height;
    defaultCenter = c->center;
    // A capsule can't be shorter than its two end caps: radius 0.5 turns a crouch height of 0.8
    // into 1.0.
    minCrouchHeight = std::max(crouchHeight, c->radius * 2);
    speed = walkSpeed;
    rayDistance = c->height * 0.5f + c->radius;
    slideLimit = c->slopeLimit - 0.1f;
    // Starts full, so the first jump needs no wait.
    jumpTimer = antiBunnyHopFactor;
    JumpLandSource = gameObject().AddComponent<engine::AudioSource>();
    started = true;
}

bool FP_Controller::UsesMobileInput() const {
    const FP_Input* in = playerInput.Get();
    return in && in->UseMobileInput;
}

// True only below half the walking speed on the flat, under 3 at the default 6, so a player moving
// faster is not caught by a steep slope.
bool FP_Controller::CanSlide() const {
    const engine::CharacterController* c = controller.Get();
    if (!c) return false;
    const Vector3 v = c->velocity();
    return Vector2(v.x, v.z).magnitude() < walkSpeed * 0.5f;
}

bool FP_Controller::CanStand() const {
    const engine::CharacterController* c = controller.Get();
    if (!c) return true;
    // The sweep up from the centre, taken as spheres along its path so that the player's own
    // capsule, which every one of them starts inside, can be left out.
    const Vector3 centre = transform().TransformPoint(c->center);
    // For height 2 and radius 0.5 the spheres sit at 0.25, 0.5 and so on up to 1.5 above the
    // centre. The 0.05 floor keeps the loop advancing when the radius is tiny.
    const float reach = c->height * 0.5f + 0.5f;
    const float step = std::max(c->radius * 0.5f, 0.05f);
    for (float d = step; ; d = std::min(d + step, reach)) {
        // Slightly narrower than the capsule, so that a wall touching its side doesn't count as a
        // ceiling. Only colliders on this very object are left out; those on child objects do
        // block.
        for (const engine::Collider* hit : engine::Physics::OverlapSphere(centre + Vector3::up() * d, c->radius * 0.95f,
                                                                           engine::Physics::DefaultRaycastLayers,
                                                                           engine::QueryTriggerInteraction::Ignore))
            if (&hit->gameObject() != &gameObject()) return false;
        if (d >= reach) return true;
    }
}

void FP_Controller::Update() {
    engine::CharacterController* c = controller.Get();
    if (!canControl || !c || !started) return;
    const float dt = world().time.deltaTime;

    if (!UsesMobileInput()) {
        inputX = engine::Input::GetAxis("Horizontal");
        inputZ = engine::Input::GetAxis("Vertical");
        crouch = engine::Input::GetKey(crouchKey);
        run = engine::Input::GetKey(runKey);
        jump = engine::Input::GetKey(jumpKey);
    } else {
        const FP_Input& in = *playerInput;
        const Vector2 move = in.MoveInput();
        crouch = in.Crouch();
        run = in.Run();
        jump = in.Jump();
        // isCrouching still holds last frame's value here, as it is set further down.
        runState = run && canRun && !isCrouching ? 1 : 0;
        inputX = move.x;
        // The run button walks forward too, but never faster than a full stick.
        inputZ = std::clamp(move.y + static_cast<float>(runState), -1.0f, 1.0f);
    }

    // Only the sound is handled here; FixedUpdate makes the jump and zeroes jumpTimer. jumpState
    // limits it to one sound until the next controller hit.
    if (jump && jumpState == 0 && CanStand() && jumpTimer >= antiBunnyHopFactor) {
        FP_FootSteps* steps = footSteps.Get();
        engine::AudioSource* source = JumpLandSource.Get();
        if (steps && source && steps->jumpSound) source->PlayOneShot(steps->jumpSound);
        ++jumpState;
    }

    // Arms the landing sound once the player is more than 2 units from the last contact, so small
    // steps stay silent.
    if (Vector3::Distance(transform().position(), contactPoint) > 2.0f) landTimer = 1;

    isCrouching = crouch && canCrouch;
    if (grounded) {
        const float targetHeight = isCrouching ? minCrouchHeight : defaultHeight;
        // Shrinking is always allowed, but growing back waits until there is room overhead.
        if (isCrouching || CanStand()) {
            // The centre drops by half the height lost, which keeps the feet in place: height 2 to
            // 1 moves a centre at 0 to -0.5, and the bottom stays at -1. Both values blend at the
            // same rate so this holds on the way too.
            const float targetCentreY = defaultCenter.y - (defaultHeight - targetHeight) * 0.5f;
            c->height = Approach(c->height, targetHeight, 15, dt);
            c->center.y = Approach(c->center.y, targetCentreY, 15, dt);
        }
    }
}

void FP_Controller::FixedUpdate() {
    engine::CharacterController* c = controller.Get();
    if (!canControl || !c || !started) return;
    const float dt = world().time.fixedDeltaTime;
    // About 1/√2, so that full input on both axes is no faster than on one.
    inputModifyFactor = inputX != 0 && inputZ != 0 ? 0.7071f : 1.0f;

    if (grounded) {
        sliding = false;
        engine::RaycastHit hit;
        bool found = engine::Physics::Raycast(transform().position(), Vector3::down(), hit, rayDistance);
        // The ray from the body's middle can miss the ground at a ledge or on a slope, so a second
        // one starts just above the last contact.
        if (!found) found = engine::Physics::Raycast(contactPoint + Vector3::up(), Vector3::down(), hit);
        if (found) {
            hitNormal = hit.normal;
            if (Vector3::Angle(hit.normal, Vector3::up()) > slideLimit && CanSlide()) sliding = true;
        }

        // Under a low ceiling the crouch speed stays after the key is released. Speed is chosen
        // only on the ground, so a jump keeps its take-off speed.
        const bool standing = CanStand() && !isCrouching;
        if (standing && run && canRun) speed = runSpeed;
        else if (standing) speed = walkSpeed;
        else speed = crouchSpeed;

        if (sliding) {
            // Down the slope: the normal with its height turned over, made square to the normal.
            Vector3 down(hitNormal.x, -hitNormal.y, hitNormal.z);
            // Removes the part along the normal. For a normal of (0.6, 0.8, 0), the flipped (0.6,
            // -0.8, 0) becomes (0.8, -0.6, 0), which runs along the surface.
            down = (down - hitNormal * Vector3::Dot(down, hitNormal)).normalized();
            moveDirection = down * slideSpeed;
            // Also bars air control after sliding off an edge, until a grounded step without
            // sliding.
            playerControl = false;
        } else {
            // The downward part, 4.5 units/s at walking speed by default, presses the capsule to
            // the ground; without it, walking downhill would keep breaking contact.
            moveDirection = transform().TransformDirection(Vector3(inputX * inputModifyFactor, -antiBumpFactor, inputZ * inputModifyFactor)) * speed;
            playerControl = true;
        }

        // The timer advances only in grounded steps with jump released. At the default of 1, a
        // held key therefore gives one jump, and the next needs at least one such step.
        if (!jump) {
            ++jumpTimer;
        } else if (canJump && jumpTimer >= antiBunnyHopFactor) {
            moveDirection.y = jumpForce;
            jumpTimer = 0;
        }
    } else if (airControl && playerControl) {
        // Replaces the horizontal part only, so the rise or fall in y carries on.
        const Vector3 flat = transform().TransformDirection(Vector3(inputX * inputModifyFactor, 0, inputZ * inputModifyFactor)) * speed;
        moveDirection.x = flat.x;
        moveDirection.z = flat.z;
    }

    // moveDirection is a velocity: gravity is scaled by dt here and the sum by dt again for the
    // distance. Grounded steps reset y, so falling speed builds up only in the air.
    moveDirection.y -= gravity * dt;
    const engine::CollisionFlags flags = c->Move(moveDirection * dt);
    grounded = engine::Any(flags & engine::CollisionFlags::Below);
}

void FP_Controller::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // FixedUpdate assigns grounded after Move returns, so a hit reported during the landing move
    // still sees it false.
    if (!grounded && landTimer != 0) {
        FP_FootSteps* steps = footSteps.Get();
        engine::AudioSource* source = JumpLandSource.Get();
        if (steps && source && steps->landSound) source->PlayOneShot(steps->landSound);
    }
    landTimer = 0;
    jumpState = 0;
    contactPoint = hit.point;
    if (hit.gameObject) surfaceTag = hit.gameObject->tag;
}

// ---- camera look ----------------------------------------------------------------------------

void FP_CameraLook::Describe(engine::Settings<FP_CameraLook>& s) {
    s.Field("PlayerHead", &FP_CameraLook::PlayerHead);
    s.Field("LookSensitivity", &FP_CameraLook::LookSensitivity, 2.0f);
    s.Field("ShootSensitivity", &FP_CameraLook::ShootSensitivity, 1.0f);
    s.Field("minimumY", &FP_CameraLook::minimumY, -60.0f).Unit("degrees");
    s.Field("maximumY", &FP_CameraLook::maximumY, 60.0f).Unit("degrees");
    s.Field("Smooth", &FP_CameraLook::Smooth, 25.0f).Min(0);
    s.Field("headBob", &FP_CameraLook::headBob);
    s.Field("springElastic", &FP_CameraLook::springElastic, 1.1f);
    s.Field("springDampen", &FP_CameraLook::springDampen, 0.8f);
    s.Field("springVelocityThreshold", &FP_CameraLook::springVelocityThreshold, 0.05f);
    s.Field("springPositionThreshold", &FP_CameraLook::springPositionThreshold, 0.05f);
}

void FP_CameraLook::Start() {
    playerController = GetComponent<FP_Controller>();
    if (!playerInput) playerInput = GetComponent<FP_Input>();
    if (!footSteps) footSteps = GetComponent<FP_FootSteps>();
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<engine::AudioSource>();
    if (!playerController) engine::Log::Error("FP_CameraLook: '" + name() + "' has no FP_Controller");
    if (!PlayerHead) engine::Log::Error("FP_CameraLook: '" + name() + "' has no PlayerHead");
    if (engine::Transform* cam = headBob.MainCamera.Get()) headRestPosition = cam->localPosition;
    // Without this the first FixedUpdate would read the distance from the old value as a huge
    // velocity and kick the spring.
    prevPosition = transform().position();
    sensitivity = LookSensitivity;
}

void FP_CameraLook::Update() {
    FP_Controller* player = playerController.Get();
    if (!player || !player->canControl) return;
    const float dt = world().time.deltaTime;
    const FP_Input* in = playerInput.Get();

    if (in && in->UseMobileInput) {
        // A drag on the shoot control aims as well, so the player can turn while firing.
        const Vector2 look = in->LookInput() + in->ShotInput();
        InputX = look.x;
        InputY = look.y;
    } else {
        // Cancels the division by 10 below, which scales touch input: an axis of 0.5 at
        // sensitivity 2 turns the body 1 degree.
        InputX = engine::Input::GetAxis("Mouse X") * 10;
        InputY = engine::Input::GetAxis("Mouse Y") * 10;
    }
    sensitivity = in && in->Shoot() ? ShootSensitivity : LookSensitivity;

    engine::Transform* head = PlayerHead.Get();
    if (head) {
        if (const engine::CharacterController* c = player->controller.Get()) {
            // The eyes follow the controller's top as it crouches and stands.
            Vector3 p = head->localPosition;
            // Eye level is 0.25 below the capsule's top; each frame closes 45% of the gap.
            const float eyes = c->center.y + c->height * 0.5f - 0.25f;
            p.y += (eyes - p.y) * 0.45f;
            head->localPosition = p;
        }
    }

    lookAt = Vector2::Lerp(lookAt, Vector2(InputX, InputY), std::fmin(1.0f, Smooth * dt));
    transform().Rotate(0, lookAt.x * sensitivity / 10, 0);
    // Pitch is kept in its own field because angles read back from a rotation can wrap, which
    // would defeat the clamp. The body takes the yaw and the head the pitch, so looking up never
    // tilts the movement.
    rotationY = std::clamp(rotationY + lookAt.y * sensitivity / 10, minimumY, maximumY);
    if (head) head->SetLocalEulerAngles(Vector3(-rotationY, head->localEulerAngles().y, 0));
}

void FP_CameraLook::FixedUpdate() {
    FP_Controller* player = playerController.Get();
    const float dt = world().time.fixedDeltaTime;
    // dt divides the velocity below, so a zero step must leave here.
    if (!player || dt <= 0) return;

    // A landing pushes a spring that dips and tilts the view; walking swings it in strides.
    velocity = (transform().position() - prevPosition) / dt;
    velocityChange = velocity - prevVelocity;
    prevPosition = transform().position();
    prevVelocity = velocity;

    // Landing at 8 units/s changes the velocity by +8, so a spring at rest gets -8, damped to
    // -6.4; a 0.02 s step then moves it by -0.128. The pull of springPos brings it back.
    springVelocity -= velocityChange.y;
    springVelocity -= springPos * springElastic;
    springVelocity *= springDampen;
    springPos = std::clamp(springPos + springVelocity * dt, -0.3f, 0.3f);
    // Both must be small: at the end of a swing the speed is near zero while the offset is still
    // large.
    if (std::fabs(springVelocity) < springVelocityThreshold && std::fabs(springPos) < springPositionThreshold) {
        springVelocity = 0;
        springPos = 0;
    }

    flatVelocity = Vector2(velocity.x, velocity.z).magnitude();
    strideLengthen = 1 + flatVelocity * headBob.strideSpeedLengthen;
    if (headBob.BobFrequency > 0) headBobCycle += (flatVelocity / strideLengthen) * (dt / headBob.BobFrequency);
    bobFactor = std::sin(headBobCycle * engine::Mathf::PI * 2);
    // Runs at half the bob's frequency, one sway left and right over two cycles.
    bobSwayFactor = std::sin(headBobCycle * engine::Mathf::PI + engine::Mathf::PI * 0.5f);
    // Reduces to minus half the sine, then squared: sines of 1 and -1 both give 0.25, so each
    // cycle has two equal lifts.
    bobFactor = 1 - (bobFactor * 0.5f + 1);
    bobFactor *= bobFactor;
    headBobFade = Approach(headBobFade, flatVelocity < 0.1f || !player->IsGrounded() ? 0.0f : 1.0f, 1, dt);
    speedHeightFactor = 1 + flatVelocity * headBob.heightSpeedMultiplier;

    xPos = -headBob.BobSideMovement * bobSwayFactor * headBobFade;
    yPos = springPos * headBob.jumpLandMove + bobFactor * headBob.BobHeight * headBobFade * speedHeightFactor;
    xTilt = -springPos * headBob.jumpLandTilt;
    zTilt = bobSwayFactor * headBob.BobSwayAngle * headBobFade;
    if (engine::Transform* cam = headBob.MainCamera.Get()) {
        // Set from the rest position instead of added to the current one, so the offsets can't
        // pile up.
        cam->localPosition = headRestPosition + Vector3(xPos, yPos, 0);
        cam->SetLocalEulerAngles(Vector3(xTilt, 0, zTilt));
    }

    if (player->IsGrounded() && headBobCycle > nextStepTime) {
        // Counted in bob cycles, not seconds: two steps a cycle, so they come faster as the player
        // speeds up.
        nextStepTime = headBobCycle + 0.5f;
        // Walking at 6 with a run speed of 11 plays at about 0.55; the 0.01 guards against
        // division by zero.
        stepVolume = std::clamp(flatVelocity / std::max(player->runSpeed, 0.01f), 0.2f, 1.0f);
        FP_FootSteps* steps = footSteps.Get();
        engine::AudioSource* source = audioSource.Get();
        if (steps && source)
            if (const engine::AudioClip* clip = steps->StepSound(player->SurfaceTag())) source->PlayOneShot(*clip, stepVolume);
    }
    prevGrounded = player->IsGrounded();
}

// ---- fast turn ------------------------------------------------------------------------------

bool FP_FastTurn::turn = false;

void FP_FastTurn::Describe(engine::Settings<FP_FastTurn>& s) {
    s.Field("turnSpeed", &FP_FastTurn::turnSpeed, 5.5f).Min(0);
    s.Field("turnAngle", &FP_FastTurn::turnAngle, 180.0f).Unit("degrees");
    s.Field("leftTurn", &FP_FastTurn::leftTurn);
    s.Field("rightTurn", &FP_FastTurn::rightTurn);
}

void FP_FastTurn::TurnBy(float degrees) {
    // Measured from the present rotation, so a click during a turn sets a new goal from wherever
    // the body is by then.
    targetRotation = transform().rotation() * engine::Quaternion::Euler(0, degrees, 0);
    turn = true;
}

void FP_FastTurn::LeftTurn() { TurnBy(-turnAngle); }
void FP_FastTurn::RightTurn() { TurnBy(turnAngle); }

void FP_FastTurn::Update() {
    if (const FP_Button* b = leftTurn.Get(); b && b->WasClicked()) LeftTurn();
    if (const FP_Button* b = rightTurn.Get(); b && b->WasClicked()) RightTurn();
    if (!turn) return;
    const engine::Quaternion now = engine::Quaternion::Slerp(transform().rotation(), targetRotation,
                                                             std::fmin(1.0f, turnSpeed * world().time.deltaTime));
    // Slerp covers a fraction of the remaining angle each frame and so only creeps up on the goal;
    // the last half degree is snapped to end the turn.
    if (engine::Quaternion::Angle(now, targetRotation) < 0.5f) {
        transform().SetRotation(targetRotation);
        turn = false;
    } else {
        transform().SetRotation(now);
    }
}

// ---- sample weapon --------------------------------------------------------------------------

void WeaponExample::Describe(engine::Settings<WeaponExample>& s) {
    s.Field("playerInput", &WeaponExample::playerInput);
    s.Field("shootRate", &WeaponExample::shootRate, 0.15f).Min(0).Unit("s");
    s.Field("reloadTime", &WeaponExample::reloadTime, 1.0f).Min(0).Unit("s");
    s.Field("ammoCount", &WeaponExample::ammoCount, 15).Min(0);
}

void WeaponExample::Start() { ammo = ammoCount; }

void WeaponExample::Update() {
    const FP_Input* in = playerInput.Get();
    // Without touch controls the mouse fires and R reloads.
    const bool mobile = in && in->UseMobileInput;
    // Asked every frame while fire is held; Shoot itself sets the pace.
    if (mobile ? in->Shoot() : engine::Input::GetButton("Fire1")) Shoot();
    if (mobile ? in->Reload() : engine::Input::GetKeyDown(engine::KeyCode::R)) Reload();
}

// Returns true only when a round was spent. delay holds the time of the next permitted shot: one
// at 10.00 s with a rate of 0.15 bars others until 10.15. An empty magazine doesn't start a
// reload.
bool WeaponExample::Shoot() {
    if (reloading || ammo <= 0 || world().time.time < delay) return false;
    --ammo;
    ++shotsFired;
    delay = world().time.time + shootRate;
    return true;
}

void WeaponExample::Reload() {
    if (reloading || ammo >= ammoCount) return;
    // Set before the coroutine starts, so that shots and a second reload are refused during the
    // wait.
    reloading = true;
    StartCoroutine(Reloading());
}

engine::Routine WeaponExample::Reloading() {
    co_await engine::WaitForSeconds(reloadTime);
    // Filled only after the wait, and to the full count whatever was left: 4 of 15 becomes 15.
    ammo = ammoCount;
    reloading = false;
}

} // namespace FPKit
