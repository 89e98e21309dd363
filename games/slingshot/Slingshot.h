#pragma once
// The slingshot game: a projectile hangs on a spring from a fixed hook; the player drags it back
// with the pointer and lets go, the spring flings it, and enemies hit hard enough burst. A level
// gives four shots; clearing it moves on to the next build index of the game's group, running out
// of shots goes back to index 0. Nothing is stored or sent anywhere.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Slingshot {

// The play area: a shot that leaves it is over.
inline constexpr float AREA_MAX_X = 45.0f;
inline constexpr float AREA_MIN_X = -15.5f;
inline constexpr float AREA_MAX_Y = 9.2f;
inline constexpr float AREA_MIN_Y = -5.6f;
inline constexpr int LIVES_PER_LEVEL = 4;
inline constexpr int LAST_LEVEL_INDEX = 3;

// On the projectile, beside its Rigidbody2D and the SpringJoint2D that ties it to the hook.
class Player_Movement : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Rigidbody2D> hook;
    bool isPressed = false;
    bool isLanded = false;
    engine::Vector3 _initialPos;
    float releaseTime = 0.15f;    // seconds the spring keeps pulling after the release
    float timeBtwSpawn = 4.0f;    // kept for the level documents; unused
    float maxDragDistance = 2.5f; // the longest pull from the hook
    static int _numOfLives;       // shots left in this level
    engine::Ref<engine::Text> _health;

    static void Describe(engine::Settings<Player_Movement>& s);
    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    // The shot is over: one life less, and the projectile hangs on the spring again.
    void ResetShot();
    // Where the pointer at worldPoint puts the projectile: no farther than maxDragDistance from
    // the hook, along the direction from the hook to the pointer.
    engine::Vector3 DragTarget(engine::Vector3 worldPoint) const;
    // Between the release and the spring letting go.
    bool releasing() const { return static_cast<bool>(releaseRoutine); }

private:
    engine::Routine Release();
    engine::SpringJoint2D* Spring() const;
    engine::RoutineHandle releaseRoutine;
    bool lostLoaded = false;
};

class Enemy_Behaviour : public engine::Component {
public:
    float _minCollisionPower = 10.0f; // a hit must be faster than this to burst the enemy
    engine::AssetRef<engine::Template> _cloudParticlePrefab;

    static void Describe(engine::Settings<Enemy_Behaviour>& s);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    bool dead() const { return burst; }

private:
    bool burst = false; // two contacts in one step burst it once
};

// One per level: moves on once every enemy is gone.
class Game_Manager : public engine::Component {
public:
    std::vector<engine::Ref<Enemy_Behaviour>> _enemies;

    static void Describe(engine::Settings<Game_Manager>& s);
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // Every enemy is gone and the next scene is on its way.
    bool cleared() const { return clearedLatch; }
    int EnemiesLeft() const;
    // The level of the scene (cleared or not) when one is loaded.
    static Game_Manager* Instance();

private:
    void CollectEnemies();
    void LoadNext();
    bool clearedLatch = false;
};

// A fading trail of copies behind a projectile that flies right.
class Echo_Effect : public engine::Component {
public:
    float timeBtwSpawn = 0;      // countdown to the next copy
    float startTimeBtwSpawn = 0.05f;
    engine::AssetRef<engine::Template> echo;
    engine::Ref<Player_Movement> _player;

    static constexpr float ECHO_LIFETIME = 2.0f;
    static void Describe(engine::Settings<Echo_Effect>& s);
    void Start() override;
    void Update() override;
};

class Audio_Manager : public engine::Component {
public:
    static bool isON; // a launch sound is due
    engine::Ref<engine::AudioSource> mainSong;
    engine::Ref<engine::AudioSource> flyingSound;

    static void Describe(engine::Settings<Audio_Manager>& s);
    void Start() override;
    void Update() override;
};

} // namespace Slingshot
