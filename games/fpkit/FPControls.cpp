/*
 * Turns pointer events on the joystick, look pad and buttons into state that FP_Input answers
 * from. The pointer handlers record what happened; for the pad and the buttons they also record
 * the frame, and the queries compare it with the current one, so click, release and drag answers
 * lapse without a reset. The Update methods ease the knob or button into place and set the fade.
 * Screen positions arrive in pixels and are scaled to canvas units before they meet a radius or an
 * anchored position.
 */
#include "games/fpkit/FPControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/CanvasLayout.h"

namespace FPKit {

using engine::Vector2;

// The defaults here repeat the member initialisers in the header; change both together, or a
// record made in code and one loaded without the field will differ.
void HeadBob::Describe(engine::Settings<HeadBob>& s) {
    s.Field("MainCamera", &HeadBob::MainCamera);
    s.Field("BobFrequency", &HeadBob::BobFrequency, 1.5f);
    s.Field("BobHeight", &HeadBob::BobHeight, 0.3f);
    s.Field("BobSwayAngle", &HeadBob::BobSwayAngle, 0.5f);
    s.Field("BobSideMovement", &HeadBob::BobSideMovement, 0.05f);
    s.Field("heightSpeedMultiplier", &HeadBob::heightSpeedMultiplier, 0.35f);
    s.Field("strideSpeedLengthen", &HeadBob::strideSpeedLengthen, 0.35f);
    s.Field("jumpLandMove", &HeadBob::jumpLandMove, 1.0f);
    s.Field("jumpLandTilt", &HeadBob::jumpLandTilt, 10.0f);
}

void Footsteps::Describe(engine::Settings<Footsteps>& s) {
    s.Field("SurfaceTag", &Footsteps::SurfaceTag, std::string("Untagged"));
    s.Field("stepSounds", &Footsteps::stepSounds);
}

void Inputs::Describe(engine::Settings<Inputs>& s) {
    s.Field("moveJoystick", &Inputs::moveJoystick);
    s.Field("lookPad", &Inputs::lookPad);
    s.Field("runButton", &Inputs::runButton);
    s.Field("jumpButton", &Inputs::jumpButton);
    s.Field("crouchButton", &Inputs::crouchButton);
    s.Field("shotButton", &Inputs::shotButton);
    s.Field("reloadButton", &Inputs::reloadButton);
}

void AlphaControll::Describe(engine::Settings<AlphaControll>& s) {
    s.Field("idleAlpha", &AlphaControll::idleAlpha, 0.5f).Range(0.0f, 1.0f);
    s.Field("pressedAlpha", &AlphaControll::pressedAlpha, 1.0f).Range(0.0f, 1.0f);
}

namespace {
// Without a world the frame is 0; the controls' stored frames start at -1, so an untouched button
// does not count as clicked even then.
std::int64_t Frame() {
    engine::World* w = engine::World::Current();
    return w ? w->time.frameCount : 0;
}
// The drag speeds are divided by this time and FP_Input multiplies by it again, so both must use
// the same clock.
float FrameSeconds() {
    engine::World* w = engine::World::Current();
    return w ? w->time.unscaledDeltaTime : 0.0f;
}
// Canvas units per screen pixel of an interface element (1 when it is not laid out).
float CanvasUnitsPerPixel(const engine::GameObject& object) {
    const engine::CanvasLayout* layout = &engine::CanvasLayout::Current();
    const auto* node = layout ? layout->Find(object) : nullptr;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
    // A rectangle 200 units wide drawn 100 pixels wide gives 2. The width test also keeps the
    // division below from dividing by zero.
    if (!node || !rect || node->bounds.width <= 0 || rect->size().x <= 0) return 1.0f;
    return rect->size().x / node->bounds.width;
}
// In pixels; the origin when the object is not laid out, so off a canvas a pointer position is
// itself the offset.
engine::Vector2 ScreenCentre(const engine::GameObject& object) {
    const engine::CanvasLayout* layout = &engine::CanvasLayout::Current();
    const auto* node = layout ? layout->Find(object) : nullptr;
    return node ? node->bounds.center() : Vector2();
}
} // namespace

// ---- joystick -------------------------------------------------------------------------------

Vector2 JoystickCoordinates(Vector2 offset, float dragRadius) {
    const float length = offset.magnitude();
    if (length < dragRadius) return offset / dragRadius;
    // Reached with a tiny offset only when dragRadius is as small or zero; it keeps the last line
    // from dividing by zero.
    if (length < 0.00001f) return Vector2();
    return offset / length;
}

void FP_Joystick::Describe(engine::Settings<FP_Joystick>& s) {
    s.Field("stick", &FP_Joystick::stick);
    s.Field("returnRate", &FP_Joystick::returnRate, 15.0f).Min(0).Unit("per second");
    s.Field("dragRadius", &FP_Joystick::dragRadius, 65.0f).Min(0).Unit("canvas units");
    s.Field("colorAlpha", &FP_Joystick::colorAlpha);
}

void FP_Joystick::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    ShowKnob();
}

