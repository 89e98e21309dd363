/*
 * Apply sorts each SDL event by type and passes the result straight to the static Input and Screen
 * state or to the World, keeping only the minimised flag for itself. Key events go through
 * KeyFromSdl, whose reverse, SdlFromKey, searches a table built from KeyFromSdl's own answers.
 * Pointer positions go through Flip, so the caller must pass the current window height with every
 * event. Events that mean nothing to the engine fall through and return Outcome::None.
 */
#include "engine/frontend/InputMapper.h"

#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Screen.h"

namespace engine {

// The three range tests rely on SDL's codes and the KeyCode values both running without gaps in
// the same order: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Keys without such a run
// are named in the switch.
KeyCode KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // the back button of a phone is Escape too
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// A linear search that returns the first match. The table is built once, on the first call.
SDL_Keycode SdlFromKey(KeyCode key) {
    // The inverse of KeyFromSdl, found by asking it: one table, no second list to keep in step.
    static const std::vector<std::pair<KeyCode, SDL_Keycode>> table = [] {
        std::vector<std::pair<KeyCode, SDL_Keycode>> t;
        // Where two SDL keys share a KeyCode, only the main one is listed, so Return gives
        // SDLK_RETURN and not the keypad's Enter. A key newly added to the switch above must be
        // listed here too, or its reverse lookup ends in SDLK_UNKNOWN.
        const SDL_Keycode extra[] = {SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB, SDLK_DELETE,
                                     SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_LSHIFT, SDLK_RSHIFT,
                                     SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT};
        for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) t.emplace_back(KeyFromSdl(k), k);
        for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) t.emplace_back(KeyFromSdl(k), k);
        for (SDL_Keycode k = SDLK_F1; k <= SDLK_F12; ++k) t.emplace_back(KeyFromSdl(k), k);
        for (SDL_Keycode k : extra) t.emplace_back(KeyFromSdl(k), k);
        return t;
    }();
    for (const auto& [engineKey, sdl] : table)
        if (engineKey == key) return sdl;
    return SDLK_UNKNOWN;
}

namespace {

// SDL counts middle before right, the engine right before middle, so the number can't be passed on
// as it is. Extra buttons give -1, which Apply ignores.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// With a height of 600, an SDL y of 150 becomes 450.
Vector2 Flip(int x, int y, int height) { return {static_cast<float>(x), static_cast<float>(height - y)}; }

} // namespace

InputMapper::Outcome InputMapper::Apply(const SDL_Event& e, int height) {
    switch (e.type) {
    case SDL_QUIT: return Outcome::Quit;
    case SDL_MOUSEMOTION:
        if (SDL_GetRelativeMouseMode()) {
            // A locked cursor stays put; its movement still turns the "Mouse X"/"Mouse Y" axes.
            const Vector3 at = Input::mousePosition();
            // The steps add up on the last position and are not clamped to the window; y is
            // subtracted because SDL's grows downwards.
            Input::SetMousePosition({at.x + static_cast<float>(e.motion.xrel), at.y - static_cast<float>(e.motion.yrel)});
        } else {
            Input::SetMousePosition(Flip(e.motion.x, e.motion.y, height));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const int b = MouseButton(e.button.button); b >= 0) {
            // The position goes in before the button, so a tap with no motion event ahead of it
            // still lands where it happened.
            Input::SetMousePosition(Flip(e.button.x, e.button.y, height));
            Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_MOUSEWHEEL: {
        // With a flipped ("natural") wheel SDL reports the opposite sign; multiplying by -1 turns
        // a -2 back into 2.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::AddScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode k = KeyFromSdl(e.key.keysym.sym);
        if (k == KeyCode::None) break;
        // A held Backspace repeats, as it does in every text field.
        if (e.type == SDL_KEYDOWN && e.key.repeat && k == KeyCode::Backspace) Input::SetKey(k, false);
        else if (e.key.repeat) break;
        // For a repeated Backspace the release set just above makes this count as a new press.
        // Repeats of other keys have already left, so they stay held without a second key-down.
        Input::SetKey(k, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT: Input::AddText(e.text.text); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // SDL sends this for a resize by the user and by the program alike. A square window counts
        // as landscape.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetResolution(e.window.data1, e.window.data2);
            Screen::SetDeviceOrientation(e.window.data2 > e.window.data1 ? DeviceOrientation::Portrait
                                                                          : DeviceOrientation::LandscapeLeft);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // A minimised window must not keep the pointer captured.
            Input::SetCursorLockState(Input::CursorLockMode::None);
            isMinimised = true;
            world.SetApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // SHOWN and MAXIMIZED also arrive for windows that were never minimised; the flag
            // keeps them from resuming a pause that did not start here.
            if (isMinimised) {
                isMinimised = false;
                world.SetApplicationPause(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SetApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The lock is not taken again on FOCUS_GAINED, so whoever wants it must ask anew.
            Input::SetCursorLockState(Input::CursorLockMode::None);
            world.SetApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: return Outcome::Quit;
        default: break;
        }
        break;
    default: break;
    }
    return Outcome::None;
}

} // namespace engine
