/*
 * Drives a first-person player each frame: reload request, crosshair, walking, jumping and fire,
 * in that order. The player's round count follows GUIPlayer's _ammo when a display exists and is
 * counted down locally when none does. Update turns canShot off while the magazine is empty,
 * Reload turns it off for its wait, and PauseStep turns it off until ResumeStep. A shot creates a
 * Bullet, hands it the weapon's damage through GetPlayer and gives it speed; its contact rule then
 * decides by tag. Rotation runs apart from this and is switched off and on by the pause steps.
 */
#include "games/shooter/PlayerParameters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Input.h"
#include "games/shooter/FloatingHealth.h"

namespace shooter {

using engine::Vector3;

void WeaponParam::Describe(engine::Settings<WeaponParam>& s) {
    s.Field("_name", &WeaponParam::_name, std::string());
    s.Field("maxAmmo", &WeaponParam::maxAmmo, 30).Min(0);
    s.Field("damage", &WeaponParam::damage, 10.0f);
    s.Field("range", &WeaponParam::range, 100.0f).Min(0.0f);
    // The floor of 0.01 matters because fireRate is a divisor in StartFire and Shoot: 5 gives a
    // 0.2 s period, 0.01 gives 100 s, and 0 would have no finite period.
    s.Field("fireRate", &WeaponParam::fireRate, 5.0f).Min(0.01f).Unit("shots per second");
    s.Field("timeRecharge", &WeaponParam::timeRecharge, 1.0f).Min(0.0f).Unit("seconds");
}

void PlayerParameters::Describe(engine::Settings<PlayerParameters>& s) {
    s.Field("healthPlayer", &PlayerParameters::healthPlayer, 100.0f);
    s.Field("maxHealth", &PlayerParameters::maxHealth, 100);
    s.Field("controllerPlayer", &PlayerParameters::controllerPlayer);
    s.Field("jumpHeight", &PlayerParameters::jumpHeight, 3.0f).Min(0.0f);
    s.Field("speed", &PlayerParameters::speed, 20.0f).Unit("units per second");
    // Gravity is kept at zero or below, and jumpHeight at zero or above, so that the square root
    // in the jump is taken of a number that is not negative.
    s.Field("gravity", &PlayerParameters::gravity, -9.81f).Range(-1000.0f, 0.0f);
    s.Field("groundCheck", &PlayerParameters::groundCheck);
    s.Field("groundDistance", &PlayerParameters::groundDistance, 0.4f).Min(0.0f);
    s.Field("groundMask", &PlayerParameters::groundMask, std::int32_t{1});
    s.Field("inputAxisShoot", &PlayerParameters::inputAxisShoot);
    s.Field("inputAxisRecharge", &PlayerParameters::inputAxisRecharge);
    s.Field("inputAxisWalkHorizontal", &PlayerParameters::inputAxisWalkHorizontal);
    s.Field("inputAxisWalkVertical", &PlayerParameters::inputAxisWalkVertical);
    s.Field("weapon", &PlayerParameters::weapon);
    s.Field("bullet", &PlayerParameters::bullet);
    s.Field("transformShoot", &PlayerParameters::transformShoot);
    s.Field("velocityBullet", &PlayerParameters::velocityBullet, 100.0f);
    s.Field("cam", &PlayerParameters::cam);
    // With -1 every layer bit is set, so the aiming ray tests all layers until a scene narrows it.
    s.Field("mask", &PlayerParameters::mask, std::int32_t{-1});
    s.Field("imgCrosshair", &PlayerParameters::imgCrosshair);
    s.Field("imgTransform", &PlayerParameters::imgTransform);
    s.Field("_tag", &PlayerParameters::_tag, std::string());
    s.Field("aimHitEnemy", &PlayerParameters::aimHitEnemy, engine::Color{1, 0, 0, 1});
    s.Field("returnColor", &PlayerParameters::returnColor, engine::Color::white());
    s.Field("aimScale", &PlayerParameters::aimScale, Vector3(0.75f, 0.75f, 0.75f));
    s.Field("returnScale", &PlayerParameters::returnScale, Vector3(1, 1, 1));
    s.Field("canShot", &PlayerParameters::canShot, true);
}

// Shoot called by name skips the canShot and nextFire checks, which sit in Update; the empty
// magazine check is inside Shoot and still applies.
void PlayerParameters::RegisterMessages(engine::MessageTable& m) { m.Add("Shoot", &PlayerParameters::Shoot); }

int PlayerParameters::maxAmmo() const { return weapon ? weapon->maxAmmo : 30; }

// The display has to be found here because Start reads its _ammo. A missing display or weapon is
// logged and play goes on with the fallbacks.
void PlayerParameters::Awake() {
    HUD = GetComponentInChildren<GUIPlayer>(true);
    if (!HUD) engine::Log::Error("PlayerParameters on '" + name() + "': no GUIPlayer among its children; the ammunition is not shown");
    if (!weapon) engine::Log::Error("PlayerParameters on '" + name() + "': no weapon; the defaults are used");
}

void PlayerParameters::Start() {
    // The magazine starts as the display shows it (the field itself has no starting value).
    _ammoCount = HUD ? HUD->_ammo : maxAmmo();
}

// With a camera set, just that camera's object is asked for a Rotation; the children are searched
// when there is no camera. The result may be null, so callers test it.
Rotation* PlayerParameters::look() const {
    if (cam) return cam->GetComponent<Rotation>();
    return GetComponentInChildren<Rotation>(true);
}

void PlayerParameters::Update() {
    if (isPause) return;
    const float dt = world().time.deltaTime;

    // Queried every frame so that the latch sees the axis come back to rest.
    const bool reloadPressed = inputAxisRecharge.GetAxisButtonDown(0.5f);
    // The reloading test keeps a second request from starting another routine and overwriting the
    // handle PauseStep needs to cancel the first.
    if (reloadPressed && _ammoCount < maxAmmo() && !reloading) reload = StartCoroutine(Reload());
    // Runs before the fire input is read below, so an empty magazine blocks a press in the same
    // frame, even just after ResumeStep has set canShot.
    if (_ammoCount <= 0) {
        canShot = false;
        StopFire();
    }

    Aim();

    engine::CharacterController* controller = controllerPlayer.Get();
    if (groundCheck) isGrounded = engine::Physics::CheckSphere(groundCheck->transform().position(), groundDistance, groundMask);
    else isGrounded = controller && controller->isGrounded();
    // Standing still would otherwise let gravity pile up frame after frame. A steady -5 keeps the
    // player pressed to the ground, and the test for a falling speed leaves a fresh jump alone
    // while the check sphere still touches the floor.
    if (isGrounded && velocity.y < 0) velocity.y = -5;

    if (controller) {
        const float h = inputAxisWalkHorizontal.GetAxis();
        const float v = inputAxisWalkVertical.GetAxis();
        controller->Move((transform().right() * h + transform().forward() * v) * (speed * dt));
    } else if (!warnedNoController) {
        engine::Log::Error("PlayerParameters on '" + name() + "': no character controller; the player does not move");
        warnedNoController = true;
    }

    // Launch speed for a given height is sqrt(2 * height * |gravity|): 3 * -2 * -9.81 = 58.86, so
    // about 7.67 units per second. The line after it already takes one frame of gravity off.
    if (engine::Input::GetButtonDown("Jump") && isGrounded) velocity.y = std::sqrt(jumpHeight * -2 * gravity);
    velocity.y += gravity * dt;
    if (controller) controller->Move(velocity * dt);

    const bool firePressed = inputAxisShoot.GetButtonDown();
    const bool fireReleased = inputAxisShoot.GetButtonUp();
    if (canShot) {
        // nextFire is moved on by each shot, repeated ones included, so quick tapping cannot beat
        // the weapon's rate: after a shot at 10.0 s with rate 5, a press counts again from 10.2 s.
        if (firePressed && world().time.time >= nextFire) StartFire();
        if (fireReleased) StopFire();
    } else {
        StopFire();
    }
}

void PlayerParameters::Aim() {
    if (!cam) return;
    const engine::Transform& c = cam->transform();
    engine::RaycastHit hit;
    const float range = weapon ? weapon->range : 100.0f;
    // An empty _tag matches nothing, so a player without one set keeps the resting crosshair.
    const bool onEnemy = engine::Physics::Raycast(c.position(), c.forward(), hit, range, mask) && hit.collider &&
                         !_tag.empty() && hit.collider->gameObject().CompareTag(_tag);
    if (imgCrosshair) imgCrosshair->color = onEnemy ? aimHitEnemy : returnColor;
    if (imgTransform) {
        Vector3& scale = imgTransform->transform().localScale;
        // Closes a share of the remaining gap each frame, about a twelfth at 60 frames per second.
        // The cap at 1 stops a frame longer than 0.2 s from overshooting the goal.
        scale += ((onEnemy ? aimScale : returnScale) - scale) * std::min(1.0f, 5 * world().time.deltaTime);
    }
}

// Clears any earlier repeat first, so two of them cannot run side by side. The first shot leaves
// at once and the repeat begins one period later.
void PlayerParameters::StartFire() {
    StopFire();
    firing = true;
    Shoot();
    if (!firing) return; // the magazine was empty
    const float period = 1.0f / (weapon ? weapon->fireRate : 5.0f);
    repeat = InvokeRepeating([this] { Shoot(); }, period, period);
}

void PlayerParameters::StopFire() {
    if (repeat) CancelInvoke(repeat);
    repeat = {};
    firing = false;
}

void PlayerParameters::Shoot() {
    if (_ammoCount <= 0) {
        // An empty magazine fires nothing; a count below zero would need two reloads' worth.
        StopFire();
        return;
    }
    if (HUD) {
        HUD->Shoot();
        // The display does the subtraction and the player copies the result, so a _removeAmmo
        // other than 1 is honoured and the two counts stay equal.
        _ammoCount = HUD->_ammo;
    } else {
        --_ammoCount;
    }
    const float fireRate = weapon ? weapon->fireRate : 5.0f;
    nextFire = world().time.time + 1.0f / fireRate;

    if (!bullet) {
        if (!warnedNoBullet) engine::Log::Error("PlayerParameters on '" + name() + "': no bullet template; nothing flies");
        warnedNoBullet = true;
        return;
    }
    // The bullet starts at the camera and flies along its view, so it follows the crosshair;
    // transformShoot sets just the way the bullet is turned. Without a camera the player's own
    // transform serves.
    const engine::Transform& from = cam ? cam->transform() : transform();
    const engine::Quaternion rot = transformShoot ? transformShoot->transform().rotation() : from.rotation();
    engine::GameObject& shot = bullet->Instantiate(world(), nullptr, from.position(), rot);
    // The rule covers two whole layers, so one call per player is enough. Equal layers are left
    // out, since ignoring them would end contacts between everything on that layer.
    if (!layersSet && shot.layer != gameObject().layer) {
        // Bullets leave from inside the player's own capsule: they must not strike their shooter.
        engine::Physics::IgnoreLayerCollision(shot.layer, gameObject().layer);
        layersSet = true;
    }
    if (Bullet* b = shot.GetComponent<Bullet>()) b->GetPlayer(*this);
    if (engine::Rigidbody* body = shot.GetComponent<engine::Rigidbody>()) body->velocity = from.forward() * velocityBullet;
    world().Destroy(&shot, 2.0f);
}

// The rounds arrive after the wait, not bit by bit, so a reload cancelled midway adds none.
// canShot stays false meanwhile, which makes Update stop fire each frame.
engine::Routine PlayerParameters::Reload() {
    reloading = true;
    canShot = false;
    co_await engine::WaitForSeconds(weapon ? weapon->timeRecharge : 1.0f);
    if (HUD) {
        HUD->Recharge();
        _ammoCount = HUD->_ammo;
    } else {
        _ammoCount = maxAmmo();
    }
    canShot = true;
    reloading = false;
}

void PlayerParameters::PauseStep() {
    StopFire();
    canShot = false;
    if (Rotation* r = look()) r->SetEnabled(false);
    // A stopped routine does not reach its last lines, so reloading is cleared here; left true, it
    // would refuse every later reload request. The player has to ask for the reload again after
    // the pause.
    if (reloading) {
        StopCoroutine(reload);
        reloading = false;
    }
}

void PlayerParameters::ResumeStep() {
    if (Rotation* r = look()) r->SetEnabled(true);
    isPause = false;
    canShot = true;
}

void Rotation::Describe(engine::Settings<Rotation>& s) {
    s.Field("cam", &Rotation::cam);
    s.Field("mouseVelocity", &Rotation::mouseVelocity, 250.0f);
    s.Field("aimingSpeed", &Rotation::aimingSpeed, 75.0f);
    s.Field("playerBody", &Rotation::playerBody);
    s.Field("xRotation", &Rotation::xRotation, 0.0f);
    s.Field("inputKey", &Rotation::inputKey);
}

void Rotation::Start() {
    engine::Input::SetCursorLockState(engine::Input::CursorLockMode::Locked);
    saveVelocity = mouseVelocity;
}

// saveVelocity is still 0 when the component is first enabled ahead of Start; the test keeps that
// 0 from replacing mouseVelocity.
void Rotation::OnEnable() {
    // An aim released while the look was off (paused) would otherwise keep the slow look.
    if (saveVelocity != 0 && !inputKey.GetButton()) mouseVelocity = saveVelocity;
}

// The pointer is released just when it is locked, so another mode set elsewhere is left as it is.
void Rotation::OnDestroy() {
    if (engine::Input::cursorLockState() == engine::Input::CursorLockMode::Locked)
        engine::Input::SetCursorLockState(engine::Input::CursorLockMode::None);
}

void Rotation::Update() {
    const float dt = world().time.deltaTime;
    if (cam) {
        const float goal = inputKey.GetButton() ? 50.0f : 60.0f;
        // The view angle eases toward 50 while aiming and 60 otherwise, and the cap at 1 keeps a
        // frame longer than 0.1 s from passing the goal.
        cam->fieldOfView += (goal - cam->fieldOfView) * std::min(1.0f, 10 * dt);
    }
    // Set from the saved speed, never stepped, so a missed release cannot drift it.
    if (inputKey.GetButtonDown()) mouseVelocity = saveVelocity - aimingSpeed;
    if (inputKey.GetButtonUp()) mouseVelocity = saveVelocity;

    // Moving the mouse up lowers the pitch value. The angle is kept in the field and clamped
    // there, so pushing on past 90 stores no excess to undo: 80 plus 20 gives 90, and turning back
    // by 5 gives 85 at once.
    xRotation = std::clamp(xRotation - engine::Input::GetAxis("Mouse Y") * mouseVelocity * dt, -90.0f, 90.0f);
    transform().localRotation = engine::Quaternion::Euler(xRotation, 0, 0);
    if (playerBody) playerBody->transform().Rotate(Vector3::up(), engine::Input::GetAxis("Mouse X") * mouseVelocity * dt);
}

void GUIPlayer::Describe(engine::Settings<GUIPlayer>& s) {
    s.Field("_ammo", &GUIPlayer::_ammo, 30);
    s.Field("ammoText", &GUIPlayer::ammoText);
    s.Field("_removeAmmo", &GUIPlayer::_removeAmmo, 1);
    s.Field("weapon", &GUIPlayer::weapon);
}

void GUIPlayer::Start() { Refresh(); }

void GUIPlayer::Shoot() {
    _ammo -= _removeAmmo;
    Refresh();
}

// Fills from the display's own weapon, and Reload then copies the result into the player, so both
// weapon fields should name the same asset.
void GUIPlayer::Recharge() {
    _ammo = weapon ? weapon->maxAmmo : 30;
    Refresh();
}

void GUIPlayer::Refresh() {
    if (ammoText) ammoText->text = std::to_string(_ammo) + "/" + std::to_string(weapon ? weapon->maxAmmo : 30);
}

void Bullet::Describe(engine::Settings<Bullet>& s) {
    s.Field("CollisionEffect", &Bullet::CollisionEffect);
    s.Field("tagsToCollision", &Bullet::tagsToCollision);
    s.Field("ignoreTags", &Bullet::ignoreTags);
    s.Field("weaponDamage", &Bullet::weaponDamage);
    s.Field("_Damage", &Bullet::_Damage, 0.0f);
}

// Damage is copied when the shot is fired, so a later weapon change does not alter bullets already
// in flight. Without a weapon it is 10.
void Bullet::GetPlayer(PlayerParameters& player) {
    weaponDamage = &player;
    _Damage = player.weapon ? player.weapon->damage : 10.0f;
}

void Bullet::Effect() {
    if (CollisionEffect) CollisionEffect->Instantiate(world(), nullptr, transform().position(), engine::Quaternion::identity());
}

// Three outcomes by tag: a listed target takes damage and ends the bullet, an ignored tag lets it
// carry on unspent, and any other object ends it with the effect but no damage. A tag in both
// lists counts as a target, since that list is looked at first.
void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (spent || !collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    const auto listed = [&](const std::vector<std::string>& tags) {
        return std::find(tags.begin(), tags.end(), other.tag) != tags.end();
    };
    if (listed(tagsToCollision)) {
        if (FloatingHealth* health = other.GetComponentInChildren<FloatingHealth>())
            health->Damage(_Damage);
        else
            engine::Log::Error("Bullet: target '" + other.name + "' has no FloatingHealth; no damage");
        Effect();
        engine::Log::Info(collision.collider ? collision.collider->gameObject().name : other.name);
        spent = true;
        world().Destroy(&gameObject());
    } else if (!listed(ignoreTags)) {
        Effect();
        spent = true;
        world().Destroy(&gameObject());
    }
}

} // namespace shooter
