/*
 * Plays a slingshot level through component callbacks. A press makes the projectile kinematic,
 * Update moves it with the pointer, and letting go returns it to physics and starts a coroutine
 * that switches the spring off after a short wait. ResetShot ends a shot and hangs the projectile
 * up again. Game_Manager counts the enemies that have not burst, and the projectile asks it before
 * treating zero shots as a loss. The shot count and the launch sound flag are static, so they
 * outlive a scene and are set anew when a level starts.
 */
#include "games/slingshot/Slingshot.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"

namespace Slingshot {

using engine::Vector2;
using engine::Vector3;

int Player_Movement::_numOfLives = LIVES_PER_LEVEL;
bool Audio_Manager::isON = false;

namespace {
void LoadBuildIndex(int index) {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(index);
    else engine::Log::Error("Slingshot: no scene manager to load build index " + std::to_string(index));
}
} // namespace

// ---- projectile -----------------------------------------------------------------------------

void Player_Movement::Describe(engine::Settings<Player_Movement>& s) {
    s.Field("rb", &Player_Movement::rb);
    s.Field("hook", &Player_Movement::hook);
    s.Field("releaseTime", &Player_Movement::releaseTime, 0.15f).Min(0).Unit("s");
    s.Field("timeBtwSpawn", &Player_Movement::timeBtwSpawn, 4.0f);
    s.Field("maxDragDistance", &Player_Movement::maxDragDistance, 2.5f).Min(0);
    s.Field("_health", &Player_Movement::_health);
}

void Player_Movement::Awake() {
    // Every level starts with its own four shots; nothing is carried over.
    _numOfLives = LIVES_PER_LEVEL;
    // The position in the level document becomes the rest position that ResetShot restores, and
    // its z is kept during a drag.
    _initialPos = transform().position();
    // A body on the same object stands in when the document names none.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) engine::Log::Error("Player_Movement: '" + name() + "' has no Rigidbody2D");
    if (!hook) engine::Log::Error("Player_Movement: '" + name() + "' has no hook");
    if (!_health) engine::Log::Warning("Player_Movement: '" + name() + "' has no text for the shots left");
}

engine::SpringJoint2D* Player_Movement::Spring() const { return GetComponent<engine::SpringJoint2D>(); }

// With the hook at the origin and a limit of 2.5, a pointer at (3, 4) has length 5 and direction
// (0.6, 0.8), which gives (1.5, 2). Without a hook there is no limit.
Vector3 Player_Movement::DragTarget(Vector3 worldPoint) const {
    Vector3 target(worldPoint.x, worldPoint.y, _initialPos.z);
    engine::Rigidbody2D* h = hook.Get();
    if (!h) return target;
    const Vector2 centre = h->position();
    const Vector2 offset(target.x - centre.x, target.y - centre.y);
    // A pointer exactly at the limit is left as it is, and a zero offset never reaches
    // normalized().
    if (offset.magnitude() > maxDragDistance) {
        const Vector2 clamped = centre + offset.normalized() * maxDragDistance;
        target.x = clamped.x;
        target.y = clamped.y;
    }
    return target;
}

void Player_Movement::Update() {
    if (engine::Text* text = _health.Get()) text->text = "Health: " + std::to_string(_numOfLives);

    const Vector3 p = transform().position();
    // ResetShot clears isPressed and isLanded, so neither the drag nor the rest check further down
    // acts on the ended shot, and one Update cannot charge two lives.
    if (p.x > AREA_MAX_X || p.x < AREA_MIN_X || p.y > AREA_MAX_Y || p.y < AREA_MIN_Y) ResetShot();

    if (isPressed) {
        if (const engine::Camera* camera = engine::Camera::main())
            transform().SetPosition(DragTarget(camera->ScreenToWorldPoint(engine::Input::mousePosition())));
    }

    // The band from the hook, while the projectile hangs on it.
    if (auto* band = GetComponent<engine::LineRenderer>()) {
        engine::Rigidbody2D* h = hook.Get();
        if (h && !isLanded) {
            // Read again because the drag above may have moved the projectile since p was taken.
            const Vector3 now = transform().position();
            band->SetPositionCount(2);
            band->SetPosition(0, Vector3(h->position().x, h->position().y, now.z));
            band->SetPosition(1, now);
        } else {
            // Zero points hide the band once the spring has let go.
            band->SetPositionCount(0);
        }
    }

    engine::Rigidbody2D* body = rb.Get();
    // isLanded means the spring has let go, not that the ground was touched; the shot ends when
    // the body has also come to rest.
    if (isLanded && body && body->velocity.magnitude() <= 0.01f) ResetShot();

    // A level cleared by its last shot still moves on rather than counting as lost.
    const Game_Manager* level = Game_Manager::Instance();
    // The condition stays true until the scene is replaced, so the latch keeps the load to one.
    // With no Game_Manager the shot count alone decides.
    if (_numOfLives <= 0 && !lostLoaded && !(level && level->EnemiesLeft() == 0)) {
        lostLoaded = true;
        LoadBuildIndex(0);
    }
}

void Player_Movement::OnMouseDown() {
    // Only a projectile hanging on the spring can be taken; one in flight is out of reach.
    if (isLanded || releasing() || _numOfLives <= 0) return;
    isPressed = true;
    if (engine::Rigidbody2D* body = rb.Get()) {
        // Kinematic, so that gravity and the spring do not pull against the positions Update sets.
        // The speeds are zeroed to drop any swing from before the press.
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        body->isKinematic = true;
        body->velocity = Vector2();
        body->angularVelocity = 0;
    }
}

void Player_Movement::OnMouseUp() {
    // A press that OnMouseDown refused must not start a release.
    if (!isPressed) return;
    isPressed = false;
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->isKinematic = false;
    }
    // The handle makes releasing() true during the wait and lets ResetShot stop the coroutine.
    releaseRoutine = StartCoroutine(Release());
}

