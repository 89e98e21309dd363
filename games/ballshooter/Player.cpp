/*
 * Turns mouse input into an aim and a volley of balls. A press off the UI starts the drag, the
 * drag turns the arrow, and the release starts the Volley coroutine, which fires countBalls balls
 * one by one. The turn ends in GameManagerShot::DecreaseBallCounter, which calls EndVolley here.
 * isShooting spans that whole time and blocks a new aim.
 */
#include "games/ballshooter/Player.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "games/ballshooter/BallShooterRules.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Generator.h"

namespace ballshooter {

int Player::ballCountComeBack = 0;

void Player::Describe(engine::Settings<Player>& s) {
    s.Field("Prefab_Ball", &Player::Prefab_Ball);
    s.Field("ballCounterText", &Player::ballCounterText);
    s.Field("GO_rotator", &Player::GO_rotator);
    s.Field("obstacleGenerator", &Player::obstacleGenerator);
    s.Field("countBalls", &Player::countBalls, 1).Min(0);
}

void Player::Start() {
    isDragging = false;
    isShooting = false;
    ShowCount();
    // The counter is static and would otherwise carry over from the game before.
    ballCountComeBack = 0;
    if (engine::GameObject* arrow = GO_rotator.Get()) arrow->SetActive(true);
}

void Player::Update() {
    // A stopped game (pause, game over) takes no aim.
    if (world().time.timeScale <= 0.0f) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 point(mouse.x, mouse.y);
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::EventSystem* events = engine::EventSystem::Current();
        // A press on a UI element is left to the UI and never starts an aim.
        if (!events || !events->HitTest(point)) PointerDown(point);
    }
    if (isDragging && engine::Input::GetMouseButton(0)) PointerDrag(point);
    if (isDragging && engine::Input::GetMouseButtonUp(0)) PointerUp();
}

void Player::PointerDown(engine::Vector2 screen) {
    if (isShooting) return;
    isDragging = true;
    touchStartPosition = screen;
    dragPosition = screen;
}

void Player::PointerDrag(engine::Vector2 screen) {
    if (!isDragging) return;
    dragPosition = screen;
    // Measured from the press point, not from the last frame, and only sideways movement counts.
    dragDistance = AimDegrees(screen.x - touchStartPosition.x);
    if (engine::GameObject* arrow = GO_rotator.Get())
        arrow->transform().SetLocalEulerAngles(engine::Vector3(0.0f, dragDistance, 0.0f));
}

void Player::PointerUp() {
    if (!isDragging) return;
    if (engine::GameObject* arrow = GO_rotator.Get()) arrow->SetActive(false);
    // Set before the routine starts, because DecreaseBallCounter ends a turn only while it is
    // true.
    isShooting = true;
    isDragging = false;
    StartCoroutine(Volley());
}

engine::Routine Player::Volley() {
    isShootAllBalls = false;
    // Read once, so the whole volley flies in the same direction.
    const float yaw = GO_rotator ? GO_rotator->transform().localEulerAngles().y : dragDistance;
    while (countBalls > 0) {
        // The wait comes before each ball: with a spacing of 0.1 s, three balls leave at 0.1, 0.2
        // and 0.3 s.
        co_await engine::WaitForSeconds(VOLLEY_SPACING);
        CreateBall(transform().position(), yaw);
        --countBalls;
        ShowCount();
    }
    isShootAllBalls = true;
    // Nothing left in the field (no ball could be made): the turn ends now rather than never.
    if (GameManagerShot* game = FindGameManagerShot(); game && game->ball <= 0) {
        // Raised first because DecreaseBallCounter takes one off: 0 becomes 1, then 0 again, and
        // the turn ends. isShootAllBalls must already be true for that.
        ++game->ball;
        game->DecreaseBallCounter();
    }
}

// Returns null without a template; Volley still counts the ball as fired, so its loop ends.
engine::GameObject* Player::CreateBall(engine::Vector3 position, float yawDegrees) {
    if (!Prefab_Ball) {
        engine::Log::Error("Player: no ball template");
        return nullptr;
    }
    engine::GameObject& ball = Prefab_Ball->Instantiate(world(), nullptr, position, engine::Quaternion::identity());
    if (auto* body = ball.GetComponent<engine::Rigidbody>()) body->velocity = VelocityFor(yawDegrees);
    return &ball;
}

void Player::EndVolley() {
    if (engine::GameObject* arrow = GO_rotator.Get()) {
        arrow->SetActive(true);
        arrow->transform().SetLocalEulerAngles(engine::Vector3());
    }
    dragDistance = 0.0f;
    isShooting = false;
    // The order matters: if four balls came back, countBalls becomes 4 before the counter is
    // cleared for the next volley.
    countBalls = ballCountComeBack;
    ballCountComeBack = 0;
    ShowCount();
}

void Player::ShowCount() {
    if (engine::WorldText* text = ballCounterText.Get()) text->text = std::to_string(countBalls);
}

} // namespace ballshooter
