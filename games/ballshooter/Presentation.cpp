/*
 * Holds the scene's look and sound along with the test for returning balls. On the camera,
 * FieldFit chooses the resting position and hands it to CameraManager, which shakes around it.
 * ColorManager paints floor and walls once at the start, and AudioManager plays hits and breaks
 * only while the sound setting is on. Floor watches the live balls each physics step and tells a
 * ball when it has come back.
 */
#include "games/ballshooter/Presentation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "games/ballshooter/Ball.h"
#include "games/ballshooter/BallShooterRules.h"
#include "games/ballshooter/GameManagerShot.h"

namespace ballshooter {

void CameraManager::Describe(engine::Settings<CameraManager>&) {}

void CameraManager::Start() {
    // The resting place is taken once only. Shake calls Start too, since a shake may come first,
    // and a place given through SetOrigin must not be overwritten.
    if (!started) originPos = transform().localPosition;
    started = true;
}

void CameraManager::SetOrigin(engine::Vector3 position) {
    started = true;
    originPos = position;
    // During a shake the position is left alone; the routine adds its offset to the new originPos
    // on its next frame.
    if (!shaking) transform().localPosition = position;
}

void CameraManager::Shake(float amount, float duration) {
    Start();
    // A new shake replaces the one running; both start from the same place.
    StopAllCoroutines();
    transform().localPosition = originPos;
    // Written this way round the test also turns away NaN, and ShakeRoutine can divide by
    // duration.
    if (!(duration > 0.0f) || !gameObject().activeInHierarchy()) return;
    StartCoroutine(ShakeRoutine(amount, duration));
}

engine::Routine CameraManager::ShakeRoutine(float amount, float duration) {
    shaking = true;
    float remaining = duration;
    while (remaining >= 0.0f) {
        const engine::RandomPoint2 u = engine::Random::Source().InsideUnitCircle();
        // The offset fades in a straight line: with amount 1.0 and duration 0.5, the radius is 1.0
        // at first and 0.5 when 0.25 s remain.
        const float k = amount * (remaining / duration);
        transform().localPosition = originPos + engine::Vector3(u.x * k, u.y * k, 0.0f);
        remaining -= world().time.deltaTime;
        co_await engine::NextFrame{};
    }
    // Puts the camera back exactly, as the last random offset need not be zero.
    transform().localPosition = originPos;
    shaking = false;
}

void FieldFit::Describe(engine::Settings<FieldFit>& s) {
    s.Field("fieldMin", &FieldFit::fieldMin, engine::Vector3(-5.5f, 0.0f, -4.8f));
    s.Field("fieldMax", &FieldFit::fieldMax, engine::Vector3(5.5f, 0.0f, 11.5f));
    s.Field("margin", &FieldFit::margin, 0.8f).Range(0.1f, 1.0f);
}

void FieldFit::Start() {
    // Kept because each fit starts from this position; starting from the current one would move
    // the camera further back every time.
    designPosition = transform().localPosition;
    Fit();
}

void FieldFit::LateUpdate() {
    const auto* camera = GetComponent<engine::Camera>();
    // Fits again only when the aspect changes, for example after the window is resized.
    if (camera && camera->aspect() != fittedAspect) Fit();
}

void FieldFit::Fit() {
    const auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float aspect = camera->aspect();
    // An unusable aspect leaves fittedAspect as it was, so LateUpdate tries again on the next
    // frame.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) return;
    fittedAspect = aspect;
    // Half the vertical view angle as a slope, reduced by margin: at 0.8 the corners stay within
    // the middle 80 percent of the view.
    const float tanV = std::tan(camera->EffectiveFieldOfView() * 0.5f * 3.14159265f / 180.0f) * margin;
    const float tanH = tanV * aspect;
    const engine::Quaternion rotation = transform().rotation();
    const engine::Vector3 right = rotation * engine::Vector3::right();
    const engine::Vector3 up = rotation * engine::Vector3::up();
    const engine::Vector3 forward = rotation * engine::Vector3::forward();
    const engine::Vector3 eye = transform().parent() ? transform().parent()->TransformPoint(designPosition) : designPosition;
    // Starting at 0 means the camera can move back from its design position but never nearer.
    float back = 0.0f;
    for (float x : {fieldMin.x, fieldMax.x})
        for (float z : {fieldMin.z, fieldMax.z}) {
            const engine::Vector3 v = engine::Vector3(x, fieldMin.y, z) - eye;
            const float depth = engine::Vector3::Dot(v, forward);
            // At depth d the view reaches d * tanH to each side, so a corner needs a depth of side
            // / tanH. With side 5.5, tanH 0.5 and depth 9 that is 11, so the camera has to go back
            // by 2. The largest need over all corners and both directions wins.
            back = std::max({back, std::fabs(engine::Vector3::Dot(v, right)) / tanH - depth,
                             std::fabs(engine::Vector3::Dot(v, up)) / tanV - depth});
        }
    // The forward direction is in world space, while localPosition is relative to the parent, so
    // it is converted first.
    const engine::Vector3 local = designPosition - (transform().parent() ? transform().parent()->InverseTransformDirection(forward) : forward) * back;
    transform().localPosition = local;
    // Without this the next shake would return the camera to its old place.
    if (auto* shake = GetComponent<CameraManager>()) shake->SetOrigin(local);
}

void ColorManager::Describe(engine::Settings<ColorManager>& s) {
    s.Field("colorMode", &ColorManager::colorMode, ColorMode::Random).Names({"Solid", "Random"});
    s.Field("solidColor", &ColorManager::solidColor);
    s.Field("GO_floor", &ColorManager::GO_floor);
    s.Field("GO_walls", &ColorManager::GO_walls);
}

engine::Color ColorManager::SecondColor(engine::Color first) {
    float h = 0, sat = 0, v = 0;
    engine::Color::RGBToHSV(first, h, sat, v);
    // Slightly stronger and brighter than the first colour, capped at 1: 0.7 becomes 0.8, and 0.95
    // becomes 1.0.
    return engine::Color::HSVToRGB(NextHue(h), std::min(sat + 0.1f, 1.0f), std::min(v + 0.1f, 1.0f));
}

namespace {
void Paint(engine::GameObject& object, engine::Color bottom, engine::Color top) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->material(0) : nullptr;
    if (!material) return;
    material->SetColor("_ColorBottom", bottom);
    material->SetColor("_ColorTop", top);
}
} // namespace

