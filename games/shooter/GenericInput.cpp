/*
 * Answers button and axis queries for a named control. A query asks the shared ReadInputManager
 * for the device, picks the matching name, and checks that the control is switched on and its name
 * known. It then reads an axis, a key or a named button, in that order of preference. The holder
 * is cached and found or made on demand, so a query can create an object in the world. Press and
 * release on an axis each keep their own state inside the control.
 */
#include "games/shooter/GenericInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Settings.h"

namespace shooter {

namespace {
// The one holder that all controls share, kept so that queries need not search the world each
// time.
engine::Ref<ReadInputManager> held;
} // namespace

void ReadInputManager::Describe(engine::Settings<ReadInputManager>& s) {
    s.Field("_inputType", &ReadInputManager::_inputType, InputDevice::Joystick).Names({"Joystick"});
}

ReadInputManager* ReadInputManager::existing() {
    if (ReadInputManager* r = held.Get()) return r;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    ReadInputManager* found = world->FindObjectOfType<ReadInputManager>();
    // Only a find is cached; after a miss the next call searches again, so a holder added later is
    // picked up.
    if (found) held = found;
    return found;
}

ReadInputManager* ReadInputManager::instance() {
    if (ReadInputManager* r = existing()) return r;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    ReadInputManager& made = world->CreateObject("ReadInputManagerType").AddComponent<ReadInputManager>();
    // Set here as well as in Awake, so the next call finds this holder whether or not its Awake
    // has run.
    held = &made;
    return &made;
}

void ReadInputManager::Awake() {
    // The first holder wins; a second one in the scene does not displace it.
    if (!held) held = this;
}

void ReadInputManager::OnDestroy() {
    // Only the current holder clears the cache, so destroying a duplicate leaves the active one in
    // place.
    if (held.Get() == this) held.Reset();
}

void ReadInputManager::SetInputDevice(InputDevice device) {
    _inputType = device;
    // Listeners are told even when the device is the same as before, and they find the new value
    // already stored.
    OnChangeInput();
}

void ReadInputManager::OnChangeInput() {
    // Iterating over a copy keeps the loop valid if the vector grows; a listener added during the
    // call is first told at the next change.
    const auto listeners = onChangeInputType; // a listener may add another
    for (const auto& l : listeners) l(_inputType);
}

GenericInput::GenericInput(std::string keyboardName, std::string joystickName, std::string mobileName)
    : keyboard(std::move(keyboardName)), joystick(std::move(joystickName)), mobile(std::move(mobileName)) {}

GenericInput::GenericInput(std::string keyboardName, bool keyboardIsAxis, std::string joystickName, bool joystickIsAxis,
                           std::string mobileName, bool mobileIsAxis)
    : keyboard(std::move(keyboardName)), keyboardAxis(keyboardIsAxis), joystick(std::move(joystickName)),
      joystickAxis(joystickIsAxis), mobile(std::move(mobileName)), mobileAxis(mobileIsAxis) {}

GenericInput::GenericInput(std::string keyboardName, bool keyboardIsAxis, bool keyboardInvert, std::string joystickName,
                           bool joystickIsAxis, bool joystickInvert, std::string mobileName, bool mobileIsAxis,
                           bool mobileInvert)
    : keyboard(std::move(keyboardName)), keyboardAxis(keyboardIsAxis), joystick(std::move(joystickName)),
      joystickAxis(joystickIsAxis), mobile(std::move(mobileName)), mobileAxis(mobileIsAxis),
      joystickAxisInvert(joystickInvert), keyboardAxisInvert(keyboardInvert), mobileAxisInvert(mobileInvert) {}

void GenericInput::Describe(engine::Settings<GenericInput>& s) {
    s.Field("useInput", &GenericInput::useInput, true);
    s.Field("keyboard", &GenericInput::keyboard, std::string());
    s.Field("keyboardAxis", &GenericInput::keyboardAxis, false);
    s.Field("joystick", &GenericInput::joystick, std::string());
    s.Field("joystickAxis", &GenericInput::joystickAxis, false);
    s.Field("mobile", &GenericInput::mobile, std::string());
    s.Field("mobileAxis", &GenericInput::mobileAxis, false);
    s.Field("joystickAxisInvert", &GenericInput::joystickAxisInvert, false);
    s.Field("keyboardAxisInvert", &GenericInput::keyboardAxisInvert, false);
    s.Field("mobileAxisInvert", &GenericInput::mobileAxisInvert, false);
}

InputDevice GenericInput::inputDevice() const {
    const ReadInputManager* r = ReadInputManager::instance();
    return r ? r->inputDevice() : InputDevice::Joystick;
}

std::string GenericInput::buttonName() const {
    const ReadInputManager* r = ReadInputManager::instance();
    if (!r) return {};
    return r->inputDevice() == InputDevice::Joystick ? joystick : mobile;
}

bool GenericInput::isAxis() const { return inputDevice() == InputDevice::Joystick && joystickAxis; }
bool GenericInput::isAxisInvert() const { return inputDevice() == InputDevice::Joystick && joystickAxisInvert; }

engine::KeyCode GenericInput::key() const {
    if (!ReadInputManager::instance()) return engine::KeyCode::None;
    const std::string name = buttonName();
    // Compares the name with each key name, starting past value 0. The match is exact: "Space"
    // gives the Space key, "space" gives None.
    for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k)
        if (engine::KeyName(static_cast<engine::KeyCode>(k)) == name) return static_cast<engine::KeyCode>(k);
    return engine::KeyCode::None;
}

