#pragma once
// Named controls of the first-person shooter: a GenericInput names one of the engine's named
// buttons or axes per input device and answers button and axis queries for this frame, an axis
// standing in for a button past a threshold. ReadInputManager holds the device in use (there is
// one: the joystick entry, which names the engine's input).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Input.h"

namespace engine {
template <class T>
class Settings;
}

namespace shooter {

enum class InputDevice { Joystick = 0 };

class ReadInputManager : public engine::Component {
public:
    InputDevice _inputType = InputDevice::Joystick;

    static void Describe(engine::Settings<ReadInputManager>& s);
    // The scene's holder; when it has none, an object "ReadInputManagerType" carrying one is made.
    // Null only without a current world.
    static ReadInputManager* instance();
    // The holder if one exists, without making one.
    static ReadInputManager* existing();

    InputDevice inputDevice() const { return _inputType; }
    void SetInputDevice(InputDevice device);
    void OnChangeInput();
    // Listeners of onChangeInputType; they end with the holder.
    void AddChangeListener(std::function<void(InputDevice)> listener) { onChangeInputType.push_back(std::move(listener)); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::function<void(InputDevice)>> onChangeInputType;
};

// One control, its names set in the scene. Queries refer to the current frame.
struct GenericInput {
    bool useInput = true;
    bool isAxisInUse = false; // latch of GetAxisButtonDown
    std::string keyboard;
    bool keyboardAxis = false;
    std::string joystick;
    bool joystickAxis = false;
    std::string mobile;
    bool mobileAxis = false;
    bool joystickAxisInvert = false;
    bool keyboardAxisInvert = false;
    bool mobileAxisInvert = false;

    GenericInput() = default;
    GenericInput(std::string keyboardName, std::string joystickName, std::string mobileName);
    GenericInput(std::string keyboardName, bool keyboardIsAxis, std::string joystickName, bool joystickIsAxis,
                 std::string mobileName, bool mobileIsAxis);
    GenericInput(std::string keyboardName, bool keyboardIsAxis, bool keyboardInvert, std::string joystickName,
                 bool joystickIsAxis, bool joystickInvert, std::string mobileName, bool mobileIsAxis, bool mobileInvert);

    static void Describe(engine::Settings<GenericInput>& s);

    InputDevice inputDevice() const;
    std::string buttonName() const;
    bool isAxis() const;
    bool isAxisInvert() const;
    // buttonName names a member of the engine's key codes (exactly as the enumeration spells it).
    bool isKey() const;
    engine::KeyCode key() const;

    // False when switched off or when the engine has no such named input (one warning per control).
    bool IsButtonAvailable() const;
    bool GetButton() const;
    bool GetButtonDown();
    bool GetButtonUp() const;
    float GetAxis() const;
    float GetAxisRaw() const;
    // The threshold is negated for an inverted axis; positive holds at raw >= it, negative at
    // raw <= it, 0 never.
    bool GetAxisButton(float value) const;
    // True once when the axis reaches the threshold; the axis must come back to exactly 0 before
    // it answers true again (a second query in the same frame answers false).
    bool GetAxisButtonDown(float value);
    // True in the frame the axis is seen back at 0 after it was last seen off 0. It keeps its own
    // record of the held state, so it never disturbs GetAxisButtonDown's latch.
    bool GetAxisButtonUp() const;

private:
    bool Usable() const;
    mutable bool warned = false;
    mutable std::int64_t sampleFrame = -1;
    mutable bool heldNow = false;
    mutable bool heldBefore = false;
};

} // namespace shooter
