#pragma once
// Keyboard and mouse as the games read them: keys and buttons held, pressed this frame, released
// this frame; mouse position (screen pixels, y up), scroll; named axes with the usual smoothing.
// The front end (or the runner, or a test) feeds events between frames; a press fed before frame
// N reads as "down" during frame N only. Frames are told apart by the current World's frame count.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

// "Space", "A", "Alpha1" or "1", "Left" or "LeftArrow", "Enter" or "Return", "Esc" or "Escape".
KeyCode KeyCodeFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
bool anyKey();
bool anyKeyDown();

// 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
Vector2 mouseScrollDelta();

// Named axes and buttons from the named-input table (below). The defaults: "Horizontal",
// "Vertical" (arrows and WASD, smoothed towards the keys at 3 units a second), "Mouse X",
// "Mouse Y" (pointer movement this frame, scaled), "Mouse ScrollWheel", "Jump" (Space),
// "Fire1".."Fire3" (left control, alt, shift / mouse buttons), "Submit", "Cancel". Names not in
// the table read 0 and false; CheckNamedInput tells a caller why.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

// One entry of the named-input table. A key-driven entry reads +1 while a positive key is held,
// -1 while a negative one is (both: 0); as a button it is held while any of its keys is. The mouse
// sources read the pointer's motion or the wheel this frame and are never held as buttons.
struct NamedInput {
    enum class Source { Keys, MouseX, MouseY, MouseScroll };
    std::string name;
    Source source = Source::Keys;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    bool smoothed = false; // GetAxis moves towards the keys at 3 units a second; GetAxisRaw does not
};
// Adds an entry, or replaces the one of the same name (its smoothing starts again from 0).
void DefineNamedInput(NamedInput input);
// Takes an entry out; false when there was none.
bool RemoveNamedInput(std::string_view name);
// The entry of that name, or null.
const NamedInput* FindNamedInput(std::string_view name);
// "" when the name is in the table, else why it cannot be read ("Input Button Reload is not setup.").
std::string CheckNamedInput(std::string_view name);

// Text typed during the frame (for input fields), cleared at the next frame.
const std::string& inputString();

// Cursor state the front end applies.
enum class CursorLockMode { None, Locked, Confined };
CursorLockMode cursorLockState();
void SetCursorLockState(CursorLockMode mode);
bool cursorVisible();
void SetCursorVisible(bool visible);

// Feeding (front end, runner, tests).
void SetKey(KeyCode key, bool down);
void SetMouseButton(int button, bool down);
void SetMousePosition(Vector2 screenPixels);
void AddScroll(Vector2 delta);
void AddText(std::string_view utf8);
// Advances the axis smoothing and clears per-frame values; the Runtime calls it at the input
// point of each frame.
void BeginFrame(float unscaledDeltaSeconds);
// Releases everything and puts the named-input table back to its defaults (tests).
void Reset();
} // namespace Input

} // namespace engine
