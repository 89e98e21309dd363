#pragma once
// Turns SDL events into the engine's input and application events: mouse (and touch, which SDL
// reports as the mouse) to Input's pointer with y flipped up, wheel to scroll, keys to key codes,
// typed text to the input string; a resize sets the Screen size (taller than wide reads as
// portrait); minimising pauses the application and restoring resumes it; closing the window or
// a quit request is the application's quit, which the caller carries out.
#include <SDL.h>

#include "engine/ui/Input.h"

namespace engine {

class World;

// The key for an SDL key code; KeyCode::None for keys the engine does not know.
KeyCode KeyFromSdl(SDL_Keycode key);
// The SDL key code that maps to key; SDLK_UNKNOWN for the mouse buttons and None.
SDL_Keycode SdlFromKey(KeyCode key);

class InputMapper {
public:
    enum class Outcome { None, Quit };

    explicit InputMapper(World& world) : world(world) {}
    // height: the window's height in pixels, for the y flip.
    Outcome Apply(const SDL_Event& event, int height);
    bool minimised() const { return isMinimised; }

private:
    World& world;
    bool isMinimised = false;
};

} // namespace engine
