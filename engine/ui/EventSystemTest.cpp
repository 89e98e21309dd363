/*
 * Sends pointer input to a small canvas and checks which elements receive events, and in what
 * order. Each test loads the scene into its own Runtime, sends presses, moves and releases, then
 * reads the journal that the Recorder components wrote. They reach that journal through a
 * file-level pointer which the fixture sets and clears, so events may only be sent to them while a
 * fixture is alive. The last tests cover the platform mouse, the global switch and Button clicks.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

std::vector<std::string>* journal = nullptr;

// Writes "Down:A", "Click:A", ... for every pointer event it takes.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Shared by all recorders, so a test that turns it on must turn it off again, or the journals
    // of later tests could gain Enter and Exit entries.
    static inline bool hover = false; // enter/exit are noted only when a test asks
    static void Describe(Settings<Recorder>&) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override {
        // Only the last entry is compared, so a run of moves gives one Drag:A however many calls
        // it took, while another entry in between would let Drag:A appear again.
        if (journal->empty() || journal->back() != "Drag:" + name()) Note("Drag"); // once per run
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
    void OnPointerEnter(PointerEventData&) override {
        if (hover) Note("Enter");
    }
    void OnPointerExit(PointerEventData&) override {
        if (hover) Note("Exit");
    }

private:
    void Note(const char* what) { journal->push_back(std::string(what) + ":" + name()); }
};

// A at the centre of a 1920x1080 canvas (860..1060 x 440..640); B drawn above it, shifted right
// by 100 (960..1160); C alone at the left. B sits inside a group so a case can set the group.
std::string Scene(const std::string& bImage, const std::string& group) {
    // Both arguments are pasted right after a component's type, so each must be empty or begin
    // with a comma to keep the JSON valid. Label has no Recorder, so its hits have to bubble up to
    // B.
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Recorder"}]},
      {"name": "Group", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "CanvasGroup")" + group + R"(}], "children": [
        {"name": "B", "rect": {"anchoredPosition": [100, 0], "size": [200, 200]},
         "components": [{"type": "Image")" + bImage + R"(}, {"type": "Recorder"}],
         "children": [{"name": "Label", "rect": {"size": [50, 50]}, "components": [{"type": "Text", "text": "b"}]}]}]},
      {"name": "C", "rect": {"anchoredPosition": [-600, 0], "size": [100, 100]},
       "components": [{"type": "Image"}, {"type": "Recorder"}, {"type": "Button"}]}
    ]}]})";
}

struct Step {
    enum Kind { Down, Move, Up } kind;
    Vector2 at;
};

// Members are built before the constructor body runs, so log exists when journal takes its
// address, and the destructor body clears journal before log is destroyed.
class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() : runtime(std::filesystem::temp_directory_path()) {
        runtime.types.AddComponent<Recorder>("Recorder");
        journal = &log;
    }
    ~EventSystemTest() override { journal = nullptr; }

    void Load(const std::string& bImage = "", const std::string& group = "") {
        ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Test", Scene(bImage, group)));
        runtime.world.Step(0.01f);
    }
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.kind == Step::Down) runtime.events.PointerDown(s.at);
            if (s.kind == Step::Move) runtime.events.PointerMove(s.at);
            if (s.kind == Step::Up) runtime.events.PointerUp(s.at);
        }
    }

    Runtime runtime;
    std::vector<std::string> log;
};

using V = std::vector<std::string>;
constexpr Vector2 OVERLAP{1000, 540};
// x = 880 lies inside A (860 to 1060) and left of B, which starts at 960; OVERLAP at 1000 lies in
// both.
constexpr Vector2 ONLY_A{880, 540};
constexpr Vector2 NOWHERE{1800, 1000};

TEST_F(EventSystemTest, PointerCases) {
    struct Case {
        const char* what;
        std::string bImage;
        std::string group;
        std::vector<Step> steps;
        V expected;
        float dragThreshold = 10;
    };
    // With a threshold of 10, the move from 880 to 889 covers 9 pixels and stays a click, while
    // 891 covers 11 and becomes a drag. A threshold of 5000 keeps long moves from becoming drags,
    // so those cases show the release rules alone. Without it, a release far away counts as a move
    // first, so BeginDrag and Drag come before Up.
    const std::vector<Case> cases = {
        {"overlapping: the topmost takes it", "", "", {{Step::Down, OVERLAP}, {Step::Up, OVERLAP}},
         V{"Down:B", "Up:B", "Click:B"}},
        {"a fully transparent image still takes input", R"(, "color": [1, 1, 1, 0])", "",
         {{Step::Down, OVERLAP}, {Step::Up, OVERLAP}}, V{"Down:B", "Up:B", "Click:B"}},
        {"an image that is no raycast target lets it through", R"(, "raycastTarget": false)", "",
         {{Step::Down, OVERLAP}, {Step::Up, OVERLAP}}, V{"Down:A", "Up:A", "Click:A"}},
        {"a group that stops blocking lets it through", "", R"(, "blocksRaycasts": false)",
         {{Step::Down, OVERLAP}, {Step::Up, OVERLAP}}, V{"Down:A", "Up:A", "Click:A"}},
        {"a group that is not interactable still blocks", "", R"(, "interactable": false)",
         {{Step::Down, OVERLAP}, {Step::Up, OVERLAP}}, V{"Down:B", "Up:B", "Click:B"}},
        {"a child without handlers bubbles to its parent", "", "",
         {{Step::Down, {1060, 540}}, {Step::Up, {1060, 540}}}, V{"Down:B", "Up:B", "Click:B"}},
        {"a move under the drag threshold is still a click", "", "",
         {{Step::Down, ONLY_A}, {Step::Move, {889, 540}}, {Step::Up, {889, 540}}}, V{"Down:A", "Up:A", "Click:A"}},
        {"a drag past the threshold suppresses the click", "", "",
         {{Step::Down, ONLY_A}, {Step::Move, {891, 540}}, {Step::Up, {891, 540}}},
         V{"Down:A", "BeginDrag:A", "Drag:A", "Up:A", "Drop:A", "EndDrag:A"}},
        {"drop goes to the element under the pointer, before end-drag", "", "",
         {{Step::Down, ONLY_A}, {Step::Move, {1100, 540}}, {Step::Up, {1100, 540}}},
         V{"Down:A", "BeginDrag:A", "Drag:A", "Up:A", "Drop:B", "EndDrag:A"}},
        {"release outside: up goes to the pressed element, no click", "", "",
         {{Step::Down, ONLY_A}, {Step::Up, NOWHERE}}, V{"Down:A", "Up:A"}, 5000},
        {"release over another element: no click there either", "", "",
         {{Step::Down, ONLY_A}, {Step::Up, {1100, 540}}}, V{"Down:A", "Up:A"}, 5000},
        {"a jump away while pressed is a drag, so no click", "", "",
         {{Step::Down, ONLY_A}, {Step::Up, NOWHERE}}, V{"Down:A", "BeginDrag:A", "Drag:A", "Up:A", "EndDrag:A"}},
        {"nothing under the pointer: nothing happens", "", "", {{Step::Down, NOWHERE}, {Step::Up, NOWHERE}}, V{}},
    };
    // The cases share one Runtime, so each reloads the scene and sets its own threshold; otherwise
    // the 5000 of one case would carry over to the next.
    for (const Case& c : cases) {
        Load(c.bImage, c.group);
        runtime.events.dragThreshold = c.dragThreshold;
        // Cleared after Load, so the journal holds just what the steps of this case cause.
        log.clear();
        Run(c.steps);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(EventSystemTest, HoverEntersAndExitsAlongTheHierarchy) {
    Load();
    Recorder::hover = true;
    runtime.events.PointerMove(ONLY_A);
    runtime.events.PointerMove(OVERLAP);  // B is on top there
    runtime.events.PointerMove({1060, 540}); // B's label: still inside B
    runtime.events.PointerMove(NOWHERE);
    Recorder::hover = false;
    // On the label, B remains among the hovered parents, so no second Exit:B or Enter:B appears.
    // The parentheses around V keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (V{"Enter:A", "Exit:A", "Enter:B", "Exit:B"}));
}

TEST_F(EventSystemTest, PlatformMouseDrivesTheSameEventsAtTheInputPoint) {
    Load();
    runtime.events.readPlatformInput = true;
    Input::SetMousePosition(OVERLAP);
    Input::SetMouseButton(0, true);
    runtime.world.Step(0.01f);
    Input::SetMouseButton(0, false);
    runtime.world.Step(0.01f);
    runtime.events.readPlatformInput = false;
    // Input keeps its state in a static outside the fixture, so without this it would reach later
    // tests.
    Input::Reset();
    EXPECT_EQ(log, (V{"Down:B", "Up:B", "Click:B"}));
}

TEST_F(EventSystemTest, SwitchedOffNothingIsSentAndAPressInProgressIsDropped) {
    Load();
    runtime.events.PointerDown(ONLY_A);
    runtime.events.SetEnabled(false);
    // The switch cancelled the press, so this release must bring neither Up:A nor Click:A.
    runtime.events.PointerUp(ONLY_A);
    runtime.events.PointerDown(OVERLAP);
    runtime.events.PointerUp(OVERLAP);
    EXPECT_EQ(log, V{"Down:A"});
    runtime.events.SetEnabled(true);
    runtime.events.PointerDown(OVERLAP);
    runtime.events.PointerUp(OVERLAP);
    EXPECT_EQ(log, (V{"Down:A", "Down:B", "Up:B", "Click:B"}));
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractableAndTheirGroupsAllowIt) {
    Load();
    auto* c = runtime.world.Find("/Canvas/C");
    ASSERT_NE(c, nullptr);
    auto* button = c->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The centre of C: 1920 / 2 - 600 = 360 across and 1080 / 2 = 540 up.
    const Vector2 at{360, 540};
    auto click = [&] {
        runtime.events.PointerDown(at);
        runtime.events.PointerUp(at);
    };
    click();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    click();
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    // The group sits on C itself. No frame is stepped between a change and the next click, so both
    // interactable flags must count at once.
    auto& group = c->AddComponent<CanvasGroup>();
    group.interactable = false;
    click();
    EXPECT_EQ(clicks, 1);
    group.interactable = true;
    click();
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace engine
