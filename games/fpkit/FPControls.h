#pragma once
// On-screen touch controls of the first-person kit and FP_Input, the one place the controller and
// the camera ask for input. Each control reads the pointer through the interface's event system.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "games/fpkit/FPKitSettings.h"

namespace FPKit {

// A stick inside the unit circle: offset / radius while the offset is shorter than the radius,
// else its direction; zero for an offset too short to have one.
engine::Vector2 JoystickCoordinates(engine::Vector2 offset, float dragRadius);

class FP_Joystick : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    engine::Ref<engine::GameObject> stick; // the knob, a child rectangle
    float returnRate = 15.0f;              // how fast the knob goes back to the centre, per second
    float dragRadius = 65.0f;              // canvas units
    AlphaControll colorAlpha;
    engine::EventList<FP_Joystick*> OnStartJoystickMovement;
    engine::EventList<FP_Joystick*, engine::Vector2> OnJoystickMovement;
    engine::EventList<FP_Joystick*> OnEndJoystickMovement;

    static void Describe(engine::Settings<FP_Joystick>& s);
    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Vector2 Coordinates() const;
    bool IsPressed() const { return pressed; }
    // A disabled joystick lets go and reports zero.
    void Enable(bool value);
    // Turns the reported coordinates by degrees (a screen held another way round).
    void Rotate(float degrees) { rotationDegrees = degrees; }
    // Puts the knob where the pointer at screenPoint (pixels) would, for the events and tests.
    void MoveKnobTo(engine::Vector2 screenPoint);
    engine::Vector2 stickOffset; // canvas units from the centre

private:
    void ShowKnob();
    bool pressed = false;
    bool isEnabled = true;
    float rotationDegrees = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

// A pad that turns the view by dragging; touchInput is the drag speed in pixels per second.
class FP_Lookpad : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    engine::Vector2 prevDelta;
    engine::Vector2 dragInput; // pixels dragged in the current frame
    bool isPressed = false;

    static void Describe(engine::Settings<FP_Lookpad>& s);
    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Zero in a frame without a drag.
    engine::Vector2 touchInput() const;

private:
    std::int64_t dragFrame = -1;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

class FP_Button : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.0f;
    bool Interactable = true;
    bool Dynamic = false; // follows the finger while held, back to its place on release
    engine::Vector2 prevDelta;
    engine::Vector2 dragInput;
    engine::Vector2 defaultPos;
    engine::Vector2 targetPos;

    static void Describe(engine::Settings<FP_Button>& s);
    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    bool IsPressed() const { return isPressed; }
    void OnPress();
    void OnRelease();
    // Flips on each press (a crouch that stays on).
    bool Toggle() const { return toggle; }
    // True in the frame of the press, or of the release.
    bool WasClicked() const;
    bool WasReleased() const;
    // Drag speed while held, pixels per second; zero in a frame without a drag.
    engine::Vector2 touchInput() const;

private:
    bool isPressed = false;
    bool toggle = false;
    std::int64_t clickedFrame = -1;
    std::int64_t releasedFrame = -1;
    std::int64_t dragFrame = -1;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

class FP_Input : public engine::Component {
public:
    bool UseMobileInput = true;
    Inputs mobileInputs;

    static void Describe(engine::Settings<FP_Input>& s);
    engine::Vector2 MoveInput() const;
    engine::Vector2 LookInput() const;
    engine::Vector2 ShotInput() const;
    bool Shoot() const;
    bool Run() const;
    bool Jump() const;
    bool Crouch() const;
    bool Reload() const;
};

} // namespace FPKit
