// The sign-in, registration, hub and solitaire screens fit whole in a landscape and in a portrait
// screen: every text's rect lies inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HubRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

#ifndef HUB_SOURCE_DIR
#define HUB_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// An object by path from a root, inactive ones too.
engine::GameObject* FindAny(engine::World& world, const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t at = 1; at <= path.size();) {
        const std::size_t next = std::min(path.find('/', at), path.size());
        parts.push_back(path.substr(at, next - at));
        at = next + 1;
    }
    for (engine::Transform* root : world.roots()) {
        engine::Transform* t = root->gameObject().name == parts[0] ? root : nullptr;
        for (std::size_t i = 1; t && i < parts.size(); ++i) {
            engine::Transform* child = nullptr;
            for (std::size_t c = 0; c < t->childCount(); ++c)
                if (t->GetChild(c).gameObject().name == parts[i]) child = &t->GetChild(c);
            t = child;
        }
        if (t) return &t->gameObject();
    }
    return nullptr;
}

struct Screenful {
    const char* scene;
    const char* panel; // shown before the check ("" for none)
};

TEST(HubLayout, EveryTextLiesInsideLandscapeAndPortraitScreens) {
    const fs::path folder = fs::temp_directory_path() / ("hub-layout-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const Screenful screens[] = {
        {"StartPanel", ""}, {"Login", ""}, {"Login", "/Canvas/RegisterPanel"}, {"Login", "/Canvas/RecoverPanel"},
        {"Hub", ""},        {"Hub", "/Canvas/ExchangePanel"}, {"Solitaire", ""},
    };
    const int sizes[][2] = {{1280, 720}, {720, 1280}};
    for (const auto& size : sizes) {
        for (const Screenful& s : screens) {
            SCOPED_TRACE(std::string(s.scene) + " " + s.panel + " at " + std::to_string(size[0]) + "x" +
                         std::to_string(size[1]));
            engine::LogCapture quiet;
            engine::Prefs prefs(folder / "prefs.db");
            engine::PrefsOverride prefsOverride(prefs);
            prefs.SetInt("StartPanel", 1); // the sign-in scene stays itself
            engine::Screen::SetResolution(size[0], size[1]);
            engine::Runtime runtime(HUB_SOURCE_DIR);
            RegisterHubComponents(runtime.types);
            ASSERT_TRUE(runtime.scenes.LoadSceneNow(s.scene));
            for (int i = 0; i < 5; ++i) runtime.world.Step(1.0f / 60.0f);
            if (*s.panel) {
                engine::GameObject* panel = FindAny(runtime.world, s.panel);
                ASSERT_NE(panel, nullptr);
                panel->SetActive(true);
            }
            // A window too small to turn keeps its shape even where the scene asks to turn.
            engine::Screen::SetResolution(size[0], size[1]);
            const float width = static_cast<float>(engine::Screen::width());
            const float height = static_cast<float>(engine::Screen::height());
            runtime.layout.Update();
            int texts = 0;
            for (const auto& node : runtime.layout.Nodes()) {
                auto* text = dynamic_cast<engine::Text*>(node.graphic);
                if (!text || !node.object->activeInHierarchy()) continue;
                ++texts;
                const auto& b = node.bounds;
                EXPECT_TRUE(b.xMin() >= -0.5f && b.yMin() >= -0.5f && b.xMax() <= width + 0.5f &&
                            b.yMax() <= height + 0.5f)
                    << "text '" << text->text << "' at " << node.object->name << ": [" << b.xMin() << ", "
                    << b.yMin() << " .. " << b.xMax() << ", " << b.yMax() << "] outside " << width << "x" << height;
            }
            EXPECT_GT(texts, 0);
        }
    }
    engine::Screen::Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
