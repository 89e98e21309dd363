#include "app/HubWindow.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/HubBackend.h"
#include "app/HubRegistry.h"
#include "app/HubStartup.h"
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/ScreenshotCommand.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/EventSystem.h"
#include "services/links/LinkOpener.h"

namespace {

constexpr float FRAME = engine::ScriptRunner::FRAME_SECONDS;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The window's versions of the runner commands that touch input or time.
void AddWindowCommands(engine::ScriptRunner& runner, engine::GameWindow& window) {
    using Context = engine::ScriptRunner::Context;
    // Every command's frames, settle and advance included, go through the window: it reads its
    // events and follows its size before the next command lays the screen out.
    runner.SetFrameStep([&window](float dt) { return window.Frame(dt); });
    auto frames = [&c = runner](int n) { c.Frames(n); };
    runner.AddCommand({"click", "click PATH", 1, 1, false, [&window, frames](Context& c) -> std::string {
                           std::string error;
                           engine::GameObject* obj = c.runner.FindPath(c.args[0], error);
                           if (!obj) return error;
                           if (!obj->activeInHierarchy()) return Quoted(c.args[0]) + " is not active";
                           // A scene loaded since the last frame may have turned the screen; the
                           // window's next frame turns it back before the click is placed.
                           int w = 0, h = 0;
                           SDL_GetWindowSize(window.sdlWindow(), &w, &h);
                           if (w != engine::Screen::width() || h != engine::Screen::height()) frames(1);
                           c.runtime.layout.Update();
                           const auto* node = c.runtime.layout.Find(*obj);
                           if (!node) return Quoted(c.args[0]) + " is not on an active canvas";
                           const engine::Vector2 at = node->bounds.center();
                           // A person cannot press what the window does not show.
                           if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(engine::Screen::width()) ||
                               at.y >= static_cast<float>(engine::Screen::height()))
                               return Quoted(c.args[0]) + " lies outside the window";
                           engine::GameObject* hit = c.runtime.events.HitTest(at);
                           bool within = false;
                           for (engine::GameObject* o = hit; o && !within; o = o->parent()) within = o == obj;
                           for (engine::GameObject* o = obj; o && !within; o = o->parent()) within = o == hit;
                           if (!hit || !within) return "nothing of " + Quoted(c.args[0]) + " takes the pointer at its centre";
                           window.PushClick(at);
                           frames(1);
                           return {};
                       }});
    runner.AddCommand({"key", "key NAME down|up|press", 2, 2, false, [&window, frames](Context& c) -> std::string {
                           const engine::KeyCode k = engine::KeyCodeFromName(c.args[0]);
                           const SDL_Keycode sdl = engine::SdlFromKey(k);
                           if (sdl == SDLK_UNKNOWN) return "unknown key " + Quoted(c.args[0]);
                           const std::string& how = c.args[1];
                           if (how != "down" && how != "up" && how != "press") return "expected down, up or press, got " + Quoted(how);
                           if (how != "up") {
                               window.PushKey(sdl, true);
                               frames(1);
                           }
                           if (how != "down") {
                               window.PushKey(sdl, false);
                               frames(1);
                           }
                           return {};
                       }});
    engine::AddScreenshotCommand(runner, [&window](const std::filesystem::path& file) { return window.SaveScreenshot(file); });
    runner.AddCommand({"close-window", "close-window", 0, 0, false, [&window](Context&) -> std::string {
                           window.PushClose();
                           // Events that came in after a frame's last one are read in the next.
                           for (int i = 0; i < 5 && window.Frame(FRAME); ++i) {
                           }
                           return window.quit() ? std::string() : "the window did not close";
                       }});
}

} // namespace

bool UprightWindowFits(engine::Vector2 usableDisplay) {
    // Three quarters of a 720x1280 window, with room for the title bar.
    return usableDisplay.y >= 960.0f + 48.0f && usableDisplay.x >= 540.0f;
}

bool HubDisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

int RunHubWindow(const HubOptions& options) {
    if (!PrepareHubProcess(options)) return 2;

    engine::Runtime runtime(options.contentRoot);
    RegisterHubComponents(runtime.types);
    StartHubServices(runtime);
    HubBackend backendService;
    if (!InstallHubBackend(backendService, options, runtime)) return 2;
    // A scripted run opens no browser; links are recorded and logged as headless.
    std::unique_ptr<services::LinkRecorder> links;
    if (!options.script.empty() || !options.screenshot.empty()) links = std::make_unique<services::LinkRecorder>();

    engine::GameWindow window(runtime);
    std::string error;
    if (!window.Open({options.width, options.height, "Game hub", true}, error)) {
        std::cerr << "hub: " << error << " (use --headless to run without a window)\n";
        return 3;
    }

    engine::ScriptRunner runner(runtime);
    RegisterHubScriptCommands(runner, runtime);
    AddWindowCommands(runner, window);

    const std::string first = options.scene.empty() ? runtime.scenes.Catalogue().FirstScene() : options.scene;
    if (!first.empty() && !runtime.scenes.LoadSceneNow(first)) {
        std::cerr << "hub: the first scene '" << first << "' could not be loaded\n";
        return 2;
    }
    // The hub's scenes are laid out for a phone held upright: unless a size was asked for, a
    // first scene with a portrait canvas gets a portrait window where the display is tall enough
    // for its text to stay readable; elsewhere the landscape window shows it letterboxed.
    if (!options.sizeGiven)
        for (const engine::Canvas* canvas : runtime.world.FindObjectsOfType<engine::Canvas>())
            if (canvas->referenceSize.y > canvas->referenceSize.x) {
                const bool upright = UprightWindowFits(window.UsableDisplaySize());
                window.Resize(upright ? 720 : 1280, upright ? 1280 : 720);
                break;
            }
    // Games may size or turn the window for themselves; back at the hub it takes the size the hub
    // had when it was left, so one game's window does not become every later screen's.
    const std::string hubScene = runtime.scenes.Catalogue().Hub();
    std::string shownScene = runtime.scenes.ActiveSceneName();
    int hubWidth = 0, hubHeight = 0;
    auto hubSize = runtime.scenes.sceneLoaded.AddListener([&](const std::string& name) {
        if (shownScene == hubScene && name != hubScene) {
            hubWidth = engine::Screen::width();
            hubHeight = engine::Screen::height();
        } else if (name == hubScene && hubWidth > 0 &&
                   (engine::Screen::width() != hubWidth || engine::Screen::height() != hubHeight)) {
            window.Resize(hubWidth, hubHeight);
        }
        shownScene = name;
    });
    std::cout << "hub: window " << engine::Screen::width() << "x" << engine::Screen::height() << " on "
              << window.videoDriver() << ", backend " << backendService.Description() << std::endl;
    int result = 0;
    if (!options.script.empty()) {
        result = runner.RunFile(options.script);
    } else if (!options.screenshot.empty()) {
        for (int i = 0; i < options.frames.value_or(1) && window.Frame(FRAME); ++i) {
        }
    } else {
        window.Run();
    }
    if (result == 0 && !options.screenshot.empty() && !window.quit()) {
        if (const std::string shot = window.SaveScreenshot(options.screenshot); !shot.empty()) {
            std::cerr << "hub: --screenshot: " << shot << '\n';
            result = 1;
        }
    }
    // Leaving the loop any other way than by closing is the same quit (hooks, preferences).
    window.Quit();
    backendService.Finish();
    if (!options.script.empty() || !options.screenshot.empty()) std::cout << "hub: window closed" << std::endl;
    return result;
}