// The turn comes after the scaling and keeps the length, so the result stays inside the unit
// circle.
Vector2 FP_Joystick::Coordinates() const {
    if (!isEnabled) return Vector2();
    const Vector2 c = JoystickCoordinates(stickOffset, dragRadius);
    if (rotationDegrees == 0) return c;
    const engine::Vector3 turned = engine::Quaternion::Euler(0, 0, rotationDegrees) * engine::Vector3(c.x, c.y, 0);
    return {turned.x, turned.y};
}

// Ends a held drag here, because OnPointerUp returns early once pressed is false; the end
// listeners are thus told once for the press. The knob's offset is left for Update to ease home,
// while Coordinates reports zero at once.
void FP_Joystick::Enable(bool value) {
    isEnabled = value;
    if (!value && pressed) {
        pressed = false;
        OnEndJoystickMovement.Invoke(this);
    }
}

void FP_Joystick::MoveKnobTo(Vector2 screenPoint) {
    Vector2 offset = (screenPoint - ScreenCentre(gameObject())) * CanvasUnitsPerPixel(gameObject());
    // At 2 units per pixel, a pointer 50 pixels right of the centre is 100 units away and is cut
    // to 65, with its direction kept.
    if (offset.magnitude() > dragRadius) offset = offset.normalized() * dragRadius;
    stickOffset = offset;
    ShowKnob();
}

void FP_Joystick::ShowKnob() {
    if (engine::GameObject* knob = stick.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&knob->transform())) rect->anchoredPosition = stickOffset;
}

void FP_Joystick::OnPointerDown(engine::PointerEventData& e) {
    if (!isEnabled) return;
    // State and knob are set before the listeners run, so one that asks IsPressed or Coordinates
    // gets the new values.
    pressed = true;
    MoveKnobTo(e.position);
    OnStartJoystickMovement.Invoke(this);
    OnJoystickMovement.Invoke(this, Coordinates());
}

void FP_Joystick::OnDrag(engine::PointerEventData& e) {
    // After Enable(false) and Enable(true) in mid-drag, the same finger moves nothing until it is
    // pressed anew.
    if (!isEnabled || !pressed) return;
    MoveKnobTo(e.position);
    OnJoystickMovement.Invoke(this, Coordinates());
}

void FP_Joystick::OnPointerUp(engine::PointerEventData&) {
    if (!pressed) return;
    pressed = false;
    OnEndJoystickMovement.Invoke(this);
}

void FP_Joystick::Update() {
    if (!pressed && stickOffset.sqrMagnitude() > 0) {
        // At 15 per second a frame of 1/60 s covers a quarter of the way; the cap lets a long
        // frame land on the centre instead of passing it.
        const float t = std::fmin(1.0f, returnRate * world().time.unscaledDeltaTime);
        stickOffset = Vector2::Lerp(stickOffset, Vector2(), t);
        // The Lerp alone only comes nearer to zero. From 65 units at 60 frames per second the snap
        // comes after 31 frames; until then a released stick still reports shrinking coordinates.
        if (stickOffset.magnitude() < 0.01f) stickOffset = Vector2();
        ShowKnob();
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = pressed ? colorAlpha.pressedAlpha : colorAlpha.idleAlpha;
}

// ---- look pad -------------------------------------------------------------------------------

void FP_Lookpad::Describe(engine::Settings<FP_Lookpad>&) {}

void FP_Lookpad::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void FP_Lookpad::OnPointerDown(engine::PointerEventData&) { isPressed = true; }

void FP_Lookpad::OnDrag(engine::PointerEventData& e) {
    // The first drag event of a frame restarts the sum and later ones add to it: 3 and then 5
    // pixels in one frame give 8.
    if (dragFrame != Frame()) dragInput = Vector2();
    dragFrame = Frame();
    dragInput += e.delta;
    prevDelta = e.delta;
}

void FP_Lookpad::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
    // Drops a drag made earlier in the frame of the release, which dragFrame alone would still let
    // through.
    dragInput = Vector2();
}

Vector2 FP_Lookpad::touchInput() const {
    const float dt = FrameSeconds();
    // 6 pixels in a frame of 0.02 s are 300 per second; a frame of no length gives zero instead of
    // a division by zero.
    return dragFrame == Frame() && dt > 0 ? dragInput / dt : Vector2();
}

