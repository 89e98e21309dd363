/*
 * Exercises scene loading end to end on real files: a fixture writes a small catalogue and its
 * scene files to a temporary folder, builds a Runtime on it, and the tests switch scenes by name,
 * by index and asynchronously. LoadSceneNow takes effect inside the call, whereas LoadScene and
 * LoadSceneAsync leave the old scene in place until runtime.world.Step runs, so those tests step
 * the world before they check the outcome. The last test hands faulty catalogues straight to the
 * parser.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A content folder with a catalogue of two groups and one small scene per name.
class SceneManagerTest : public ::testing::Test {
protected:
    // The process id and a counter make the folder name unique, so parallel test processes and
    // successive fixtures do not share files. Hub is in all three groups, at indexes 1, 0 and 1,
    // so what an index means depends on the group. Login has a file name of its own to exercise
    // the file map.
    static fs::path MakeContent() {
        static std::atomic<int> n{0};
        fs::path root = fs::temp_directory_path() / ("hub-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "catalogue.json") << R"({
          "hub": "Hub",
          "groups": [
            {"name": "hub", "scenes": ["Login", "Hub"]},
            {"name": "solitaire", "scenes": ["Hub", "SolitaireMenu", "Solitaire"]},
            {"name": "blocks", "scenes": ["BlocksMenu", "Hub"]}
          ],
          "files": {"Login": "scenes/login-screen.json"}
        })";
        for (const char* name : {"Hub", "SolitaireMenu", "Solitaire", "BlocksMenu"})
            std::ofstream(root / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": [{"name": ")" << name << R"(Root"}]})";
        std::ofstream(root / "scenes" / "login-screen.json") << R"({"objects": [{"name": "LoginRoot"}]})";
        return root;
    }

    SceneManagerTest() : root(MakeContent()), runtime(root) {}
    // The error_code overload keeps a file system error during clean-up from being thrown out of
    // the destructor.
    ~SceneManagerTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (Transform* t : runtime.world.roots()) names.push_back(t->gameObject().name);
        return names;
    }

    // Members are built in this order: the content must be on disk before Runtime gets the path,
    // and scenes refers into runtime.
    fs::path root;
    Runtime runtime;
    SceneManager& scenes = runtime.scenes;
};

// Index 1 leads from Login to Hub but from Solitaire to SolitaireMenu, because the loaded scene
// decides which group the number counts in.
TEST_F(SceneManagerTest, BuildIndexesResolveWithinTheCurrentGroup) {
    struct Case {
        const char* from;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {"Login", 1, "Hub"},           {"Hub", 0, "Login"},
        {"SolitaireMenu", 0, "Hub"},   {"SolitaireMenu", 2, "Solitaire"},
        {"Solitaire", 1, "SolitaireMenu"}, {"BlocksMenu", 1, "Hub"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(scenes.LoadSceneNow(c.from));
        ASSERT_TRUE(scenes.LoadScene(c.index)) << c.from << " " << c.index;
        runtime.world.Step(0.01f);
        EXPECT_EQ(scenes.ActiveSceneName(), c.expected) << c.from << " index " << c.index;
    }
    ASSERT_TRUE(scenes.LoadSceneNow("Solitaire"));
    EXPECT_EQ(scenes.ActiveSceneGroup(), "solitaire");
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 2);
    ASSERT_TRUE(scenes.LoadSceneNow("Login")); // through the catalogue's file map
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"LoginRoot"}));
}

TEST_F(SceneManagerTest, UnknownNameOrIndexLogsAndChangesNothing) {
    ASSERT_TRUE(scenes.LoadSceneNow("SolitaireMenu"));
    // A completed load would set this back to 1, so 0.5 surviving the step shows that no refused
    // request was left pending.
    runtime.world.time.timeScale = 0.5f;
    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Casino"));
    EXPECT_FALSE(scenes.LoadScene(7));
    EXPECT_EQ(scenes.LoadSceneAsync("Casino"), nullptr);
    runtime.world.Step(0.01f);
    EXPECT_TRUE(log.Contains("scene 'Casino' is not in the scene catalogue"));
    EXPECT_TRUE(log.Contains("scene index 7 is not in the scene catalogue (group 'solitaire')"));
    EXPECT_EQ(scenes.ActiveSceneName(), "SolitaireMenu");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"SolitaireMenuRoot"}));
    EXPECT_EQ(runtime.world.time.timeScale, 0.5f);
}

TEST_F(SceneManagerTest, SyncLoadHappensAtTheEndOfTheFrameAndResetsTimeScale) {
    ASSERT_TRUE(scenes.LoadSceneNow("Hub"));
    // With game time stopped the load must still go through, and the new scene must start at
    // normal speed.
    runtime.world.time.timeScale = 0;
    ASSERT_TRUE(scenes.LoadScene("Solitaire"));
    EXPECT_EQ(scenes.ActiveSceneName(), "Hub") << "not before the frame's activation point";
    runtime.world.Step(0.01f);
    EXPECT_EQ(scenes.ActiveSceneName(), "Solitaire");
    EXPECT_EQ(runtime.world.time.timeScale, 1.0f);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"SolitaireRoot"}));
}

TEST_F(SceneManagerTest, AsyncProgressStopsAtNineTenthsUntilActivationIsAllowed) {
    ASSERT_TRUE(scenes.LoadSceneNow("Hub"));
    auto op = scenes.LoadSceneAsync("Solitaire");
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the operation has no chance to activate the scene first.
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    EXPECT_EQ(op->progress(), 0.0f);
    // More than one step, to show that progress holds at 0.9 while activation is forbidden.
    for (int i = 0; i < 5; ++i) runtime.world.Step(0.01f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes.ActiveSceneName(), "Hub");
    op->allowSceneActivation = true;
    runtime.world.Step(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.ActiveSceneName(), "Solitaire");
}

TEST_F(SceneManagerTest, MarkedObjectsSurviveLoadsAndOthersGo) {
    ASSERT_TRUE(scenes.LoadSceneNow("Hub"));
    GameObject& keeper = runtime.world.CreateObject("Keeper");
    runtime.world.CreateObject("Child", &keeper);
    GameObject& temp = runtime.world.CreateObject("Temp");
    // The Ref turns false once Temp is destroyed. The plain reference keeper can be used after the
    // loads only because its object is marked to survive them.
    Ref<GameObject> tempRef(&temp);
    scenes.DontDestroyOnLoad(keeper);
    ASSERT_TRUE(scenes.LoadSceneNow("Solitaire"));
    ASSERT_TRUE(scenes.LoadSceneNow("SolitaireMenu"));
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Keeper", "SolitaireMenuRoot"}));
    EXPECT_EQ(keeper.childCount(), 1u);
    EXPECT_FALSE(tempRef);
    // Keeper is a root of the world but does not count as a root of the active scene, hence one
    // here and two names above.
    EXPECT_EQ(scenes.ActiveSceneRoots().size(), 1u);
}

TEST_F(SceneManagerTest, AMalformedSceneFileIsReportedWithItsLineAndChangesNothing) {
    ASSERT_TRUE(scenes.LoadSceneNow("Hub"));
    std::ofstream(root / "scenes" / "Solitaire.json") << "{\"objects\": [\n  {\"name\": \"A\"\n]}";
    LogCapture log;
    EXPECT_FALSE(scenes.LoadSceneNow("Solitaire"));
    auto op = scenes.LoadSceneAsync("Solitaire");
    runtime.world.Step(0.01f);
    runtime.world.Step(0.01f);
    EXPECT_TRUE(op->isDone()) << "a failed load still finishes its operation";
    // One report from the immediate load and one from the asynchronous load.
    EXPECT_EQ(log.Count("Solitaire.json:3:1: malformed JSON"), 2u);
    EXPECT_EQ(scenes.ActiveSceneName(), "Hub");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"HubRoot"}));
}

TEST_F(SceneManagerTest, ASceneWithANumberPastTheDoubleRangeLoadsNothing) {
    ASSERT_TRUE(scenes.LoadSceneNow("Hub"));
    // 1e400 is well-formed JSON, but the largest double is about 1.8e308.
    std::ofstream(root / "scenes" / "Solitaire.json")
        << R"({"objects": [{"name": "A", "rect": {"size": [1e400, 1920]}}]})";
    LogCapture log;
    EXPECT_FALSE(scenes.LoadSceneNow("Solitaire"));
    EXPECT_EQ(log.Count("Solitaire.json:1:"), 1u);
    EXPECT_EQ(scenes.ActiveSceneName(), "Hub");
}

// Each text is valid JSON, so ParseDocument succeeds and the error must come from the catalogue's
// own checks: no object at the top, groups not a list, scenes missing, a scene that is not a
// string, and a hub that no group contains.
TEST(SceneCatalogueTest, BadCataloguesAreErrorsNamingTheFile) {
    const char* bad[] = {
        R"([])",
        R"({"groups": 3})",
        R"({"groups": [{"name": "a"}]})",
        R"({"groups": [{"name": "a", "scenes": [1]}]})",
        R"({"hub": "Hub", "groups": [{"name": "a", "scenes": ["A"]}]})",
    };
    for (const char* text : bad) {
        auto doc = ParseDocument(text, "catalogue.json");
        ASSERT_TRUE(doc.Ok());
        auto c = SceneCatalogue::Parse(*doc, "scenes/catalogue.json");
        ASSERT_FALSE(c.Ok()) << text;
        // Finding the prefix at position 0 means the message starts with the file name given to
        // Parse, not the one given to ParseDocument.
        EXPECT_EQ(c.Error().rfind("scenes/catalogue.json: ", 0), 0u) << c.Error();
    }
}

} // namespace
} // namespace engine
