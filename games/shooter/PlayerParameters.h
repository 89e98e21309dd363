#pragma once
// The first-person player: walking with a character controller, jumping, aiming with a reacting
// crosshair, a weapon with a magazine, repeated fire and a timed reload, and physical bullets
// that damage tagged targets. Rotation is the mouse look on the camera, GUIPlayer the ammunition
// display, Bullet the projectile's contact rule.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include <cstdint>
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"
#include "games/shooter/GenericInput.h"

namespace shooter {

class GUIPlayer;
class Rotation;

// A weapon's settings, a data asset.
struct WeaponParam {
    std::string _name;
    int maxAmmo = 30;
    float damage = 10;
    float range = 100;         // length of the aiming ray
    float fireRate = 5;        // shots per second
    float timeRecharge = 1;    // reload seconds
    static void Describe(engine::Settings<WeaponParam>& s);
};

class PlayerParameters : public engine::Component {
public:
    float healthPlayer = 100;
    int maxHealth = 100;
    engine::Ref<engine::CharacterController> controllerPlayer;
    float jumpHeight = 3;
    float speed = 20;          // units per second
    float gravity = -9.81f;
    engine::Ref<engine::GameObject> groundCheck;
    float groundDistance = 0.4f;
    std::int32_t groundMask = 1; // layer bits; 1 is the default layer
    GenericInput inputAxisShoot, inputAxisRecharge, inputAxisWalkHorizontal, inputAxisWalkVertical;
    engine::AssetRef<WeaponParam> weapon;
    engine::AssetRef<engine::Template> bullet; // a rigid body carrying a Bullet
    engine::Ref<engine::GameObject> transformShoot;
    float velocityBullet = 100;
    engine::Ref<engine::Camera> cam;
    std::int32_t mask = -1;    // layer bits of the aiming ray
    engine::Ref<engine::Image> imgCrosshair;
    engine::Ref<engine::GameObject> imgTransform;
    std::string _tag;          // objects that turn the crosshair
    engine::Color aimHitEnemy{1, 0, 0, 1}, returnColor = engine::Color::white();
    engine::Vector3 aimScale{0.75f, 0.75f, 0.75f}, returnScale{1, 1, 1};
    float nextFire = 0;        // game time before which a new burst may not start
    int _ammoCount = 0;
    bool canShot = true;
    engine::Vector3 velocity;  // the vertical speed is y
    bool isGrounded = false;
    engine::Ref<GUIPlayer> HUD;
    bool isPause = false;

    static void Describe(engine::Settings<PlayerParameters>& s);
    static void RegisterMessages(engine::MessageTable& m);
    void Awake() override;
    void Start() override;
    void Update() override;

    // One cartridge out of the magazine and one bullet along the camera's view; nothing at 0.
    void Shoot();
    // The pause menu's step: fire stops, the look stops, a reload in progress is cancelled.
    void PauseStep();
    void ResumeStep();

    bool isReloading() const { return reloading; }
    bool isFiring() const { return firing; }
    int maxAmmo() const;

private:
    engine::Routine Reload();
    void StartFire();
    void StopFire();
    void Aim();
    Rotation* look() const;

    engine::RoutineHandle reload;
    bool reloading = false;
    bool layersSet = false;
    engine::InvokeHandle repeat;
    bool firing = false;
    bool warnedNoController = false;
    bool warnedNoBullet = false;
};

// Mouse look on the camera: pitch here, yaw on the player's body; aiming narrows the view and
// slows the look.
class Rotation : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    float mouseVelocity = 250;
    float aimingSpeed = 75;
    engine::Ref<engine::GameObject> playerBody;
    float xRotation = 0;       // pitch, degrees
    GenericInput inputKey;     // the aim control
    float saveVelocity = 0;

    static void Describe(engine::Settings<Rotation>& s);
    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Leaving the scene gives the pointer back.
    void OnDestroy() override;
};

// The ammunition display: "_ammo/maxAmmo".
class GUIPlayer : public engine::Component {
public:
    int _ammo = 30;
    engine::Ref<engine::Text> ammoText;
    int _removeAmmo = 1;
    engine::AssetRef<WeaponParam> weapon;

    static void Describe(engine::Settings<GUIPlayer>& s);
    void Start() override;
    void Shoot();
    void Recharge();
    void Refresh();
};

class Bullet : public engine::Component {
public:
    engine::AssetRef<engine::Template> CollisionEffect;
    std::vector<std::string> tagsToCollision;
    std::vector<std::string> ignoreTags;
    engine::Ref<PlayerParameters> weaponDamage;
    float _Damage = 0;

    static void Describe(engine::Settings<Bullet>& s);
    void GetPlayer(PlayerParameters& player);
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Effect();
    bool spent = false; // a second contact in the same step must not strike again
};

} // namespace shooter
