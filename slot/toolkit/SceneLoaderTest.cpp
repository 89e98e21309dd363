/*
 * Runs the scene loader inside a toolkit runtime built on a temporary content folder holding two
 * small scenes. The folder is made first, the fixture then loads First, and each test asks the
 * loader for a scene and advances the clock far enough for the routine to finish. One test follows
 * a load from the first bar step to activation, the other asks for an index that is not in the
 * catalogue.
 */
#include "slot/toolkit/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/SceneManager.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo {
namespace {

// Two scenes of a slot group in a content folder of their own, each with a loader and a
// window controller.
std::filesystem::path MakeContent()
{
    const std::filesystem::path root = testing::MakeTempFolder("hub-slot-content");
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "assets/slot/windows");
    std::filesystem::copy_file(std::filesystem::path(HUB_SOURCE_DIR) / "assets/slot/windows/LoadingWindow.json",
                               root / "assets/slot/windows/LoadingWindow.json");
    // The order of the list gives the build indices: First is 0 and Second is 1. The stream is a
    // temporary, so the file is closed and on disk by the end of the statement.
    std::ofstream(root / "scenes/catalogue.json")
        << R"({"hub": "First", "groups": [{"name": "slot", "scenes": ["First", "Second"]}]})";
    const char* scene = R"({"objects": [{"name": "Canvas", "rect": {"size": [800, 600]},
        "components": [{"type": "Canvas"}, {"type": "SlotGuiController"},
                       {"type": "SceneLoader", "LoadGroupPrefab": "slot/windows/LoadingWindow"}]}]})";
    std::ofstream(root / "scenes/First.json") << scene;
    std::ofstream(root / "scenes/Second.json") << scene;
    return root;
}

// Holds the content folder so it exists before the fixture's runtime is built from it.
struct ContentFolder {
    std::filesystem::path content = MakeContent();
};

// ContentFolder is the first base, so it is constructed before ToolkitFixture receives the path.
class SceneLoaderTest : private ContentFolder, public testing::ToolkitFixture {
protected:
    SceneLoaderTest() : ToolkitFixture(content)
    {
        EXPECT_TRUE(runtime->scenes.LoadSceneNow("First"));
        Frames(1);
    }
    ~SceneLoaderTest() override
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(content, ignored);
    }
};

TEST_F(SceneLoaderTest, StepsTheBarThenWaitsASecondAndActivates)
{
    std::vector<float> steps;
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    // Stays at -1 if no scene activates, which fails the lower bound below.
    float activatedAt = -1;
    runtime->scenes.sceneLoaded.AddListener([&](std::string) { activatedAt = World().time.time; });
    const float start = World().time.time;
    loader->LoadScene(1, [&](float p) { steps.push_back(p); }, nullptr);
    ASSERT_NE(loader->LoadGroup(), nullptr) << "the loading window opens";
    Advance(4.0f);
    EXPECT_EQ(SceneLoader::GetCurrentSceneName(), "Second");
    ASSERT_EQ(steps.size(), 25u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i], 0.04f * static_cast<float>(i + 1), 1e-4f);
    }
    EXPECT_GE(steps.back(), 0.99f);
    // 25 steps (at least a frame each at 35 frames a second) after the fade-in, then 1 s.
    EXPECT_GT(activatedAt - start, 1.2f);
    // 25 frames at 35 a second take about 0.71 s, and the wait brings that to 1.71 s, which leaves
    // the fade-in just under half a second.
    EXPECT_LT(activatedAt - start, 2.2f);
    EXPECT_TRUE(log->Contains("------------->SceneActivation -  Load time: "));
}

TEST_F(SceneLoaderTest, AnUnknownSceneKeepsTheCurrentOneAndClosesTheWindow)
{
    SceneLoader* loader = SceneLoader::Instance();
    bool completed = false;
    // The catalogue has only indices 0 and 1, so 7 is unknown.
    loader->LoadScene(7, [&] { completed = true; });
    // The Ref turns false once the window is destroyed, which a raw pointer could not show.
    engine::Ref<PopUpsController> window(loader->LoadGroup());
    Advance(2.0f);
    EXPECT_EQ(SceneLoader::GetCurrentSceneName(), "First");
    EXPECT_FALSE(completed);
    EXPECT_FALSE(window);
    EXPECT_TRUE(SlotGuiController::Instance()->HasNoPopUp());
}

} // namespace
} // namespace Vexo
