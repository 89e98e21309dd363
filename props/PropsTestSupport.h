/*
 * Builds an engine runtime over a new temporary content folder for one test and deletes the folder
 * afterwards. The constructor registers the props types, so scenes given as JSON text can name
 * them, and assets are written as files under the same root the runtime was given.
 */
#pragma once
// A runtime with the props registered over a content folder of its own, scenes from text and
// assets written as files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"
#include "props/PropsComponents.h"

namespace props::test {

// The process id keeps test processes apart and the counter keeps fixtures of one process apart.
inline std::filesystem::path FreshContent() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() / ("props-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(dir / "assets");
    return dir;
}

class PropsFixture {
public:
    PropsFixture() : root(FreshContent()), runtime(root) {
        engine::Screen::Reset();
        RegisterPropsComponents(runtime.types);
    }
    ~PropsFixture() {
        engine::Screen::Reset();
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(root, ec);
    }

    bool Load(const std::string& objects) {
        return runtime.scenes.LoadSceneFromText("Fixture", R"({"objects": [)" + objects + "]}");
    }
    // assets/<name>.json
    void WriteAsset(const std::string& name, const std::string& json) {
        const auto file = root / "assets" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void AddTemplate(const std::string& name, const std::string& objectJson) { WriteAsset(name, R"({"template": )" + objectJson + "}"); }
    // Dereferences the result, so the path must exist; to test for absence, ask
    // runtime.world.Find.
    engine::GameObject& Find(const std::string& path) { return *runtime.world.Find(path); }

    // Must stay declared before runtime, which is constructed from it.
    std::filesystem::path root;
    engine::Runtime runtime;
};

} // namespace props::test
