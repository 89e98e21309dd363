// The sign-in, registration, hub, solitaire and economy screens fit whole in a landscape and in a portrait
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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

#ifndef HUB_SOURCE_DIR
// Without a path from the build, scenes are looked up from the working directory.
#define HUB_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// An object by path from a root, inactive ones too.
engine::GameObject* FindAny(engine::World& world, const std::string& path) {
    // The path is split from index 1, past the leading slash: "/Canvas/Home" gives "Canvas" and
    // "Home". When no slash is left, min turns npos into the path's length, so the last part runs
    // to the end and the loop stops.
    std::vector<std::string> parts;
    for (std::size_t at = 1; at <= path.size();) {
        const std::size_t next = std::min(path.find('/', at), path.size());
        parts.push_back(path.substr(at, next - at));
        at = next + 1;
    }
    for (engine::Transform* root : world.roots()) {
        // Several roots may share a name: when the rest of the path fails under one, t becomes
        // null and the next root is tried.
        engine::Transform* t = root->gameObject().name == parts[0] ? root : nullptr;
        for (std::size_t i = 1; t && i < parts.size(); ++i) {
            engine::Transform* child = nullptr;
            // The loop does not stop at a match, so among children of the same name the last one
            // is taken.
            for (std::size_t c = 0; c < t->childCount(); ++c)
                if (t->GetChild(c).gameObject().name == parts[i]) child = &t->GetChild(c);
            t = child;
        }
        if (t) return &t->gameObject();
    }
    return nullptr;
}

// One screen to check: a scene, and optionally a panel in it that is opened by path. The same
// scene can appear several times with different panels.
struct Screenful {
    const char* scene;
    const char* panel; // shown before the check ("" for none)
};

