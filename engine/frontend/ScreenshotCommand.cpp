/*
 * Registers a script command that takes the picture with the taker it was given, or with an
 * offscreen render when there is none; either way the returned text is the command's result.
 */
#include "engine/frontend/ScreenshotCommand.h"

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/scene/ScriptRunner.h"

namespace engine {

std::string TakeOffscreenScreenshot(Runtime& runtime, const std::filesystem::path& file) {
    OffscreenRenderer shot(runtime.resources.ContentRoot());
    if (!shot.Render(runtime)) return shot.error();
    return shot.SavePng(file);
}

void AddScreenshotCommand(ScriptRunner& runner, ScreenshotTaker take) {
    runner.AddCommand({"screenshot", "screenshot FILE", 1, 1, false, [take](ScriptRunner::Context& c) -> std::string {
                           // A default-constructed std::function tests false, so leaving out take
                           // selects the offscreen path.
                           if (take) return take(c.args[0]);
                           return TakeOffscreenScreenshot(c.runtime, c.args[0]);
                       }});
}

} // namespace engine
