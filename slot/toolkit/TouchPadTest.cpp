/*
 * Sends touches at chosen screen points to a touch pad and checks which messages reach two
 * collider targets, then checks the slider, slide and prefab helpers of the same toolkit. The
 * fixture builds the pad and both targets anew for each test and records each message as a string
 * such as "down:A", so a whole gesture is compared as one ordered list. Touch calls deliver their
 * messages at once, so the gesture tests read that list without running a frame in between.
 */
#include "slot/toolkit/TouchPad.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo {
namespace {

class TouchPadTest : public testing::ToolkitFixture {
protected:
    TouchPadTest()
    {
        pad = &World().CreateObject("Pad").AddComponent<TouchPad>();
        a = &Target("A", {100, 100});
        b = &Target("B", {300, 100});
        Frames(1);
    }

    // Without a camera screen pixels are world units.
    TouchPadMessageTarget& Target(const std::string& name, engine::Vector2 at)
    {
        auto& obj = World().CreateObject(name);
        // The centres are 200 apart and the boxes 100 wide, so no point can hit both targets.
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.AddComponent<engine::BoxCollider2D>().size = {100, 100};
        auto& t = obj.AddComponent<TouchPadMessageTarget>();
        // The name is captured by value because the handlers run long after the reference
        // parameter is gone.
        auto record = [this, name](const char* what) {
            return [this, name, what](const TouchPadEventArgs&) { events.push_back(std::string(what) + ":" + name); };
        };
        t.PointerDownEvent = record("down");
        t.DragEnterEvent = record("enter");
        t.DragExitEvent = record("exit");
        t.DragEvent = record("drag");
        t.DragDropEvent = record("drop");
        t.PointerUpEvent = record("up");
        return t;
    }

    TouchPad* pad = nullptr;
    TouchPadMessageTarget* a = nullptr;
    TouchPadMessageTarget* b = nullptr;
    std::vector<std::string> events;
};

TEST_F(TouchPadTest, DownDragAcrossAIntoBAndUp)
{
    pad->TouchDown({100, 100});
    EXPECT_TRUE(pad->IsTouched());
    pad->TouchDrag({120, 100});
    // One drag call that changes target sends the exit first, then the enter, and no drag message
    // for the target just entered.
    pad->TouchDrag({300, 110});
    pad->TouchUp({300, 110});
    EXPECT_FALSE(pad->IsTouched());
    const std::vector<std::string> expected = {"down:A", "drag:A", "exit:A", "enter:B", "up:B", "drop:B"};
    EXPECT_EQ(events, expected);
}

TEST_F(TouchPadTest, ExitAndUpCountOnlyWhileTouchedAndForThePointerThatWentDown)
{
    pad->TouchExit({100, 100});
    pad->TouchUp({100, 100});
    EXPECT_TRUE(events.empty()) << "leaving the pad without a press sends nothing";
    pad->TouchDown({100, 100});
    // The press above used the default pointer, so a release by pointer 1 must leave the touch
    // running and send nothing.
    pad->TouchUp({100, 100}, 1);
    EXPECT_TRUE(pad->IsTouched()) << "another pointer's release";
    pad->TouchUp({100, 100});
    pad->TouchExit({100, 100});
    const std::vector<std::string> expected = {"down:A", "up:A", "drop:A"};
    EXPECT_EQ(events, expected);
    pad->SetTouchActivity(false);
    pad->TouchDown({100, 100});
    EXPECT_EQ(events.size(), 3u) << "an inactive pad takes no touch";
}

TEST_F(TouchPadTest, ASecondPadDestroysItself)
{
    auto& other = World().CreateObject("Pad2");
    other.AddComponent<TouchPad>();
    Frames(1);
    EXPECT_EQ(TouchPad::Instance(), pad);
}

TEST_F(TouchPadTest, SliderClampsAndReportsOnlyChanges)
{
    auto& slider = World().CreateObject("Slider").AddComponent<PSlider>();
    std::vector<float> changes;
    slider.OnValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider.SetFillAmount(1.3f);
    // 1.3 was already clamped to 1.0, so this call changes nothing and must not report again.
    slider.SetFillAmount(1.0f);
    EXPECT_EQ(changes, std::vector<float>{1.0f});
    slider.SetValueWithoutNotify(0.5f);
    // 0.5 - 2 is -1.5, which clamps to 0 and gives the second report; the silent set before it
    // gave none.
    slider.AddAmount(-2);
    EXPECT_FLOAT_EQ(slider.FillAmount(), 0.0f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(TouchPadTest, SlideWrapsAndAnimPrefabWithoutRelayCompletesAtOnce)
{
    auto& panel = World().CreateRectObject("Panel");
    auto* rt = static_cast<engine::RectTransform*>(&panel.transform());
    Slide slide(rt, 0, {{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    // Moving left from index 0 wraps to index 2, not 3, although the list has four positions.
    slide.MoveLeft();
    EXPECT_EQ(slide.Index(), 2);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 200);
    bool moved = false;
    slide.MoveLeft(0.2f, [&] { moved = true; });
    Advance(0.3f);
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 100);

    bool done = false;
    engine::GameObject* made = Creator::InstantiateAnimPrefab("slot/windows/MessageBox", nullptr, {}, 3, true, [&] { done = true; });
    // No frame runs between the call and this check, so the callback must have run inside the
    // call.
    EXPECT_TRUE(done);
    EXPECT_NE(made, nullptr) << "kept without a relay";
    std::vector<engine::GameObject*> all;
    GetChilds(*made, all);
    // An assertion that ends the test here keeps the indexing below within the list.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "Background");
    EXPECT_EQ(all[1]->name, "Panel");
    EXPECT_EQ(all[2]->name, "Caption");
}

} // namespace
} // namespace Vexo