void ColorManager::Start() {
    if (colorMode == ColorMode::Solid) {
        color1 = solidColor;
        color2 = solidColor;
    } else {
        float hue = engine::Random::Source().Range(0.0f, 1.0f);
        // Hue is a circle on which 1 and 0 are the same red, so the top end is folded back to keep
        // hue below 1.
        if (hue >= 1.0f) hue = 0.0f;
        color1 = engine::Color::HSVToRGB(hue, 0.7f, 0.7f);
        color2 = SecondColor(color1);
    }
    if (engine::GameObject* floor = GO_floor.Get()) Paint(*floor, color1, color2);
    // Walls get the colours the other way round, so their gradient runs against the floor's.
    if (engine::GameObject* walls = GO_walls.Get())
        for (std::size_t i = 0; i < walls->transform().childCount(); ++i)
            Paint(walls->transform().GetChild(i).gameObject(), color2, color1);
}

void AudioManager::Describe(engine::Settings<AudioManager>& s) {
    s.Field("audioSource", &AudioManager::audioSource);
    s.Field("collisionClip", &AudioManager::collisionClip);
    s.Field("breakObstacleeClip", &AudioManager::breakObstacleeClip);
    s.Field("obstacleDestroyPrefab", &AudioManager::obstacleDestroyPrefab);
}

void AudioManager::PlayCollision() {
    if (!GameManagerShot::SoundOn()) return;
    engine::AudioSource* source = audioSource.Get();
    // A hit during a playing sound is dropped, so many balls striking at once do not pile up.
    if (!source || source->isPlaying() || !collisionClip) return;
    source->PlayOneShot(collisionClip);
}

void AudioManager::PlayBreak() {
    if (!GameManagerShot::SoundOn() || !obstacleDestroyPrefab) return;
    // Each break gets a sound object of its own, so breaks can overlap and the sound does not end
    // with the obstacle.
    engine::GameObject& sound = obstacleDestroyPrefab->Instantiate(world(), nullptr, engine::Vector3(), engine::Quaternion::identity());
    engine::Object::Destroy(&sound, BREAK_SOUND_SECONDS);
}

void DirectionalLightRotator::FixedUpdate() {
    // At 2 degrees per second a full turn takes 180 seconds.
    transform().Rotate(engine::Vector3(0.0f, 2.0f * world().time.deltaTime, 0.0f), engine::Space::World);
}

bool Floor::Overlaps(engine::Vector3 centre, float radius) const {
    const auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const engine::Vector3 scale = transform().lossyScale();
    const engine::Vector3 local = transform().InverseTransformPoint(centre) - box->center;
    const engine::Vector3 half = engine::Vector3::Scale(box->size, scale) * 0.5f;
    // Scaled back to world lengths along the box's own axes, so the radius can be compared
    // directly. With size 4 and scale 0.5 the half width is 1, and a ball of radius 0.25 overlaps
    // up to 1.25 from the centre.
    const engine::Vector3 at = engine::Vector3::Scale(local, scale);
    return std::fabs(at.x) <= half.x + radius && std::fabs(at.y) <= half.y + radius && std::fabs(at.z) <= half.z + radius;
}

void Floor::FixedUpdate() {
    // A copy: coming back may end the turn, and what that starts must not disturb the walk.
    const std::vector<Ball*> balls = Ball::Live();
    for (Ball* ball : balls) {
        // Ball::Live can hold balls of another world, and a ball that has come back must not be
        // counted again.
        if (ball->hasComeBack() || &ball->world() != &world()) continue;
        const bool inside = Overlaps(ball->transform().position(), ball->Radius());
        if (inside) ball->insideFloor = true;
        else if (ball->insideFloor) ball->ComeBack();
    }
}

void TitleManager::Start() { StartCoroutine(Next()); }

engine::Routine TitleManager::Next() {
    co_await engine::WaitForSeconds(TITLE_SECONDS);
    // The next scene is found by build order, so the title has to stand directly before the scene
    // it leads to.
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(scenes->ActiveSceneBuildIndex() + 1);
}

} // namespace ballshooter
