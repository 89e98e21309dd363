#pragma once
// A ball of a volley: speeds up to its maximum, hits obstacles, is pushed back toward the player
// after long runs along the walls, copies itself on a plus-one, and counts as returned when it
// leaves the floor (or has stood still too long).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"

namespace ballshooter {

class GameManagerShot;
class AudioManager;

class Ball : public engine::Component {
public:
    static void Describe(engine::Settings<Ball>& s);

    // A ball that moved less than STALL_DISTANCE in STALL_SECONDS of game time has stalled
    // (pinned, or stopped by the simulation): it is counted back so the turn can end.
    static constexpr float STALL_SECONDS = 2.0f;
    static constexpr float STALL_DISTANCE = 0.1f;
    static constexpr int WALL_HITS_BEFORE_PUSH = 10;
    static constexpr float WALL_PUSH = -700.0f;

    engine::AssetRef<engine::Template> FX_collision;
    engine::AssetRef<engine::Template> FX_destroy;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<GameManagerShot> gameManager;
    engine::Ref<AudioManager> audioManager;
    int counter_wallCollision = 0;
    float velocity_normal = 20.0f;
    float velocity_Max = 40.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The enabled balls of every world, in the order they came.
    static const std::vector<Ball*>& Live() { return live; }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The ball has come back: counted once, then destroyed.
    void ComeBack();
    bool hasComeBack() const { return returned; }
    // World radius of the ball's sphere.
    float Radius() const;
    // Set by the floor once the ball is in its volume; leaving it afterwards is coming back.
    bool insideFloor = false;

private:
    static inline std::vector<Ball*> live;
    void Effect(const engine::AssetRef<engine::Template>& effect, engine::Vector3 at, float seconds);

    bool returned = false;
    engine::Vector3 stallFrom;
    float stallSeconds = 0.0f;
};

} // namespace ballshooter
