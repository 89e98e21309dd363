/*
 * Runs one ball from its creation to its return. Awake finds the game and adds the ball to its
 * count; Update then holds the speed and watches for a stall, while the collision and trigger
 * handlers deal damage, play effects and collect extra balls. ComeBack ends it, and the returned
 * flag makes the update and both handlers do nothing from then on. All enabled balls share the
 * static live list.
 */
#include "games/ballshooter/Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Random.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Obstacle.h"
#include "games/ballshooter/Player.h"
#include "games/ballshooter/Presentation.h"

namespace ballshooter {

void Ball::Describe(engine::Settings<Ball>& s) {
    s.Field("FX_collision", &Ball::FX_collision);
    s.Field("FX_destroy", &Ball::FX_destroy);
    s.Field("velocity_normal", &Ball::velocity_normal, 20.0f).Min(0);
    s.Field("velocity_Max", &Ball::velocity_Max, 40.0f).Min(0);
}

void Ball::Awake() {
    rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    gameManager = engine::Ref<GameManagerShot>(FindGameManagerShot());
    if (GameManagerShot* game = gameManager.Get()) audioManager = engine::Ref<AudioManager>(game->GetComponent<AudioManager>());
    counter_wallCollision = 0;
    insideFloor = false;
    stallFrom = transform().position();
    // Counts the ball as in play; ComeBack reports its return through DecreaseBallCounter.
    if (GameManagerShot* game = gameManager.Get()) ++game->ball;
}

void Ball::OnEnable() { live.push_back(this); }

// Remove and erase keep the order of the remaining balls, which Live() promises.
void Ball::OnDisable() { live.erase(std::remove(live.begin(), live.end(), this), live.end()); }

void Ball::Update() {
    if (returned) return;
    // Once a frame, not in a loop: the ball reaches its top speed over many frames.
    if (velocity_normal < velocity_Max) velocity_normal += 0.02f;
    // Keeps the direction and replaces the length: a velocity of (3, 0, 4) has speed 5, so with
    // velocity_normal 20 it is scaled by 4 to (12, 0, 16). This undoes speed lost or gained in
    // bounces.
    if (engine::Rigidbody* body = rb.Get()) {
        const engine::Vector3 v = body->velocity;
        const float speed = v.magnitude();
        // A stopped (or broken) velocity has no direction to keep; the stall check handles it.
        if (std::isfinite(speed) && speed > 1e-4f && speed != velocity_normal) body->velocity = v * (velocity_normal / speed);
    }
    const float dt = world().time.deltaTime;
    // A frame in which no game time passes must not count towards a stall.
    if (dt <= 0.0f) return;
    const engine::Vector3 here = transform().position();
    // The reference point moves only when the ball is at least 0.1 away from it. A ball trembling
    // within that distance therefore still gathers stall time and comes back after 2 seconds,
    // while one at speed 20 covers about 0.33 per frame at 60 frames a second and keeps resetting
    // the timer.
    if ((here - stallFrom).magnitude() >= STALL_DISTANCE) {
        stallFrom = here;
        stallSeconds = 0.0f;
    } else if ((stallSeconds += dt) >= STALL_SECONDS) {
        ComeBack();
    }
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    if (returned || !collision.gameObject) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlayCollision();
    if (collision.contactCount() > 0) Effect(FX_collision, collision.GetContact(0).point, 1.0f);
    engine::GameObject& other = *collision.gameObject;
    // The collider may sit on a child of the obstacle, so the component is looked up through the
    // parents too.
    Obstacle* obstacle = other.GetComponentInParent<Obstacle>();
    if (other.CompareTag("Rectangle") || other.CompareTag("Diamond")) {
        if (obstacle) {
            obstacle->Damage(1);
            obstacle->Flash();
        }
    } else if (other.CompareTag("Bomb")) {
        if (obstacle) obstacle->Damage(1);
    }
    if (other.CompareTag("Wall")) {
        // Hits 1 to 10 in a row do nothing; the 11th and each later one push the ball along
        // negative z, until a hit on something other than a wall resets the count.
        if (++counter_wallCollision > WALL_HITS_BEFORE_PUSH) {
            if (engine::Rigidbody* body = rb.Get()) body->AddForce(engine::Vector3(0.0f, 0.0f, WALL_PUSH));
        }
    } else {
        counter_wallCollision = 0;
    }
}

void Ball::OnTriggerEnter(engine::Collider& other) {
    if (returned || !other.CompareTag("AddBall")) return;
    PlusOneBall* item = other.GetComponentInParent<PlusOneBall>();
    // Two balls in one step, or a second fixed step before the item is gone, make one copy.
    if (!item || !item->Collect()) return;
    const float yaw = static_cast<float>(engine::Random::Source().Range(0, 360));
    engine::GameObject* playerObject = world().FindWithTag("Player");
    Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;
    if (player) player->CreateBall(transform().position(), yaw);
}

float Ball::Radius() const {
    const auto* sphere = GetComponent<engine::SphereCollider>();
    const engine::Vector3 scale = transform().lossyScale();
    // Without a sphere collider the radius is taken as 0.5. The largest absolute scale counts, so
    // a mirrored axis works: radius 0.5 at scale (-2, 1, 1) gives 1.
    return (sphere ? sphere->radius : 0.5f) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void Ball::ComeBack() {
    if (returned) return;
    // Set before anything else, so a further call while the object still exists cannot count the
    // ball twice.
    returned = true;
    Effect(FX_destroy, transform().position(), 1.0f);
    ++Player::ballCountComeBack;
    if (GameManagerShot* game = gameManager.Get()) game->DecreaseBallCounter();
    engine::Object::Destroy(&gameObject());
}

void Ball::Effect(const engine::AssetRef<engine::Template>& effect, engine::Vector3 at, float seconds) {
    if (!effect) return;
    engine::GameObject& fx = effect->Instantiate(world(), nullptr, at, engine::Quaternion::identity());
    // The effect lives in the world on its own, not under the ball, so it can outlast the ball and
    // is removed after the given seconds.
    engine::Object::Destroy(&fx, seconds);
}

} // namespace ballshooter
