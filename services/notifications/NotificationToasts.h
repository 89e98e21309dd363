#pragma once
// Shows each local notification when its time comes: a banner across the top of the screen for
// a few seconds or until clicked, over every scene (it survives scene loads), in the window and
// offscreen alike.
namespace engine {
class Runtime;
class ScriptRunner;
} // namespace engine

namespace services {

inline constexpr float TOAST_SECONDS = 5.0f;

// Watches the current notifications from the runtime's frames on; returns the callback id.
int StartNotificationToasts(engine::Runtime& runtime);

// Runner commands: `notifications` lists what is scheduled, `expect-notification TIME TITLE`
// checks one is scheduled for that local time ("2026-12-31T10:05:00") with that title.
void AddNotificationScriptCommands(engine::ScriptRunner& runner);

} // namespace services
