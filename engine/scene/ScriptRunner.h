#pragma once
// Runs a script against a Runtime without a window: one command a line (see the README for the
// format and the standard commands). The first failing line stops the run; Run returns 1 and
// writes "FILE:LINE: command: message" to the error stream.
//
// Other parts of the hub add commands before running:
//
//     runner.AddCommand({"server-fail", "server-fail REQUEST CODE", 2, 2, false,
//         [&](ScriptRunner::Context& c) -> std::string {
//             ...; return {};                      // "" = the line passed
//         }});
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptLine.h"

namespace engine {

class ScriptRunner {
public:
    struct Context {
        ScriptRunner& runner;
        Runtime& runtime;
        const ScriptLine& line;
        const std::vector<std::string>& args;
        std::ostream& out;
    };
    // Returns "" when the line passed, else the failure message.
    using Handler = std::function<std::string(Context&)>;

    struct Command {
        std::string name;
        std::string usage;    // "expect-text PATH TEXT"
        int minArgs = 0;
        int maxArgs = 0;
        bool restIsText = false; // the last argument is the rest of the line
        Handler run;
    };

    // out gets echo and dump, err the failure; both default to the process's streams.
    explicit ScriptRunner(Runtime& runtime);
    ScriptRunner(Runtime& runtime, std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    // Adds a command, or replaces the one of that name.
    void AddCommand(Command command);
    const Command* FindCommand(std::string_view name) const;
    std::vector<std::string> CommandNames() const;

    int Run(std::string_view script, std::string_view fileName);
    int RunFile(const std::filesystem::path& file);

    // Helpers for commands.
    // The object at "/Root/Child" among the roots of the world (inactive ones too), or nullptr
    // with the reason in error.
    GameObject* FindPath(std::string_view path, std::string& error) const;
    // Runs n frames of FRAME_SECONDS, through the frame step when one is set.
    void Frames(int n);
    // How one frame runs where the world is not stepped alone (a window polls its events, follows
    // its size and draws); returning false ends the frames asked for.
    void SetFrameStep(std::function<bool(float)> step) { frameStep = std::move(step); }
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // Every line logged since the runner was made.
    const LogCapture& Logs() const { return *capture; }
    // The wall clock scripts set with set-clock (a ManualClock, current while the runner lives).
    ManualClock& WallClock() { return clock; }

private:
    void AddStandardCommands();

    Runtime& runtime;
    std::ostream& out;
    std::ostream& err;
    std::map<std::string, Command, std::less<>> commands;
    std::unique_ptr<LogCapture> capture;
    ManualClock clock;
    Clock* previousClock = nullptr;
    bool clockSet = false;
    std::function<bool(float)> frameStep;
};

// The tree under the world's roots, one object a line, indented two spaces a level:
// "LoginButton (active)", "Panel (inactive)", with text="..." for texts and input fields.
std::string DumpObjects(const World& world);

} // namespace engine