// The body is dynamic again here, so the spring pulls it for releaseTime and the projectile then
// flies on with the speed it gained. Switching the spring off at once would leave no time for that
// pull.
engine::Routine Player_Movement::Release() {
    Audio_Manager::isON = true;
    co_await engine::WaitForSeconds(releaseTime);
    // Cleared so that releasing() turns false and ResetShot does not try to stop a coroutine that
    // has run its course.
    releaseRoutine = {};
    if (engine::SpringJoint2D* spring = Spring()) spring->SetEnabled(false);
    isLanded = true;
}

void Player_Movement::ResetShot() {
    // A shot that ends while the spring still pulls must not let go of the next one.
    if (releaseRoutine) StopCoroutine(releaseRoutine);
    releaseRoutine = {};
    // The projectile is hung up again even when this was the last life; OnMouseDown then refuses
    // it and Update deals with the loss.
    --_numOfLives;
    SetEnabled(true);
    isLanded = false;
    isPressed = false;
    transform().SetPosition(_initialPos);
    if (engine::SpringJoint2D* spring = Spring()) spring->SetEnabled(true);
    if (engine::Rigidbody2D* body = rb.Get()) {
        // A reset can come in the middle of a drag, while the body is still kinematic.
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->isKinematic = false;
        body->velocity = Vector2();
        body->angularVelocity = 0;
    }
}

// ---- enemy ----------------------------------------------------------------------------------

void Enemy_Behaviour::Describe(engine::Settings<Enemy_Behaviour>& s) {
    s.Field("_minCollisionPower", &Enemy_Behaviour::_minCollisionPower, 10.0f).Unit("units per second");
    s.Field("_cloudParticlePrefab", &Enemy_Behaviour::_cloudParticlePrefab);
}

void Enemy_Behaviour::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const float power = collision.relativeVelocity.magnitude();
    engine::Log::Info(std::to_string(power));
    // Reaching the threshold is not enough: with 10, a relative velocity of (6, 8) has length 10
    // and does nothing. The negated test also turns away a NaN.
    if (burst || !(power > _minCollisionPower)) return;
    burst = true;
    if (const engine::Template* cloud = _cloudParticlePrefab.Get()) {
        // The effect is not a child of the enemy, so it stays for its second after the enemy is
        // destroyed below.
        engine::GameObject& copy = cloud->Instantiate(world(), nullptr, transform().position(), engine::Quaternion::identity());
        engine::Object::Destroy(&copy, 1.0f);
    } else {
        engine::Log::Warning("Enemy_Behaviour: '" + name() + "' has no burst effect");
    }
    engine::Object::Destroy(&gameObject());
}

