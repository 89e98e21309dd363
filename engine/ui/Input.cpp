/*
 * Collects keyboard, mouse and text input as it arrives and presents it to the program frame by
 * frame. The Set and Add functions update one shared State, mostly in pending fields, and
 * BeginFrame turns those into the values of the new frame, so it must run once per frame after the
 * input is fed and before it is queried. Held keys and the mouse position are the exception and
 * change at once. Named inputs sit on top: a table maps each name to keys or to a mouse movement.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using Input::NamedInput;

constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::Count);

// Indexed by the KeyCode value, so the order must follow the enum. A key added there without a
// name here would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};

std::vector<NamedInput> DefaultInputs() {
    using K = KeyCode;
    using Src = NamedInput::Source;
    return {
        {"Horizontal", Src::Keys, {K::RightArrow, K::D}, {K::LeftArrow, K::A}, true},
        {"Vertical", Src::Keys, {K::UpArrow, K::W}, {K::DownArrow, K::S}, true},
        {"Mouse X", Src::MouseX, {}, {}, false},
        {"Mouse Y", Src::MouseY, {}, {}, false},
        {"Mouse ScrollWheel", Src::MouseScroll, {}, {}, false},
        {"Jump", Src::Keys, {K::Space}, {}, false},
        {"Fire1", Src::Keys, {K::LeftControl, K::Mouse0}, {}, false},
        {"Fire2", Src::Keys, {K::LeftAlt, K::Mouse1}, {}, false},
        {"Fire3", Src::Keys, {K::LeftShift, K::Mouse2}, {}, false},
        {"Submit", Src::Keys, {K::Return}, {}, false},
        {"Cancel", Src::Keys, {K::Escape}, {}, false},
    };
}

// held is the live state of each key. down and up hold for one frame, and the pending arrays
// gather changes for the next one, so a change arriving in mid-frame is not seen by only half the
// queries.
struct State {
    std::array<bool, KEY_COUNT> held{};
    std::array<bool, KEY_COUNT> down{};
    std::array<bool, KEY_COUNT> up{};
    std::array<bool, KEY_COUNT> pendingDown{};
    std::array<bool, KEY_COUNT> pendingUp{};
    Vector2 mouse;
    Vector2 lastFrameMouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    Vector2 pendingScroll;
    std::string text;
    std::string pendingText;
    struct Entry {
        NamedInput input;
        float smoothedValue = 0;
    };
    // Filled by an initialiser, so each new State, including the one made by Reset, starts with
    // the default inputs.
    std::vector<Entry> table = [] {
        std::vector<Entry> t;
        for (auto& in : DefaultInputs()) t.push_back({std::move(in), 0});
        return t;
    }();
    Input::CursorLockMode lock = Input::CursorLockMode::None;
    bool cursorVisible = true;
};

// Built on first use, so it is ready even for calls made while other statics are being
// initialised.
State& S() {
    static State s;
    return s;
}

std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void Smooth(float& value, float target, float dt) {
    constexpr float SPEED = 3.0f;
    // Reversing snaps through zero, as players expect from the arrow keys.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    if (target == 0) {
        value = value > 0 ? std::max(0.0f, value - SPEED * dt) : std::min(0.0f, value + SPEED * dt);
    } else {
        value = target > value ? std::min(target, value + SPEED * dt) : std::max(target, value - SPEED * dt);
    }
}

// Names match exactly, case included. The pointer leads into the table, so adding or removing an
// input can invalidate it.
State::Entry* Find(std::string_view name) {
    for (auto& e : S().table)
        if (e.input.name == name) return &e;
    return nullptr;
}

bool AnyHeld(const std::vector<KeyCode>& keys, const std::array<bool, KEY_COUNT>& flags) {
    for (KeyCode k : keys)
        if (flags[Index(k)]) return true;
    return false;
}

// Mouse sources are scaled by 0.1, so 20 pixels give 2. For keys, two positive ones together still
// give 1, and a positive with a negative one gives 0.
float RawOf(const NamedInput& in) {
    const auto& s = S();
    switch (in.source) {
    case NamedInput::Source::MouseX: return s.mouseDelta.x * 0.1f;
    case NamedInput::Source::MouseY: return s.mouseDelta.y * 0.1f;
    case NamedInput::Source::MouseScroll: return s.scroll.y * 0.1f;
    case NamedInput::Source::Keys: break;
    }
    float v = 0;
    if (AnyHeld(in.positive, s.held)) v += 1;
    if (AnyHeld(in.negative, s.held)) v -= 1;
    return v;
}

// The negative keys count too, so LeftArrow alone presses Horizontal. Unknown names and mouse
// movements are never pressed.
bool ButtonFlag(std::string_view name, const std::array<bool, KEY_COUNT>& flags) {
    const State::Entry* e = Find(name);
    if (!e || e->input.source != NamedInput::Source::Keys) return false;
    return AnyHeld(e->input.positive, flags) || AnyHeld(e->input.negative, flags);
}

} // namespace

// Case does not matter. Full names are tried first, then a single digit, where 7 gives Alpha0 + 7
// = Alpha7, then the short forms. Anything else gives None.
KeyCode KeyCodeFromName(std::string_view name) {
    const std::string n = Lower(name);
    for (std::size_t i = 1; i < NAMES.size(); ++i)
        if (Lower(NAMES[i]) == n) return static_cast<KeyCode>(i);
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<KeyCode>(Index(KeyCode::Alpha0) + static_cast<std::size_t>(n[0] - '0'));
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    if (n == "enter" || n == "return") return KeyCode::Return;
    if (n == "esc") return KeyCode::Escape;
    if (n == "shift") return KeyCode::LeftShift;
    if (n == "ctrl" || n == "control") return KeyCode::LeftControl;
    if (n == "alt") return KeyCode::LeftAlt;
    return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
    const auto i = Index(key);
    return i < NAMES.size() ? NAMES[i] : NAMES[0];
}

namespace Input {

// SetKey refuses None, so its flag stays false and a query by an unknown name answers false.
bool GetKey(KeyCode k) { return S().held[Index(k)]; }
bool GetKeyDown(KeyCode k) { return S().down[Index(k)]; }
bool GetKeyUp(KeyCode k) { return S().up[Index(k)]; }
bool GetKey(std::string_view n) { return GetKey(KeyCodeFromName(n)); }
bool GetKeyDown(std::string_view n) { return GetKeyDown(KeyCodeFromName(n)); }
bool GetKeyUp(std::string_view n) { return GetKeyUp(KeyCodeFromName(n)); }
bool anyKey() {
    for (std::size_t i = 1; i < KEY_COUNT; ++i)
        if (S().held[i]) return true;
    return false;
}
bool anyKeyDown() {
    for (std::size_t i = 1; i < KEY_COUNT; ++i)
        if (S().down[i]) return true;
    return false;
}

static KeyCode MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::None;
    return static_cast<KeyCode>(Index(KeyCode::Mouse0) + static_cast<std::size_t>(button));
}
bool GetMouseButton(int b) { return MouseKey(b) != KeyCode::None && GetKey(MouseKey(b)); }
bool GetMouseButtonDown(int b) { return MouseKey(b) != KeyCode::None && GetKeyDown(MouseKey(b)); }
bool GetMouseButtonUp(int b) { return MouseKey(b) != KeyCode::None && GetKeyUp(MouseKey(b)); }
Vector3 mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
Vector2 mouseScrollDelta() { return S().scroll; }

float GetAxisRaw(std::string_view name) {
    const State::Entry* e = Find(name);
    return e ? RawOf(e->input) : 0.0f;
}
// A smoothed value changes only in BeginFrame and so is steady during a frame, while GetAxisRaw
// follows held keys at once.
float GetAxis(std::string_view name) {
    const State::Entry* e = Find(name);
    if (!e) return 0.0f;
    return e->input.smoothed ? e->smoothedValue : RawOf(e->input);
}
bool GetButton(std::string_view name) { return ButtonFlag(name, S().held); }
bool GetButtonDown(std::string_view name) { return ButtonFlag(name, S().down); }
bool GetButtonUp(std::string_view name) { return ButtonFlag(name, S().up); }

void DefineNamedInput(NamedInput input) {
    // Replacing in place keeps names unique and restarts the smoothed value at 0.
    if (State::Entry* e = Find(input.name)) {
        *e = {std::move(input), 0};
        return;
    }
    S().table.push_back({std::move(input), 0});
}
bool RemoveNamedInput(std::string_view name) {
    auto& t = S().table;
    const auto it = std::find_if(t.begin(), t.end(), [&](const State::Entry& e) { return e.input.name == name; });
    if (it == t.end()) return false;
    t.erase(it);
    return true;
}
const NamedInput* FindNamedInput(std::string_view name) {
    const State::Entry* e = Find(name);
    return e ? &e->input : nullptr;
}
std::string CheckNamedInput(std::string_view name) {
    if (Find(name)) return {};
    return "Input Button " + std::string(name) + " is not setup.";
}

// The reference stays valid, but BeginFrame replaces the text behind it, so copy it to keep it
// longer.
const std::string& inputString() { return S().text; }

CursorLockMode cursorLockState() { return S().lock; }
void SetCursorLockState(CursorLockMode mode) { S().lock = mode; }
bool cursorVisible() { return S().cursorVisible; }
void SetCursorVisible(bool visible) { S().cursorVisible = visible; }

void SetKey(KeyCode key, bool isDown) {
    const auto i = Index(key);
    if (key == KeyCode::None || i >= KEY_COUNT) return;
    auto& s = S();
    // Only a change from released to held counts, so repeated press reports for a held key give no
    // further GetKeyDown.
    if (isDown && !s.held[i]) s.pendingDown[i] = true;
    if (!isDown && s.held[i]) s.pendingUp[i] = true;
    if (!isDown && !s.held[i] && s.pendingDown[i]) s.pendingUp[i] = true; // a tap between frames
    // Written last, because the tests above need the previous state.
    s.held[i] = isDown;
}
void SetMouseButton(int button, bool isDown) { SetKey(MouseKey(button), isDown); }
void SetMousePosition(Vector2 p) { S().mouse = p; }
void AddScroll(Vector2 d) { S().pendingScroll += d; }
void AddText(std::string_view utf8) { S().pendingText += utf8; }

void BeginFrame(float dt) {
    auto& s = S();
    // A key pressed and released since the last frame has both down and up set now, though held is
    // already false; the tap is not lost.
    s.down = s.pendingDown;
    s.up = s.pendingUp;
    s.pendingDown.fill(false);
    s.pendingUp.fill(false);
    s.text = std::move(s.pendingText);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    s.pendingText.clear();
    s.scroll = s.pendingScroll;
    s.pendingScroll = {};
    s.mouseDelta = s.mouse - s.lastFrameMouse;
    s.lastFrameMouse = s.mouse;
    // Comes after the mouse and scroll values are updated, since RawOf reads them.
    for (auto& e : s.table)
        if (e.input.smoothed) Smooth(e.smoothedValue, RawOf(e.input), dt);
}

// Also drops inputs defined or removed by the program and brings back the default table.
void Reset() { S() = State(); }

} // namespace Input
} // namespace engine
