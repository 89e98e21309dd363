#include "app/HubHeadless.h"

#include <iostream>

#include "app/HubBackend.h"
#include "app/HubRegistry.h"
#include "app/HubStartup.h"
#include "engine/frontend/ScreenshotCommand.h"
#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Screen.h"
#include "services/links/LinkOpener.h"

int RunHubHeadless(const HubOptions& options) {
    if (!PrepareHubProcess(options)) return 2;

    engine::Runtime runtime(options.contentRoot);
    RegisterHubComponents(runtime.types);
    StartHubServices(runtime);
    if (options.sizeGiven) engine::Screen::SetResolution(options.width, options.height);
    // The embedded backend service, kept in the data folder, unless a hub-server is named.
    HubBackend backendService;
    if (!InstallHubBackend(backendService, options, runtime)) return 2;
    // Without a window nobody could see a browser: links are recorded and logged instead.
    services::LinkRecorder links;
    engine::ScriptRunner runner(runtime);
    RegisterHubScriptCommands(runner, runtime);

    const std::string first = options.scene.empty() ? runtime.scenes.Catalogue().FirstScene() : options.scene;
    if (!first.empty() && !runtime.scenes.LoadSceneNow(first)) {
        std::cerr << "hub: the first scene '" << first << "' could not be loaded\n";
        return 2;
    }
    int result = 0;
    if (!options.script.empty()) {
        result = runner.RunFile(options.script);
    } else if (!options.screenshot.empty()) {
        runner.Frames(options.frames.value_or(1));
    } else {
        // Without a script: a second of frames, then the tree, so a headless start shows something.
        runner.Frames(60);
        std::cout << engine::DumpObjects(runtime.world);
    }
    if (result == 0 && !options.screenshot.empty()) {
        if (const std::string shot = engine::TakeOffscreenScreenshot(runtime, options.screenshot); !shot.empty()) {
            std::cerr << "hub: --screenshot: " << shot << '\n';
            result = 1;
        }
    }
    // Quitting tells every component (the online state reports offline), then the last
    // requests are let through before the service closes.
    runtime.world.Quit();
    backendService.Finish();
    return result;
}