void FP_Lookpad::Update() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = isPressed ? 1.0f : 0.0f;
}

// ---- button ---------------------------------------------------------------------------------

void FP_Button::Describe(engine::Settings<FP_Button>& s) {
    s.Field("defaultAlpha", &FP_Button::defaultAlpha, 0.5f).Range(0.0f, 1.0f);
    s.Field("activeAlpha", &FP_Button::activeAlpha, 1.0f).Range(0.0f, 1.0f);
    s.Field("Interactable", &FP_Button::Interactable, true);
    s.Field("Dynamic", &FP_Button::Dynamic, false);
}

void FP_Button::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) defaultPos = targetPos = rect->anchoredPosition;
}

// A repeated press without a release is ignored, so toggle flips once per hold. Interactable
// blocks new presses only; a press already held can still be released.
void FP_Button::OnPress() {
    if (!Interactable || isPressed) return;
    isPressed = true;
    toggle = !toggle;
    clickedFrame = Frame();
}

void FP_Button::OnRelease() {
    if (!isPressed) return;
    isPressed = false;
    releasedFrame = Frame();
    dragInput = Vector2();
    targetPos = defaultPos;
}

// Asking does not use the answer up, so several callers in one frame agree.
bool FP_Button::WasClicked() const { return clickedFrame == Frame(); }
bool FP_Button::WasReleased() const { return releasedFrame == Frame(); }

void FP_Button::OnPointerDown(engine::PointerEventData& e) {
    OnPress();
    // OnPress may have refused the press, and a refused button must not move.
    if (Dynamic && isPressed) {
        const Vector2 centre = ScreenCentre(gameObject());
        targetPos = defaultPos + (e.position - centre) * CanvasUnitsPerPixel(gameObject());
    }
}

void FP_Button::OnDrag(engine::PointerEventData& e) {
    if (!isPressed) return;
    if (dragFrame != Frame()) dragInput = Vector2();
    dragFrame = Frame();
    dragInput += e.delta;
    prevDelta = e.delta;
}

void FP_Button::OnPointerUp(engine::PointerEventData&) { OnRelease(); }

Vector2 FP_Button::touchInput() const {
    const float dt = FrameSeconds();
    return isPressed && dragFrame == Frame() && dt > 0 ? dragInput / dt : Vector2();
}

void FP_Button::Update() {
    // Covers a third of the remaining way in a frame of 1/60 s, towards the finger while held and
    // home after OnRelease resets targetPos.
    if (Dynamic)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
            rect->anchoredPosition = Vector2::Lerp(rect->anchoredPosition, targetPos, std::fmin(1.0f, 20 * world().time.unscaledDeltaTime));
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = isPressed ? activeAlpha : defaultAlpha;
}

// ---- input ----------------------------------------------------------------------------------

void FP_Input::Describe(engine::Settings<FP_Input>& s) {
    s.Field("UseMobileInput", &FP_Input::UseMobileInput, true);
    s.Field("mobileInputs", &FP_Input::mobileInputs);
}

Vector2 FP_Input::MoveInput() const {
    const FP_Joystick* j = mobileInputs.moveJoystick.Get();
    return j ? j->Coordinates() : Vector2();
}
Vector2 FP_Input::LookInput() const {
    const FP_Lookpad* p = mobileInputs.lookPad.Get();
    // Undoes the division in touchInput, giving the pixels dragged in this frame: 300 per second
    // over 0.02 s is 6 again.
    return p ? p->touchInput() * FrameSeconds() : Vector2();
}
Vector2 FP_Input::ShotInput() const {
    const FP_Button* b = mobileInputs.shotButton.Get();
    return b ? b->touchInput() * FrameSeconds() : Vector2();
}
bool FP_Input::Shoot() const {
    const FP_Button* b = mobileInputs.shotButton.Get();
    return b && b->IsPressed();
}
bool FP_Input::Run() const {
    const FP_Button* b = mobileInputs.runButton.Get();
    return b && b->IsPressed();
}
bool FP_Input::Jump() const {
    const FP_Button* b = mobileInputs.jumpButton.Get();
    return b && b->IsPressed();
}
bool FP_Input::Crouch() const {
    const FP_Button* b = mobileInputs.crouchButton.Get();
    // Reads the toggle, not the hold: one tap turns crouching on and the next turns it off.
    return b && b->Toggle();
}
bool FP_Input::Reload() const {
    const FP_Button* b = mobileInputs.reloadButton.Get();
    // True only in the frame the finger lifts, so holding the button does not ask again and again.
    return b && b->WasReleased();
}

} // namespace FPKit
