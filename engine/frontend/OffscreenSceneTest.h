#pragma once
// A scene runtime with a preference store of its own and an offscreen renderer, for picture
// tests of game scenes: derive with the test base you need and register the game's components.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine::test {

template <class Base>
class OffscreenSceneTest : public Base {
protected:
    explicit OffscreenSceneTest(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          prefs((std::filesystem::create_directories(folder), folder / "prefs.db")), useStore(prefs) {}
    ~OffscreenSceneTest() override {
        Screen::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    Prefs prefs;
    PrefsOverride useStore;
    LogCapture logs;
    Runtime runtime;
    OffscreenRenderer shot{runtime.resources.ContentRoot()};
};

} // namespace engine::test
