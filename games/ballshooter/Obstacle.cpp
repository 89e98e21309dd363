/*
 * Handles what happens when something in a row is hit, collected or reaches the start area. Damage
 * is the one path by which an obstacle loses life: it feeds the score, and at zero runs the break
 * effects once, then either removes the object or lets a bomb explode. A bomb's blast comes back
 * in through OnTriggerEnter of its neighbours, so bombs can set each other off. Game manager and
 * audio are found once in Awake and may be absent.
 */
#include "games/ballshooter/Obstacle.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Presentation.h"

namespace ballshooter {

void Obstacle::Describe(engine::Settings<Obstacle>& s) {
    s.Field("FX_Bomb_Explosion", &Obstacle::FX_Bomb_Explosion);
    s.Field("PF_DestroyEffect", &Obstacle::PF_DestroyEffect);
    s.Field("PF_DestroyEffect2", &Obstacle::PF_DestroyEffect2);
    s.Field("lifeCounter", &Obstacle::lifeCounter);
    s.Field("blast", &Obstacle::blast);
    s.Field("life", &Obstacle::life, 1);
}

bool Obstacle::isBomb() const { return CompareTag("Bomb"); }

engine::MeshRenderer* Obstacle::Body() const { return GetComponentInChildren<engine::MeshRenderer>(); }

void Obstacle::Awake() {
    gameManager = engine::Ref<GameManagerShot>(FindGameManagerShot());
    // The AudioManager is expected on the same object as the game manager.
    if (GameManagerShot* game = gameManager.Get()) audioManager = engine::Ref<AudioManager>(game->GetComponent<AudioManager>());
    // Colours are recorded here, before a flash can change them; FlashRoutine and the break effect
    // rely on these values.
    if (engine::MeshRenderer* body = Body()) originalObstacleColor = body->materialColor;
    if (!isBomb()) {
        ShowLife();
        if (engine::WorldText* text = lifeCounter.Get()) originalTextColor = text->color;
    }
}

void Obstacle::SetLife(int value) {
    life = value;
    if (!isBomb()) ShowLife();
}

void Obstacle::ShowLife() {
    if (engine::WorldText* text = lifeCounter.Get()) text->text = std::to_string(life);
}

void Obstacle::Damage(int d) {
    life -= d;
    if (!isBomb()) ShowLife();
    if (GameManagerShot* game = gameManager.Get()) game->AddScore(d);
    // An exploding bomb stays in the world for a moment and can be hit again; the flag keeps it
    // from exploding twice.
    if (life > 0 || isAlreadyDeadEffect) return;
    isAlreadyDeadEffect = true;
    DeadEffect();
    if (CompareTag("Bomb")) {
        Explode();
    } else {
        // A diamond, like a rectangle, takes away its own object and nothing above it.
        engine::Object::Destroy(&gameObject());
    }
}

void Obstacle::DeadEffect() {
    if (engine::GameObject* cam = world().FindWithTag("MainCamera"))
        if (auto* shake = cam->GetComponent<CameraManager>()) shake->Shake(0.4f, 0.15f);
    if (AudioManager* audio = audioManager.Get()) audio->PlayBreak();
    // Tinted with the recorded colour, because the body may be black from a flash when the last
    // hit lands.
    Effect(PF_DestroyEffect, 5.0f, &originalObstacleColor);
    Effect(PF_DestroyEffect2, 1.0f, nullptr);
}

void Obstacle::Explode() {
    // For a bomb this shake takes the place of the weaker one that DeadEffect has just started.
    if (engine::GameObject* cam = world().FindWithTag("MainCamera"))
        if (auto* shake = cam->GetComponent<CameraManager>()) shake->Shake(1.0f, 0.5f);
    if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Bomb");
    Effect(FX_Bomb_Explosion, 0.5f, nullptr);
    if (engine::GameObject* area = blast.Get()) area->SetActive(true);
    // Removal is delayed so that the blast, switched on just above, has time to touch its
    // neighbours and the animation can be seen.
    engine::Object::Destroy(&gameObject(), BOMB_REMOVE_SECONDS);
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    // The blast is a child of its bomb, so the parent lookup leads back to this obstacle and a
    // bomb ignores its own blast.
    if (!other.CompareTag("Bomb") || other.GetComponentInParent<Obstacle>() == this) return;
    // Passing the whole life scores it in full: an obstacle with 7 left adds 7 points. One already
    // at 0 or below is left alone, as a negative amount would lower the score.
    if (life > 0) Damage(life);
}

void Obstacle::Flash() {
    if (!gameObject().activeInHierarchy()) return;
    // Stops the earlier flash, whose ending would otherwise cut the new one short.
    StopAllCoroutines();
    StartCoroutine(FlashRoutine());
}

engine::Routine Obstacle::FlashRoutine() {
    engine::MeshRenderer* body = Body();
    if (body) body->materialColor = engine::Color::black();
    if (engine::WorldText* text = lifeCounter.Get()) text->color = engine::Color::white();
    // Waits in real time, so the colours come back even if the game is stopped meanwhile.
    co_await engine::WaitForSecondsRealtime(FLASH_SECONDS);
    if (engine::MeshRenderer* b = Body()) b->materialColor = originalObstacleColor;
    if (engine::WorldText* text = lifeCounter.Get()) text->color = originalTextColor;
}

void Obstacle::Effect(const engine::AssetRef<engine::Template>& effect, float seconds, const engine::Color* tint) {
    if (!effect) return;
    // Made without a parent, so the effect outlives the obstacle that is about to be removed.
    engine::GameObject& fx = effect->Instantiate(world(), nullptr, transform().position(), engine::Quaternion::identity());
    if (tint)
        for (auto* particles : fx.GetComponentsInChildren<engine::ParticleSystem>()) particles->startColor = *tint;
    engine::Object::Destroy(&fx, seconds);
}

void PlusOneBall::Describe(engine::Settings<PlusOneBall>& s) { s.Field("plusOne", &PlusOneBall::plusOne); }

bool PlusOneBall::Collect() {
    // When two balls touch the item, only the first gets true, so it gives a single extra ball.
    if (taken) return false;
    taken = true;
    if (plusOne) {
        engine::GameObject& fx = plusOne->Instantiate(world(), nullptr, transform().position(), engine::Quaternion::identity());
        engine::Object::Destroy(&fx, 1.0f);
    }
    engine::Object::Destroy(&gameObject());
    return true;
}

void StartArea::Describe(engine::Settings<StartArea>& s) { s.Field("gameManager", &StartArea::gameManager); }

void StartArea::Awake() {
    if (!gameManager) gameManager = engine::Ref<GameManagerShot>(FindGameManagerShot());
}

void StartArea::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = &other.gameObject();
    // The collider may sit on a child without the tag, so the obstacle above it is tried next.
    // Bombs and plus-one items pass through without ending the game.
    if (!object->CompareTag("Diamond") && !object->CompareTag("Rectangle")) {
        Obstacle* obstacle = other.GetComponentInParent<Obstacle>();
        if (!obstacle || (!obstacle->CompareTag("Diamond") && !obstacle->CompareTag("Rectangle"))) return;
    }
    if (GameManagerShot* game = gameManager.Get()) game->GameOver();
}

} // namespace ballshooter
