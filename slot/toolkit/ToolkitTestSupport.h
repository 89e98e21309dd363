/*
 * Builds the surroundings of a test in layers, from preferences and clock up to the runtime, and
 * takes them down from the top. Frames and Advance step the world by fixed frames and leave the
 * wall clock alone; Wait moves both. Code that counts frame time and code that compares dates can
 * thus be tested separately.
 */
#pragma once
// A fresh runtime for slot toolkit tests: own preference file, a manual wall clock, the slot
// component types and captured log lines. Content comes from the source tree unless a test
// gives its own folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "slot/toolkit/SlotToolkitComponents.h"

namespace Vexo::testing {

inline constexpr float FRAME = 1.0f / 35.0f;

// mkdtemp rewrites the X's in place, so pattern must be a writable buffer and afterwards holds the
// real folder name. Each call yields a new folder, which keeps tests running side by side apart.
inline std::filesystem::path MakeTempFolder(const char* prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

class ToolkitFixture : public ::testing::Test {
protected:
    explicit ToolkitFixture(std::filesystem::path contentRoot = {}) : folder(MakeTempFolder("hub-slot"))
    {
        prefs = std::make_unique<engine::Prefs>(folder / "prefs.db");
        // An override is created after the object it refers to, and both before the runtime, whose
        // components may ask for them.
        prefsOverride = std::make_unique<engine::PrefsOverride>(*prefs);
        clockOverride = std::make_unique<engine::ClockOverride>(clock);
        log = std::make_unique<engine::LogCapture>(std::getenv("HUB_TEST_LOG") != nullptr);
        runtime = std::make_unique<engine::Runtime>(std::move(contentRoot));
        RegisterSlotToolkitComponents(runtime->types);
    }
    ~ToolkitFixture() override
    {
        // The runtime goes first, while the preferences and the clock still stand behind their
        // overrides for components that use them as they are destroyed.
        runtime.reset();
        log.reset();
        clockOverride.reset();
        prefsOverride.reset();
        prefs.reset();
        // With an error code remove_all reports a failed deletion without throwing a filesystem
        // error out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    engine::World& World() { return runtime->world; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            runtime->world.Step(FRAME);
        }
    }
    void Advance(float seconds) { runtime->world.Advance(seconds, FRAME); }
    // Moves the wall clock and runs one frame.
    void Wait(std::chrono::milliseconds wall)
    {
        // The clock moves first, so the frame already sees the new time. Wait(1500ms) is a single
        // step of 1.5 s, not many small ones.
        clock.Advance(wall);
        runtime->world.Step(static_cast<float>(wall.count()) / 1000.0f);
    }

    // Declared first because the constructor body builds the preference path from it.
    std::filesystem::path folder;
    engine::ManualClock clock{engine::Clock::FromUnixSeconds(1798588800)}; // 2026-12-30 00:00 UTC
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::PrefsOverride> prefsOverride;
    std::unique_ptr<engine::ClockOverride> clockOverride;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace Vexo::testing
