/*
 * Adds three commands to a script runner that let a headless script wait for time, wait for a
 * scene, or send a jeton change. Each handler checks its arguments first and returns an empty
 * string on success or a message on failure. The two waiting commands drive the runner frame by
 * frame and let the embedded backend go idle before each frame.
 */
#include "account/AccountScriptCommands.h"

#include "account/AddScoreToPlayFab.h"
#include "account/CloudClient.h"
#include "engine/scene/ScriptRunner.h"

#include <charconv>
#include <string>

namespace {

// Succeeds only if the whole text is one number: "2.5" passes, while "2.5s", "" and " 2" fail
// because from_chars stops early or finds no number.
bool ParseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

void AddAccountScriptCommands(engine::ScriptRunner& runner) {
    using Context = engine::ScriptRunner::Context;
    runner.AddCommand({"settle", "settle SECONDS", 1, 1, false, [](Context& c) -> std::string {
                           double seconds = 0;
                           if (!ParseNumber(c.args[0], seconds) || seconds < 0 || seconds > 3600)
                               return "expected seconds from 0 to 3600, got '" + c.args[0] + "'";
                           // Adding 0.5 rounds to the nearest frame, so 0.5 s at 1/60 s a frame
                           // gives 30 even if the division lands just below 30.
                           const int frames = static_cast<int>(seconds / engine::ScriptRunner::FRAME_SECONDS + 0.5);
                           for (int i = 0; i < frames; ++i) {
                               // Embedded() can give null, in which case the frame simply runs
                               // without waiting.
                               if (backend::InProcessTransport* t = CloudClient::Embedded()) t->Hooks().WaitIdle();
                               c.runner.Frames(1);
                           }
                           return {};
                       }});
    runner.AddCommand({"wait-scene", "wait-scene NAME SECONDS", 2, 2, false, [](Context& c) -> std::string {
                           double seconds = 0;
                           if (!ParseNumber(c.args[1], seconds) || seconds < 0 || seconds > 3600)
                               return "expected seconds from 0 to 3600, got '" + c.args[1] + "'";
                           const int frames = static_cast<int>(seconds / engine::ScriptRunner::FRAME_SECONDS + 0.5);
                           for (int i = 0; i < frames; ++i) {
                               // Tested before each frame, so a scene that is already active costs
                               // one frame and not the whole time.
                               if (c.runtime.scenes.ActiveSceneName() == c.args[0]) {
                                   c.runner.Frames(1); // its Start has run: ready for input
                                   return {};
                               }
                               if (backend::InProcessTransport* t = CloudClient::Embedded()) t->Hooks().WaitIdle();
                               c.runner.Frames(1);
                           }
                           return "scene '" + c.args[0] + "' did not become active within " + c.args[1] + " s";
                       }});
    runner.AddCommand({"jackpot-update", "jackpot-update N", 1, 1, false, [](Context& c) -> std::string {
                           int value = 0;
                           const std::string& text = c.args[0];
                           // Parsed as an int, so "1.5" fails at the point and a value too large
                           // for int fails through ec.
                           auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
                           if (ec != std::errc() || end != text.data() + text.size())
                               return "expected a whole number, got '" + text + "'";
                           AddScoreToPlayFab* writer = c.runtime.world.FindObjectOfType<AddScoreToPlayFab>();
                           if (!writer) return "there is no AddScoreToPlayFab in the scene";
                           writer->JackpotUpdate(value);
                           return {};
                       }});
}
