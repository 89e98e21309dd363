#pragma once
// What the rows are made of: numbered obstacles (rectangles, diamonds, bombs), the plus-one
// item, and the start area whose touch ends the game.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"

namespace ballshooter {

class GameManagerShot;
class AudioManager;

class Obstacle : public engine::Component {
public:
    static void Describe(engine::Settings<Obstacle>& s);

    static constexpr float BOMB_REMOVE_SECONDS = 0.33f;
    static constexpr float FLASH_SECONDS = 0.05f; // real time

    engine::AssetRef<engine::Template> FX_Bomb_Explosion;
    engine::AssetRef<engine::Template> PF_DestroyEffect;
    engine::AssetRef<engine::Template> PF_DestroyEffect2;
    engine::Ref<engine::WorldText> lifeCounter;
    // A bomb's blast: a trigger under the bomb, switched on when it explodes; whatever it
    // touches takes its whole life in damage.
    engine::Ref<engine::GameObject> blast;
    int life = 1;
    engine::Color originalObstacleColor = engine::Color::white();
    engine::Color originalTextColor = engine::Color::white();
    engine::Ref<AudioManager> audioManager;
    engine::Ref<GameManagerShot> gameManager;
    bool isAlreadyDeadEffect = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetLife(int value);
    // Takes d points of life, each one a point of score; at 0 the obstacle breaks.
    void Damage(int d);
    // Black body and white number for a moment.
    void Flash();
    bool isBomb() const;

private:
    engine::MeshRenderer* Body() const;
    void ShowLife();
    void DeadEffect();
    void Explode();
    engine::Routine FlashRoutine();
    void Effect(const engine::AssetRef<engine::Template>& effect, float seconds, const engine::Color* tint);
};

class PlusOneBall : public engine::Component {
public:
    static void Describe(engine::Settings<PlusOneBall>& s);
    engine::AssetRef<engine::Template> plusOne;

    // True the first time only: shows the effect and removes the item.
    bool Collect();

private:
    bool taken = false;
};

class StartArea : public engine::Component {
public:
    static void Describe(engine::Settings<StartArea>& s);
    engine::Ref<GameManagerShot> gameManager;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace ballshooter
