/*
 * Moves a test walker and turns its movement into readings on a smart band. steps_calculator
 * compares the walker's position with a marker object and reports steps, while test_pulse_zone
 * holds the band of the player inside it and raises its pulse for as long as the player stays. The
 * walking and mouse look components only change their own transform and share no state with the
 * band.
 */
#include "economy/SmartBandWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Input.h"

void steps_calculator::Describe(engine::Settings<steps_calculator>& s) {
    s.Field("step_length", &steps_calculator::step_length, 0.3f).Min(0.0f).Unit("scene units");
    s.Field("sb_controller", &steps_calculator::sb_controller);
}

void steps_calculator::Start() {
    // Without a band neither the marker nor the measuring loop is created, so OnDestroy later
    // finds nothing to remove.
    if (!sb_controller) {
        engine::Log::Error("ERROR_1: Some field/s are not assigned");
        return;
    }
    engine::GameObject& marker = world().CreateObject("old_step");
    marker.transform().SetPosition(transform().position());
    old_step = engine::Ref<engine::GameObject>(&marker);
    StartCoroutine(Measure());
}

void steps_calculator::OnDestroy() {
    // The marker is a separate object in the world, so it is removed here explicitly.
    if (engine::GameObject* marker = old_step.Get()) world().Destroy(*marker);
}

engine::Routine steps_calculator::Measure() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(MEASURE_SECONDS);
        engine::GameObject* marker = old_step.Get();
        smartband_controller* band = sb_controller.Get();
        // Ends the loop for good once the marker or the band is gone.
        if (!marker || !band) co_return;
        const engine::Vector3 here = transform().position();
        // One step a measurement, however far the walker went since the last one.
        if (engine::Vector3::Distance(marker->transform().position(), here) >= step_length) {
            // The marker moves only when a step counts, so short moves add up: with a length of
            // 0.3 and 0.11 walked per measurement, the distances 0.11 and 0.22 give nothing and
            // 0.33 gives one step.
            band->Add_Step();
            marker->transform().SetPosition(here);
        }
    }
}

void test_pulse_zone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A "Player" without a band is only passing through.
    if (auto* band = other.gameObject().GetComponentInChildren<smartband_controller>())
        sb_controller = engine::Ref<smartband_controller>(band);
}

void test_pulse_zone::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    smartband_controller* band = sb_controller.Get();
    // Only the band taken on entry is raised. The lookup is repeated so that another player inside
    // the zone, with a different band or none, has no effect on it.
    if (!band || band != other.gameObject().GetComponentInChildren<smartband_controller>()) return;
    // At PULSE_MAX the band is only refreshed, so the zone never asks for a rise beyond it.
    if (band->pulse_counter < smartband_controller::PULSE_MAX) band->Add_Pulse(1);
    else band->Update_Pulse();
}

void test_pulse_zone::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Another player leaving does not release the band of the one still inside.
    if (sb_controller.Get() == other.gameObject().GetComponentInChildren<smartband_controller>()) sb_controller.Reset();
}

void test_player_moove::Describe(engine::Settings<test_player_moove>& s) {
    s.Field("speed", &test_player_moove::speed, 1.0f);
}

void test_player_moove::FixedUpdate() {
    const float dt = world().time.deltaTime;
    const engine::Vector3 move(engine::Input::GetAxis("Horizontal") * speed * dt, 0,
                               engine::Input::GetAxis("Vertical") * speed * dt);
    // Moves along the walker's own axes, so "Vertical" follows the way it faces.
    transform().Translate(move, engine::Space::Self);
}

void simple_mouse_rotation::Describe(engine::Settings<simple_mouse_rotation>& s) {
    s.Field("rotationRange", &simple_mouse_rotation::rotationRange, engine::Vector2(70, 70)).Unit("degrees");
    s.Field("rotationSpeed", &simple_mouse_rotation::rotationSpeed, 10.0f);
    s.Field("dampingTime", &simple_mouse_rotation::dampingTime, 0.05f).Min(0.0f).Unit("s");
    s.Field("autoZeroVerticalOnMobile", &simple_mouse_rotation::autoZeroVerticalOnMobile, true);
    s.Field("autoZeroHorizontalOnMobile", &simple_mouse_rotation::autoZeroHorizontalOnMobile, false);
}

// Update builds each rotation from this one, so a local rotation set elsewhere after Start is
// overwritten.
void simple_mouse_rotation::Start() { originalRotation = transform().localRotation; }

void simple_mouse_rotation::Update() {
    transform().localRotation = originalRotation;
    // The targets change only while the button is held; after release the view still glides to the
    // last target and stays there.
    if (engine::Input::GetMouseButton(1)) {
        auto wrap = [](float a) {
            while (a > 180) a -= 360;
            while (a < -180) a += 360;
            return a;
        };
        targetAngles.y = wrap(targetAngles.y + engine::Input::GetAxis("Mouse X") * rotationSpeed);
        targetAngles.x = wrap(targetAngles.x + engine::Input::GetAxis("Mouse Y") * rotationSpeed);
        // The range is the full width: 70 allows 35 degrees each way, so a target of 30 turned by
        // 10 more stops at 35.
        targetAngles.y = engine::Mathf::Clamp(targetAngles.y, -rotationRange.y * 0.5f, rotationRange.y * 0.5f);
        targetAngles.x = engine::Mathf::Clamp(targetAngles.x, -rotationRange.x * 0.5f, rotationRange.x * 0.5f);
    }
    const float dt = world().time.deltaTime;
    const float inf = std::numeric_limits<float>::infinity();
    // followVelocity carries the smoothing speed from frame to frame and must be kept between
    // calls. The infinite limit leaves the speed uncapped.
    followAngles.x = engine::Mathf::SmoothDamp(followAngles.x, targetAngles.x, followVelocity.x, dampingTime, inf, dt);
    followAngles.y = engine::Mathf::SmoothDamp(followAngles.y, targetAngles.y, followVelocity.y, dampingTime, inf, dt);
    transform().localRotation = originalRotation * engine::Quaternion::Euler(-followAngles.x, followAngles.y, 0);
}
