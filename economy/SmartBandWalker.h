#pragma once
// The smart band's test walker and its helpers: step detection by distance walked, a trigger
// zone that raises the pulse of a band worn by the "Player", keyboard walking and mouse look.
#include "economy/smartband_controller.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class steps_calculator : public engine::Component {
public:
    inline static constexpr float MEASURE_SECONDS = 0.1f;

    static void Describe(engine::Settings<steps_calculator>& s);
    void Start() override;
    void OnDestroy() override;

    float step_length = 0.3f; // scene units
    engine::Ref<smartband_controller> sb_controller;
    engine::Ref<engine::GameObject> old_step;

private:
    engine::Routine Measure();
};

class test_pulse_zone : public engine::Component {
public:
    static void Describe(engine::Settings<test_pulse_zone>&) {}
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<smartband_controller> sb_controller;
};

class test_player_moove : public engine::Component {
public:
    static void Describe(engine::Settings<test_player_moove>& s);
    void FixedUpdate() override;

    float speed = 1.0f;
};

class simple_mouse_rotation : public engine::Component {
public:
    static void Describe(engine::Settings<simple_mouse_rotation>& s);
    void Start() override;
    void Update() override;

    engine::Vector2 rotationRange{70, 70}; // degrees
    float rotationSpeed = 10.0f;
    float dampingTime = 0.05f; // seconds
    bool autoZeroVerticalOnMobile = true;
    bool autoZeroHorizontalOnMobile = false;

private:
    engine::Vector3 targetAngles;
    engine::Vector3 followAngles;
    engine::Vector3 followVelocity;
    engine::Quaternion originalRotation;
};