bool GenericInput::isKey() const { return key() != engine::KeyCode::None; }

bool GenericInput::IsButtonAvailable() const {
    if (!useInput) return false;
    // A key name is accepted before the engine is asked, since it need not be set up as a named
    // input.
    if (isKey()) return true;
    const std::string name = buttonName();
    const std::string problem = engine::Input::CheckNamedInput(name);
    if (problem.empty()) return true;
    if (!warned) {
        // Once per control: the query runs every frame.
        engine::Log::Warning(" Failure to try access button :" + name + "\n" + problem);
        warned = true;
    }
    return false;
}

// The empty name is ruled out first, so a control left unset answers nothing without logging a
// warning.
bool GenericInput::Usable() const { return !buttonName().empty() && IsButtonAvailable(); }

bool GenericInput::GetButton() const {
    if (!Usable()) return false;
    // The axis case comes first: with joystickAxis set, the name is read as an axis and compared
    // with half deflection.
    if (isAxis()) return GetAxisButton(0.5f);
    if (inputDevice() != InputDevice::Joystick) return false;
    if (isKey()) return engine::Input::GetKey(key());
    return engine::Input::GetButton(buttonName());
}

bool GenericInput::GetButtonDown() {
    if (!Usable()) return false;
    if (isAxis()) return GetAxisButtonDown(0.5f);
    if (inputDevice() != InputDevice::Joystick) return false;
    if (isKey()) return engine::Input::GetKeyDown(key());
    return engine::Input::GetButtonDown(buttonName());
}

bool GenericInput::GetButtonUp() const {
    if (!Usable()) return false;
    if (isAxis()) return GetAxisButtonUp();
    if (inputDevice() != InputDevice::Joystick) return false;
    if (isKey()) return engine::Input::GetKeyUp(key());
    return engine::Input::GetButtonUp(buttonName());
}

float GenericInput::GetAxis() const {
    // A control named after a key has no axis value, so it reads 0 here and only the button
    // queries answer for it.
    if (!Usable() || isKey() || inputDevice() != InputDevice::Joystick) return 0;
    return engine::Input::GetAxis(buttonName());
}

float GenericInput::GetAxisRaw() const {
    if (!Usable() || isKey() || inputDevice() != InputDevice::Joystick) return 0;
    return engine::Input::GetAxisRaw(buttonName());
}

bool GenericInput::GetAxisButton(float value) const {
    // Inversion flips the side that counts: a threshold of 0.5 becomes -0.5, so a raw value of
    // -0.7 holds and 0.7 does not.
    if (isAxisInvert()) value = -value;
    // Without this exit a zero threshold would fall into the raw <= value test and hold while the
    // axis is at rest.
    if (value == 0) return false;
    const float raw = GetAxisRaw();
    return value > 0 ? raw >= value : raw <= value;
}

bool GenericInput::GetAxisButtonDown(float value) {
    if (isAxisInvert()) value = -value;
    if (value == 0) return false;
    const float raw = GetAxisRaw();
    // For raw values 0.7, 0.7, 0, 0.7 in successive frames and a threshold of 0.5, the answers are
    // true, false, false, true. The query that sees 0 only releases the latch, so a new press
    // needs a later query.
    if (isAxisInUse) {
        if (raw == 0) isAxisInUse = false;
        return false;
    }
    if (value > 0 ? raw >= value : raw <= value) {
        isAxisInUse = true;
        return true;
    }
    return false;
}

bool GenericInput::GetAxisButtonUp() const {
    const engine::World* world = engine::World::Current();
    const std::int64_t frame = world ? world->time.frameCount : 0;
    // One sample is taken per frame, so repeated queries within a frame agree. heldBefore comes
    // from the last frame in which this was asked, so a caller has to ask while the axis is off 0
    // for its return to be noticed.
    if (frame != sampleFrame) {
        heldBefore = heldNow;
        // Any deflection counts as held, even one below the button threshold: going from 0.2 back
        // to 0 is reported as a release.
        heldNow = GetAxisRaw() != 0;
        sampleFrame = frame;
    }
    return heldBefore && !heldNow;
}

} // namespace shooter