TEST(HubLayout, EveryTextLiesInsideLandscapeAndPortraitScreens) {
    // The process id keeps test processes that run at the same time out of each other's
    // preferences.
    const fs::path folder = fs::temp_directory_path() / ("hub-layout-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const Screenful screens[] = {
        {"StartPanel", ""}, {"Login", ""}, {"Login", "/Canvas/RegisterPanel"}, {"Login", "/Canvas/RecoverPanel"},
        {"Hub", ""},        {"Hub", "/Canvas/ExchangePanel"}, {"Solitaire", ""},
        {"Mining", ""},     {"Watch", ""}, {"WarZone", ""}, {"SmartBand", ""}, {"Match3Map", ""},
        {"LevelScene", ""}, {"HorseRace", ""}, {"HorseRace", "/Canvas/SelectHorsePanel"},
    };
    // Width and height in pixels: the same two numbers, once lying and once upright.
    const int sizes[][2] = {{1280, 720}, {720, 1280}};
    for (const auto& size : sizes) {
        for (const Screenful& s : screens) {
            SCOPED_TRACE(std::string(s.scene) + " " + s.panel + " at " + std::to_string(size[0]) + "x" +
                         std::to_string(size[1]));
            engine::LogCapture quiet;
            // Preferences go to a file in the temporary folder, so the test neither reads nor
            // changes the user's own.
            engine::Prefs prefs(folder / "prefs.db");
            engine::PrefsOverride prefsOverride(prefs);
            prefs.SetInt("StartPanel", 1); // the sign-in scene stays itself
            // The size is set before the scene loads, so that components see the right shape when
            // they start.
            engine::Screen::SetResolution(size[0], size[1]);
            engine::Runtime runtime(HUB_SOURCE_DIR);
            RegisterHubComponents(runtime.types);
            ASSERT_TRUE(runtime.scenes.LoadSceneNow(s.scene));
            // A few frames let the components start and place their objects before anything is
            // measured.
            for (int i = 0; i < 5; ++i) runtime.world.Step(1.0f / 60.0f);
            // Tests the first character: an empty string means that the scene is checked as it
            // loads.
            if (*s.panel) {
                engine::GameObject* panel = FindAny(runtime.world, s.panel);
                ASSERT_NE(panel, nullptr);
                panel->SetActive(true);
            }
            // A window too small to turn keeps its shape even where the scene asks to turn.
            engine::Screen::SetResolution(size[0], size[1]);
            runtime.world.Step(1.0f / 60.0f); // pieces placed for the screen's shape follow it
            const float width = static_cast<float>(engine::Screen::width());
            const float height = static_cast<float>(engine::Screen::height());
            // The layout is recomputed after the last change of size and of active objects; the
            // bounds read below come from this pass.
            runtime.layout.Update();
            int texts = 0;
            for (const auto& node : runtime.layout.Nodes()) {
                auto* text = dynamic_cast<engine::Text*>(node.graphic);
                // Hidden texts are skipped, since closed panels are not on the screen.
                if (!text || !node.object->activeInHierarchy()) continue;
                ++texts;
                const auto& b = node.bounds;
                // Half a pixel of slack absorbs rounding. At a width of 1280 a right edge at
                // 1280.4 passes and one at 1280.6 fails.
                EXPECT_TRUE(b.xMin() >= -0.5f && b.yMin() >= -0.5f && b.xMax() <= width + 0.5f &&
                            b.yMax() <= height + 0.5f)
                    << "text '" << text->text << "' at " << node.object->name << ": [" << b.xMin() << ", "
                    << b.yMin() << " .. " << b.xMax() << ", " << b.yMax() << "] outside " << width << "x" << height;
            }
            // A scene that shows no text at all would otherwise pass without a single check.
            EXPECT_GT(texts, 0);
        }
    }
    // The resolution is global, so it is put back for the tests that follow.
    engine::Screen::Reset();
    // With an error code, remove_all reports a failed cleanup there instead of throwing, and the
    // test result stands.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The leaderboard opens over the lower part of the hub as soon as its replies are in: every
// button of the hub still takes a click at its centre, in both screen shapes, and a panel
// opened over the hub covers the leaderboard as well.
TEST(HubLayout, EveryHubButtonTakesAClickWithTheLeaderboardOpen) {
    const fs::path folder = fs::temp_directory_path() / ("hub-buttons-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const int sizes[][2] = {{1280, 720}, {720, 1280}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        engine::LogCapture quiet;
        engine::Prefs prefs(folder / "prefs.db");
        engine::PrefsOverride prefsOverride(prefs);
        engine::Screen::SetResolution(size[0], size[1]);
        engine::Runtime runtime(HUB_SOURCE_DIR);
        RegisterHubComponents(runtime.types);
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("Hub"));
        for (int i = 0; i < 5; ++i) runtime.world.Step(1.0f / 60.0f);
        // Set again because loading the scene may have turned the screen; the step after it lets
        // the objects follow.
        engine::Screen::SetResolution(size[0], size[1]);
        runtime.world.Step(1.0f / 60.0f);
        // The search covers inactive objects, which is what makes a closed panel reachable here.
        engine::GameObject* board = FindAny(runtime.world, "/Canvas/LeaderBoardPanel");
        engine::GameObject* home = FindAny(runtime.world, "/Canvas/Home");
        ASSERT_NE(board, nullptr);
        ASSERT_NE(home, nullptr);
        // The test opens the board itself instead of waiting for leaderboard replies.
        board->SetActive(true);
        runtime.layout.Update();
        int buttons = 0;
        for (std::size_t i = 0; i < home->childCount(); ++i) {
            engine::GameObject& child = home->GetChild(i);
            // Only visible direct children with a Button count; decorations and hidden buttons are
            // passed over.
            if (!child.activeInHierarchy() || !child.GetComponent<engine::Button>()) continue;
            ++buttons;
            const auto* node = runtime.layout.Find(child);
            ASSERT_NE(node, nullptr) << child.name;
            // The hit may be a label or picture inside the button, so the loop climbs the parents
            // until it meets the button. If it runs out of parents, hit is null and something else
            // lies on top.
            const engine::GameObject* hit = runtime.events.HitTest(node->bounds.center());
            while (hit && hit != &child) hit = hit->parent();
            EXPECT_EQ(hit, &child) << child.name << " is covered at its centre";
        }
        // Guards against a loop that passes because it found hardly any buttons.
        EXPECT_GT(buttons, 10);
        // A panel opened over the hub lies over the leaderboard too: its close button is hidden.
        engine::GameObject* close = FindAny(runtime.world, "/Canvas/LeaderBoardPanel/CloseButton");
        ASSERT_NE(close, nullptr);
        // Taken while the leaderboard is open and laid out; the same point is then probed under
        // each panel.
        const engine::Vector2 closeAt = runtime.layout.Find(*close)->bounds.center();
        for (const char* name : {"ExchangePanel", "WarningPanel", "JackpotWelcomePanel", "HorseRaceWelcomePanel",
                                 "AvatarPanel", "GuestNotice"}) {
            engine::GameObject* panel = FindAny(runtime.world, std::string("/Canvas/") + name);
            ASSERT_NE(panel, nullptr) << name;
            panel->SetActive(true);
            runtime.layout.Update();
            // Here the climb ends at the panel: any part of it may take the click, as long as the
            // leaderboard does not.
            const engine::GameObject* hit = runtime.events.HitTest(closeAt);
            while (hit && hit != panel) hit = hit->parent();
            EXPECT_EQ(hit, panel) << name << " leaves the leaderboard's close button uncovered";
            // Closed again so that the next panel has to cover the point by itself.
            panel->SetActive(false);
        }
    }
    engine::Screen::Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The banner at the top of the solitaire screen covers none of the game: no text of the top bar
// and nothing of the board lies under it, upright or turned.
TEST(HubLayout, SolitaireLeavesTheTopBannerItsRoom) {
    // A separate folder name per test keeps their preference files apart within one process too.
    const fs::path folder = fs::temp_directory_path() / ("hub-banner-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const int sizes[][2] = {{1280, 720}, {720, 1280}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        engine::LogCapture quiet;
        engine::Prefs prefs(folder / "prefs.db");
        engine::PrefsOverride prefsOverride(prefs);
        engine::Screen::SetResolution(size[0], size[1]);
        engine::Runtime runtime(HUB_SOURCE_DIR);
        RegisterHubComponents(runtime.types);
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("Solitaire"));
        engine::Screen::SetResolution(size[0], size[1]);
        // 240 steps of 1/60 s are four seconds, which gives the banner time to load and the board
        // time to be laid out.
        for (int i = 0; i < 240; ++i) runtime.world.Step(1.0f / 60.0f);
        runtime.layout.Update();
        // The banner is a root object of its own, outside the game's canvas, so it is found by its
        // own path.
        engine::GameObject* banner = FindAny(runtime.world, "/AdBanner/Panel");
        ASSERT_NE(banner, nullptr) << "the banner loaded";
        const auto* bannerNode = runtime.layout.Find(*banner);
        ASSERT_NE(bannerNode, nullptr);
        // The banner's rectangle is taken from the same layout pass as the nodes compared with it.
        const auto& ad = bannerNode->bounds;
        int checked = 0;
        for (const char* under : {"/GameCanvas/TopBar", "/GameCanvas/Board"}) {
            engine::GameObject* root = FindAny(runtime.world, under);
            ASSERT_NE(root, nullptr) << under;
            for (const auto& node : runtime.layout.Nodes()) {
                // The root itself is left out because its rectangle is the whole area; only what
                // lies inside it matters.
                if (!node.graphic || !node.object->activeInHierarchy() || node.object == root) continue;
                // Pictures in the top bar may reach under the banner, so only its other graphics
                // are checked. On the board, pictures count as well.
                if (dynamic_cast<engine::Image*>(node.graphic) && std::string(under) == "/GameCanvas/TopBar") continue;
                bool inside = false;
                // Walks up from the node to see whether it belongs to the area under test; nodes
                // elsewhere are ignored.
                for (const engine::GameObject* o = node.object; o && !inside; o = o->parent()) inside = o == root;
                if (!inside) continue;
                ++checked;
                const auto& b = node.bounds;
                // Two rectangles overlap when they cross on both axes, here by more than half a
                // pixel. With a banner starting at y 670, a node ending at 670.4 only touches it,
                // as 670.4 is not above 670.5.
                const bool overlaps = b.xMin() < ad.xMax() - 0.5f && b.xMax() > ad.xMin() + 0.5f &&
                                      b.yMin() < ad.yMax() - 0.5f && b.yMax() > ad.yMin() + 0.5f;
                EXPECT_FALSE(overlaps) << node.object->name << " under " << under << " lies under the banner";
            }
        }
        // The count runs over both areas and proves that a dealt board was really compared.
        EXPECT_GT(checked, 52);
    }
    engine::Screen::Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The upright screens are laid out for a landscape screen too, large enough to read: no text
// under 14 pixels at 1280x720.
TEST(HubLayout, UprightScreensStayReadableInALandscapeScreen) {
    const fs::path folder = fs::temp_directory_path() / ("hub-readable-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The hub is checked only with a panel open, the sign-in scene both plain and with its panels.
    const Screenful screens[] = {{"StartPanel", ""},
                                 {"Login", ""},
                                 {"Login", "/Canvas/RegisterPanel"},
                                 {"Login", "/Canvas/RecoverPanel"},
                                 {"Hub", "/Canvas/LeaderBoardPanel"},
                                 {"Hub", "/Canvas/ExchangePanel"},
                                 {"Hub", "/Canvas/AvatarPanel"}};
    for (const Screenful& s : screens) {
        SCOPED_TRACE(std::string(s.scene) + " " + s.panel);
        engine::LogCapture quiet;
        engine::Prefs prefs(folder / "prefs.db");
        engine::PrefsOverride prefsOverride(prefs);
        // With 0 stored here the sign-in scene would move on to the start panel, and the wrong
        // texts would be measured.
        prefs.SetInt("StartPanel", 1);
        engine::Screen::SetResolution(1280, 720);
        engine::Runtime runtime(HUB_SOURCE_DIR);
        RegisterHubComponents(runtime.types);
        ASSERT_TRUE(runtime.scenes.LoadSceneNow(s.scene));
        for (int i = 0; i < 5; ++i) runtime.world.Step(1.0f / 60.0f);
        if (*s.panel) FindAny(runtime.world, s.panel)->SetActive(true);
        // Forces landscape again in case the loaded scene asked for an upright screen.
        engine::Screen::SetResolution(1280, 720);
        runtime.world.Step(1.0f / 60.0f);
        runtime.layout.Update();
        int texts = 0;
        for (const auto& node : runtime.layout.Nodes()) {
            auto* text = dynamic_cast<engine::Text*>(node.graphic);
            if (!text || !node.object->activeInHierarchy()) continue;
            // The canvas supplies the factor from layout units to pixels, so a text without one
            // cannot be measured.
            const auto* canvas = node.object->GetComponentInParent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            ++texts;
            // Multiplies the canvas scale by the vertical scale of every object from the text up
            // to, but not including, the canvas. A font of 32 under a canvas scale of 0.5 and a
            // parent scaled to 0.9 gives 32 * 0.5 * 0.9 = 14.4 pixels.
            float scale = canvas->EffectiveScale();
            for (const engine::Transform* t = &node.object->transform(); t && t != &canvas->transform(); t = t->parent())
                scale *= t->localScale.y;
            // The limit itself passes: a font of 28 at a scale of 0.5 is exactly 14.
            EXPECT_GE(static_cast<float>(text->fontSize) * scale, 14.0f)
                << "'" << text->text << "' at " << node.object->name;
        }
        EXPECT_GT(texts, 0);
    }
    engine::Screen::Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