// ---- level ----------------------------------------------------------------------------------

void Game_Manager::Describe(engine::Settings<Game_Manager>&) {}

// Searched for on each call rather than cached, so a scene change leaves no stale pointer. Callers
// must expect null.
Game_Manager* Game_Manager::Instance() {
    engine::World* w = engine::World::Current();
    return w ? w->FindObjectOfType<Game_Manager>() : nullptr;
}

void Game_Manager::CollectEnemies() {
    // Runs from both OnEnable and Start, so the list is emptied first to avoid counting an enemy
    // twice.
    _enemies.clear();
    for (Enemy_Behaviour* e : world().FindObjectsOfType<Enemy_Behaviour>()) _enemies.emplace_back(e);
}

void Game_Manager::OnEnable() { CollectEnemies(); }

// A level's objects come up one by one, so enemies written after this one are gathered again
// once the whole scene exists.
void Game_Manager::Start() { CollectEnemies(); }

int Game_Manager::EnemiesLeft() const {
    int left = 0;
    // An enemy that burst this frame is still there until the frame ends, but it is beaten.
    for (const auto& e : _enemies)
        if (e && !e->dead()) ++left;
    return left;
}

void Game_Manager::Update() {
    // A level without enemies counts as cleared at its first Update.
    if (clearedLatch || EnemiesLeft() > 0) return;
    clearedLatch = true;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    const int index = scenes ? scenes->ActiveSceneBuildIndex() : -1;
    // Indices 0 to 2 lead on after one second. Index 3, the last level, and -1 go to index 0 at
    // once.
    if (index >= 0 && index < LAST_LEVEL_INDEX) Invoke(&Game_Manager::LoadNext, 1.0f);
    else LoadBuildIndex(0);
}

void Game_Manager::LoadNext() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    LoadBuildIndex(scenes ? scenes->ActiveSceneBuildIndex() + 1 : 0);
}

// ---- trail ----------------------------------------------------------------------------------

void Echo_Effect::Describe(engine::Settings<Echo_Effect>& s) {
    s.Field("timeBtwSpawn", &Echo_Effect::timeBtwSpawn, 0.0f).Unit("s");
    s.Field("startTimeBtwSpawn", &Echo_Effect::startTimeBtwSpawn, 0.05f).Min(0).Unit("s");
    s.Field("echo", &Echo_Effect::echo);
}

void Echo_Effect::Start() {
    _player = GetComponent<Player_Movement>();
    if (!_player) engine::Log::Error("Echo_Effect: '" + name() + "' has no Player_Movement");
}

void Echo_Effect::Update() {
    Player_Movement* player = _player.Get();
    engine::Rigidbody2D* body = player ? player->rb.Get() : nullptr;
    // The countdown also stands still while the projectile is not moving right faster than 1.
    if (!body || !(body->velocity.x > 1.0f)) return;
    // A frame either makes a copy or counts down. With an interval of 0.05 and frames of 0.02 the
    // countdown runs 0.03, 0.01, -0.01, and the frame after that makes the next copy.
    if (timeBtwSpawn <= 0) {
        if (const engine::Template* copyOf = echo.Get()) {
            engine::GameObject& copy = copyOf->Instantiate(world(), nullptr, transform().position(), engine::Quaternion::identity());
            engine::Object::Destroy(&copy, ECHO_LIFETIME);
        }
        timeBtwSpawn = startTimeBtwSpawn;
    } else {
        timeBtwSpawn -= world().time.deltaTime;
    }
}

// ---- sound ----------------------------------------------------------------------------------

void Audio_Manager::Describe(engine::Settings<Audio_Manager>& s) {
    s.Field("mainSong", &Audio_Manager::mainSong);
    s.Field("flyingSound", &Audio_Manager::flyingSound);
}

void Audio_Manager::Start() {
    // The flag is static, so a launch left over from an earlier scene would otherwise sound here.
    isON = false;
    if (engine::AudioSource* music = mainSong.Get()) music->Play();
}

void Audio_Manager::Update() {
    if (!isON) return;
    // Lowered before playing, so one launch gives one sound.
    isON = false;
    if (engine::AudioSource* launch = flyingSound.Get()) launch->Play();
}

} // namespace Slingshot
