#include "engine/frontend/GameWindow.h"

#include <algorithm>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/Painter.h"
#include "engine/frontend/SceneRenderer.h"
#include "engine/frontend/SdlAudio.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

GameWindow::GameWindow(Runtime& r) : runtime(r), mapper(r.world) {}

GameWindow::~GameWindow() {
    runtime.events.readPlatformInput = readInputBefore;
    audio.reset();
    scene.reset();
    painter.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GameWindow::Open(const WindowSettings& settings, std::string& error) {
    // A frame stops reading at a release, so SDL's end-of-poll marker can be left in the queue;
    // the next frame would stop at it and see its events a frame late.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // The software renderer: the same pictures as offscreen, and no GPU needed. Its frames go
    // to the window as they are; copying them through OpenGL would cost more than drawing them.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    Screen::SetResolution(windowWidth, windowHeight);
    Screen::SetDeviceOrientation(windowHeight > windowWidth ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
    if (SDL_DisplayMode mode{}; SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0)
        Screen::SetDisplaySize(mode.w, mode.h);
    painter = std::make_unique<Painter>(sdl);
    scene = std::make_unique<SceneRenderer>(*painter, runtime.resources.ContentRoot());
    if (settings.sound) audio = std::make_unique<SdlAudio>(runtime.resources.ContentRoot());
    readInputBefore = runtime.events.readPlatformInput;
    runtime.events.readPlatformInput = true;
    SDL_StartTextInput();
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

std::string GameWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void GameWindow::Quit() {
    if (ended) return;
    ended = true;
    runtime.world.Quit();
    if (!Prefs::Current().Save()) Log::Warning("the stored preferences could not be saved at quit");
}

void GameWindow::FollowScreenSize() {
    // A game that forced an orientation swapped Screen's size: the window follows.
    if (Screen::width() != windowWidth || Screen::height() != windowHeight) {
        int width = Screen::width();
        int height = Screen::height();
        if (const Vector2 usable = UsableDisplaySize(); usable.x > 0 && usable.y > 0) {
            const double fit = std::min({1.0, static_cast<double>(usable.x) / width, (usable.y - 48.0) / height});
            // A turn the display can hold only at under three quarters of its size would leave the
            // text too small to read: the window keeps its shape and the canvases letterbox.
            if (fit < 0.75 && (width > height) != (windowWidth > windowHeight)) {
                Screen::SetResolution(windowWidth, windowHeight);
                return;
            }
            width = std::max(1, static_cast<int>(width * fit));
            height = std::max(1, static_cast<int>(height * fit));
        }
        SDL_SetWindowSize(window, width, height);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        if (windowWidth != Screen::width() || windowHeight != Screen::height()) Screen::SetResolution(windowWidth, windowHeight);
    }
}

bool GameWindow::Frame(float dtSeconds) {
    if (!window || ended) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            windowWidth = e.window.data1;
            windowHeight = e.window.data2;
        }
        if (mapper.Apply(e, windowHeight) == InputMapper::Outcome::Quit) {
            Quit();
            return false;
        }
        // A press and its release in one poll would read as one tap; a release ends the batch
        // so the press is seen in its own frame when both came together.
        if (e.type == SDL_MOUSEBUTTONUP) break;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = dtSeconds;
    if (dt < 0) dt = std::min(0.1f, static_cast<float>(now - lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency()));
    lastCounter = now;
    if (mapper.minimised()) return true;
    runtime.world.Step(dt);
    if (runtime.world.quitRequested()) {
        Quit();
        return false;
    }
    FollowScreenSize();
    ApplyCursor();
    Draw();
    return true;
}

void GameWindow::ApplyCursor() {
    const bool visible = Input::cursorVisible();
    const Input::CursorLockMode lock = Input::cursorLockState();
    if (visible == cursorShown && lock == cursorLock) return;
    cursorShown = visible;
    cursorLock = lock;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    // Locked: the pointer stays put and only its movement counts; confined: it cannot leave.
    SDL_SetRelativeMouseMode(lock == Input::CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window, lock == Input::CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

void GameWindow::Draw() {
    painter->BeginFrame(windowWidth, windowHeight);
    scene->Draw(runtime);
    painter->EndFrame();
    SDL_RenderPresent(sdl);
}

void GameWindow::Run() {
    while (!ended) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (mapper.minimised()) {
            // Paused: wait for the window to come back instead of spinning.
            SDL_WaitEventTimeout(nullptr, 100);
        }
        if (!Frame()) break;
        const int rate = runtime.world.time.targetFrameRate > 0 ? runtime.world.time.targetFrameRate : 60;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = 1.0 / rate - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

void GameWindow::Resize(int width, int height) {
    if (!window || width < 1 || height < 1) return;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Room for the title bar, then the largest size of the same shape that fits.
        const double fit = std::min({1.0, static_cast<double>(usable.w) / width, (usable.h - 48.0) / height});
        if (fit > 0) {
            width = std::max(1, static_cast<int>(width * fit));
            height = std::max(1, static_cast<int>(height * fit));
        }
    }
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    Screen::SetResolution(windowWidth, windowHeight);
    Screen::SetDeviceOrientation(windowHeight > windowWidth ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
}

Vector2 GameWindow::UsableDisplaySize() const {
    SDL_Rect usable{};
    if (!window || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return {};
    return {static_cast<float>(usable.w), static_cast<float>(usable.h)};
}

void GameWindow::PushClick(Vector2 point) {
    const int x = static_cast<int>(point.x);
    const int y = windowHeight - static_cast<int>(point.y);
    const Uint32 id = window ? SDL_GetWindowID(window) : 0;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = id;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
}

void GameWindow::PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window ? SDL_GetWindowID(window) : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void GameWindow::PushClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = window ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&e);
}

std::string GameWindow::SaveScreenshot(const std::filesystem::path& file) {
    if (!sdl) return "no window";
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return std::string("no surface: ") + SDL_GetError();
    std::string error;
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the window: ") + SDL_GetError();
    else
        error = SaveSurfacePng(shot, file);
    SDL_FreeSurface(shot);
    return error;
}

} // namespace engine
