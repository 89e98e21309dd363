#pragma once
// A desktop window that shows a Runtime and feeds it real input: the frame loop at the world's
// target frame rate (60 when it sets none), SDL events through InputMapper, drawing through
// SceneRenderer on SDL's software renderer, sound through SdlAudio.
//
// Closing the window is the application's quit: OnApplicationQuit runs (World::Quit), stored
// preferences are saved, then the loop ends. Minimising is the application's pause; no frames
// run until the window is restored. A resize changes the Screen size the layout follows, and a
// game that forces an orientation gets a window of the swapped size. The cursor follows Input's
// visibility and lock state.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/frontend/InputMapper.h"
#include "engine/math/Vector2.h"

namespace engine {

class Painter;
class Runtime;
class SceneRenderer;
class SdlAudio;

struct WindowSettings {
    int width = 1280;
    int height = 720;
    std::string title = "Game hub";
    bool sound = true;
};

class GameWindow {
public:
    explicit GameWindow(Runtime& runtime);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Needs a display (SDL's video driver); false with the reason in error.
    bool Open(const WindowSettings& settings, std::string& error);
    bool isOpen() const { return window != nullptr; }

    // One frame: pending events, one world step of dtSeconds (the real time since the last
    // frame when negative, at most 0.1 s), drawing. False once the application has quit.
    bool Frame(float dtSeconds = -1.0f);
    // Frames at the target rate until the application quits.
    void Run();
    // The application's quit, as closing the window does it; once.
    void Quit();
    bool quit() const { return ended; }

    // Resizes the window (and the Screen), keeping it on the display: a size larger than the
    // display's usable area shrinks to fit, keeping its shape.
    void Resize(int width, int height);
    // The usable area of the display the window is on, in pixels; zero when unknown.
    Vector2 UsableDisplaySize() const;

    // Puts a click at a point (engine pixels, y up) on SDL's event queue, as the mouse would.
    void PushClick(Vector2 point);
    void PushKey(SDL_Keycode key, bool down);
    // Asks the window to close, through SDL's event queue.
    void PushClose();

    // Writes what the window shows as PNG; "" or the reason.
    std::string SaveScreenshot(const std::filesystem::path& file);

    SDL_Window* sdlWindow() const { return window; }
    std::string videoDriver() const;
    bool minimised() const { return mapper.minimised(); }

private:
    void Draw();
    void FollowScreenSize();
    void ApplyCursor();

    Runtime& runtime;
    InputMapper mapper;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<SdlAudio> audio;
    bool videoStarted = false;
    bool ended = false;
    bool readInputBefore = false;
    Uint64 lastCounter = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool cursorShown = true;
    Input::CursorLockMode cursorLock = Input::CursorLockMode::None;
};

} // namespace engine
