/*
 * Tests the named-input table through real frames of a Runtime: the default buttons, the answers
 * for unknown names, and entries that a scene brings and takes away again. Key events are fed
 * first and the world stepped after, because a press reads as down only in the frame that follows
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

// Input state is global, so it is reset on both sides of a test to keep held keys and table
// entries from reaching the next one.
class InputTest : public ::testing::Test {
protected:
    InputTest() : runtime(std::filesystem::temp_directory_path()) { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
    void Frame() { runtime.world.Step(1.0f / 60); }
    Runtime runtime;
};

TEST_F(InputTest, DefaultButtonsReadEachOfTheirKeysAndUnknownNamesSayWhy) {
    struct Case {
        const char* button;
        KeyCode key;
    };
    for (const Case& c : {Case{"Fire1", KeyCode::Mouse0}, Case{"Fire1", KeyCode::LeftControl},
                          Case{"Fire2", KeyCode::Mouse1}, Case{"Jump", KeyCode::Space}}) {
        Input::SetKey(c.key, true);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.button)) << c.button;
        EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
        // The key is still held, but the press belongs to the frame before.
        Frame();
        EXPECT_FALSE(Input::GetButtonDown(c.button)) << c.button;
        Input::SetKey(c.key, false);
        Frame();
        EXPECT_TRUE(Input::GetButtonUp(c.button)) << c.button;
        EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
    }
    EXPECT_EQ(Input::CheckNamedInput("Fire1"), "");
    EXPECT_EQ(Input::CheckNamedInput("Reload"), "Input Button Reload is not setup.");
    EXPECT_FALSE(Input::GetButton("Reload"));
    EXPECT_EQ(Input::GetAxisRaw("Reload"), 0.0f);
}

TEST_F(InputTest, ASceneAddsItsOwnAxesUntilItGoesAndAReplacedDefaultComesBack) {
    LogCapture log;
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Game", R"({"objects": [{"name": "Input", "components": [{"type": "InputAxes", "axes": [
        {"name": "Reload", "positive": ["R"]},
        {"name": "Jump", "positive": ["J"]},
        {"name": "Lean", "positive": ["E"], "negative": ["Q"], "smoothed": true},
        {"name": "Broken", "positive": ["NoSuchKey"]}]}]}]})"));
    // Checked before any frame is stepped: loading the scene is enough to wake the component.
    EXPECT_TRUE(log.Contains("input 'Broken': no key 'NoSuchKey'"));
    EXPECT_EQ(Input::CheckNamedInput("Broken"), "Input Button Broken is not setup.");

    Input::SetKey(KeyCode::R, true);
    Input::SetKey(KeyCode::Q, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Reload"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Reload"));
    EXPECT_EQ(Input::GetAxisRaw("Lean"), -1.0f);
    // One frame of 1/60 s at 3 units a second moves the axis from 0 to -0.05, while the raw value
    // is already at -1.
    EXPECT_NEAR(Input::GetAxis("Lean"), -3.0f / 60, 1e-5f) << "smoothed towards the keys";
    Input::SetKey(KeyCode::Space, true);
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump")) << "the scene's Jump replaced the default";

    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Next", R"({"objects": []})"));
    Frame();
    EXPECT_EQ(Input::CheckNamedInput("Reload"), "Input Button Reload is not setup.");
    // Space has been held since before the scene change, so the restored default reads as held
    // without a new press.
    EXPECT_TRUE(Input::GetButton("Jump")) << "the default Jump is back";
}

} // namespace
} // namespace engine
