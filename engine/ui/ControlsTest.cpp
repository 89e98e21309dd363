/*
 * Drives interface controls as a running program would and checks the state and events that come
 * out. Scenes are loaded from JSON or built in code. Clicks go through the layout's hit test and
 * the event system, while keys and typed text are put into Input and reach a field on the next
 * world step. Pointer positions assume a 1920x1080 screen, where a rect with default anchors sits
 * around (960, 540). Input is static state, so the tests that feed it reset it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Counts calls made by name: registering Hit in the message table lets a persistent call that
// holds just that string reach it.
class ClickProbe : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    static void RegisterMessages(MessageTable& t) { t.Add("Hit", &ClickProbe::Hit); }
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : runtime(std::filesystem::temp_directory_path()) {}
    template <class T>
    T& Get(const char* path) {
        GameObject* o = runtime.world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<T>();
    }
    // Lays out first so that the bounds are current, then presses and releases at one point, with
    // no travel between. The click lands on whatever is on top there: aiming at a covered object
    // clicks its cover.
    void Click(const char* path) {
        runtime.layout.Update();
        const Vector2 at = runtime.layout.Find(*runtime.world.Find(path))->bounds.center();
        runtime.events.PointerDown(at);
        runtime.events.PointerUp(at);
    }
    Runtime runtime;
};

TEST_F(ControlsTest, CanvasGroupsCombineDownTheTree) {
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", R"({"objects": [{"name": "Outer",
      "components": [{"type": "CanvasGroup", "alpha": 0.5, "interactable": false}], "children": [
        {"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
         "children": [{"name": "Img", "components": [{"type": "Image", "color": [1, 1, 1, 0.8]}]}]},
        {"name": "Own", "components": [{"type": "CanvasGroup", "ignoreParentGroups": true}]}]}]})"));
    const auto inner = CanvasGroup::At(*runtime.world.Find("/Outer/Inner/Img"));
    // 0.5 from Outer times 0.5 from Inner; the image's own alpha then gives 0.8 * 0.25 = 0.2
    // below.
    EXPECT_FLOAT_EQ(inner.alpha, 0.25f);
    // A flag is lost as soon as one group in the chain clears it: Outer alone turns off
    // interactable and Inner alone blocksRaycasts, yet Img loses both.
    EXPECT_FALSE(inner.interactable);
    EXPECT_FALSE(inner.blocksRaycasts);
    EXPECT_FLOAT_EQ(Get<Image>("/Outer/Inner/Img").EffectiveColor().a, 0.2f);
    const auto own = CanvasGroup::At(*runtime.world.Find("/Outer/Own"));
    // ignoreParentGroups cuts the chain, so Outer's 0.5 and its interactable flag don't reach Own.
    EXPECT_FLOAT_EQ(own.alpha, 1.0f);
    EXPECT_TRUE(own.interactable);
    Get<CanvasGroup>("/Outer").SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::At(*runtime.world.Find("/Outer/Inner/Img")).alpha, 0.5f) << "a disabled group counts for nothing";
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndClicksSwitch) {
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", R"({"objects": [{"name": "Canvas", "rect": {},
      "components": [{"type": "Canvas"}, {"type": "ToggleGroup"}], "children": [
        {"name": "A", "rect": {"anchoredPosition": [-300, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "/Canvas", "graphic": "Check"}],
         "children": [{"name": "Check", "rect": {}}]},
        {"name": "B", "rect": {"anchoredPosition": [0, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": "/Canvas"}]},
        {"name": "C", "rect": {"anchoredPosition": [300, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": "/Canvas"}]}
      ]}]})"));
    auto& a = Get<Toggle>("/Canvas/A");
    auto& b = Get<Toggle>("/Canvas/B");
    auto& c = Get<Toggle>("/Canvas/C");
    std::vector<std::string> changes;
    b.onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "B on" : "B off"); });
    EXPECT_TRUE(a.graphic->activeSelf());
    Click("/Canvas/B");
    EXPECT_FALSE(a.isOn);
    EXPECT_TRUE(b.isOn);
    EXPECT_FALSE(a.graphic->activeSelf());
    Click("/Canvas/B"); // the only one on stays on
    EXPECT_TRUE(b.isOn);
    Click("/Canvas/C");
    EXPECT_TRUE(c.isOn);
    EXPECT_FALSE(b.isOn);
    // Two entries for three clicks: the second click on B changed nothing and so raised no event,
    // and the switch to C turned B off.
    EXPECT_EQ(changes, (std::vector<std::string>{"B on", "B off"}));
    // With this set, a click on the toggle that is on may leave the group with none on.
    Get<ToggleGroup>("/Canvas").allowSwitchOff = true;
    Click("/Canvas/C");
    EXPECT_FALSE(Get<ToggleGroup>("/Canvas").AnyTogglesOn());
}

// A copied row of controls must drive its own copy, while calls to objects outside it stay.
TEST_F(ControlsTest, InstantiatedControlsTargetTheirCopyAndKeepOutsideTargets) {
    World& w = runtime.world;
    auto& outside = w.CreateObject("Outside").AddComponent<ClickProbe>();
    GameObject& row = w.CreateObject("Row");
    GameObject& btnObj = w.CreateObject("Btn", &row);
    auto& self = btnObj.AddComponent<ClickProbe>();
    GameObject& sibling = w.CreateObject("Label", &row);
    auto& button = btnObj.AddComponent<Button>();
    // The button gets one target on its own object, one on a sibling in the same row and one
    // outside the row; the copy must redirect the first two and leave the third alone.
    button.onClick.AddPersistentCall(Ref<Object>(self), "Hit");
    button.onClick.AddPersistentCall(Ref<Object>(sibling), "SetActive", MessageArg(false));
    button.onClick.AddPersistentCall(Ref<Object>(outside), "Hit");
    auto& group = row.AddComponent<ToggleGroup>();
    GameObject& toggleObj = w.CreateObject("Toggle", &row);
    GameObject& check = w.CreateObject("Check", &toggleObj);
    auto& toggle = toggleObj.AddComponent<Toggle>();
    toggle.graphic = Ref<GameObject>(check);
    toggle.SetGroup(&group);
    toggle.onValueChanged.AddPersistentCall(Ref<Object>(self), "Hit");

    GameObject& copy = w.Instantiate(row);
    auto& copyButton = *copy.transform().Find("Btn")->gameObject().GetComponent<Button>();
    auto& copySelf = *copyButton.gameObject().GetComponent<ClickProbe>();
    GameObject& copySibling = copy.transform().Find("Label")->gameObject();
    copyButton.Press();
    EXPECT_EQ(copySelf.hits, 1);
    EXPECT_EQ(self.hits, 0) << "the template's own object must not be called";
    EXPECT_FALSE(copySibling.activeSelf());
    EXPECT_TRUE(sibling.activeSelf());
    EXPECT_EQ(outside.hits, 1) << "a target outside the copy stays";

    auto& copyToggle = *copy.transform().Find("Toggle")->gameObject().GetComponent<Toggle>();
    auto& copyGroup = *copy.GetComponent<ToggleGroup>();
    // References between components and to child objects must move to the copy as well, not just
    // the event targets.
    EXPECT_EQ(copyToggle.group.Get(), &copyGroup);
    EXPECT_EQ(copyToggle.graphic->transform().parent(), &copyToggle.transform());
    EXPECT_EQ(copyGroup.ActiveToggles(), (std::vector<Toggle*>{&copyToggle})) << "no members of the template";
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&toggle}));
    copyToggle.SetIsOn(true);
    EXPECT_EQ(copySelf.hits, 2);
    EXPECT_EQ(self.hits, 0);
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", R"({"objects": [{"name": "Canvas", "rect": {},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "S", "rect": {"size": [400, 40]}, "components": [{"type": "Image"},
          {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 14, "wholeNumbers": true, "fillRect": "Fill"}],
         "children": [{"name": "Fill", "rect": {}}]}]}]})"));
    auto& s = Get<Slider>("/Canvas/S");
    EXPECT_EQ(s.value, 10) << "clamped at load";
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(3.4f);
    s.SetValue(3.2f); // rounds to the same: no event
    EXPECT_EQ(seen, (std::vector<float>{3}));
    auto& fill = static_cast<RectTransform&>(runtime.world.Find("/Canvas/S/Fill")->transform());
    // (3 - 0) / (10 - 0) = 0.3: the fill shows the value through the position of its right anchor.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.3f);
    runtime.layout.Update();
    runtime.events.PointerDown({760 + 100, 540}); // a quarter along 760..1160
    EXPECT_EQ(s.value, 3);                        // 2.5 rounds to even
    runtime.events.PointerMove({760 + 300, 540});
    runtime.events.PointerMove({760 + 320, 540});
    runtime.events.PointerUp({760 + 320, 540});
    // 320 along the 400 wide slider is 0.8 of the range 0..10, so the value is 8.
    EXPECT_EQ(s.value, 8);
}

TEST_F(ControlsTest, InputFieldFiltersByContentTypeAndShowsPasswordsMasked) {
    struct Case {
        const char* type;
        const char* typed;
        int limit;
        const char* text;
        const char* shown;
    };
    // A limit of 0 means no limit. Masks count characters, not bytes: the password holds five
    // bytes but shows four stars, because its two-byte character counts once. A minus is taken
    // only at the start of an integer, and a decimal takes only its first point.
    const Case cases[] = {
        {"Standard", "Ab c!\n", 0, "Ab c!", "Ab c!"},
        {"Password", "p\xc3\xa4ss", 0, "p\xc3\xa4ss", "****"},
        {"IntegerNumber", "-12a3-", 0, "-123", "-123"},
        {"DecimalNumber", "1.5.2", 0, "1.52", "1.52"},
        {"Alphanumeric", "a_b-1", 0, "ab1", "ab1"},
        {"EmailAddress", "me @x.io", 0, "me@x.io", "me@x.io"},
        {"Pin", "12ab34", 0, "1234", "****"},
        {"Standard", "abcdef", 4, "abcd", "abcd"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", std::string(R"({"objects": [{"name": "F", "components": [
            {"type": "InputField", "contentType": ")") + c.type + R"(", "characterLimit": )" + std::to_string(c.limit) +
                                                                R"(, "textComponent": "Shown", "placeholder": "Hint"}],
            "children": [{"name": "Shown", "components": [{"type": "Text"}]}, {"name": "Hint"}]}]})"));
        auto& f = Get<InputField>("/F");
        // Find passes over inactive objects, so a null result further down means that the
        // placeholder was switched off.
        EXPECT_TRUE(runtime.world.Find("/F/Hint") != nullptr) << "placeholder shows while empty";
        std::string ended;
        f.onEndEdit.AddListener([&](std::string t) { ended = t; });
        f.ActivateInputField();
        f.Type(c.typed);
        f.DeactivateInputField();
        EXPECT_EQ(f.text, c.text) << c.type << " " << c.typed;
        EXPECT_EQ(Get<Text>("/F/Shown").text, c.shown) << c.type;
        // Ending the edit reports the filtered text, not what was typed and not the mask.
        EXPECT_EQ(ended, c.text);
        EXPECT_EQ(runtime.world.Find("/F/Hint"), nullptr) << "placeholder hidden once there is text";
    }
}

TEST_F(ControlsTest, TypedTextGoesToTheClickedFieldUntilAClickElsewhere) {
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", R"({"objects": [{"name": "Canvas", "rect": {},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "F", "rect": {"size": [300, 50]}, "components": [{"type": "Image"}, {"type": "InputField"}]},
        {"name": "Other", "rect": {"anchoredPosition": [0, 300]}, "components": [{"type": "Image"}]}]}]})"));
    auto& f = Get<InputField>("/Canvas/F");
    Click("/Canvas/F");
    EXPECT_TRUE(f.isFocused());
    // Input only holds the text until a world step lets the event system hand it to the focused
    // field.
    Input::AddText("hi");
    runtime.world.Step(0.01f);
    Input::SetKey(KeyCode::Backspace, true);
    runtime.world.Step(0.01f);
    Input::SetKey(KeyCode::Backspace, false);
    Click("/Canvas/Other");
    EXPECT_FALSE(f.isFocused());
    Input::AddText("zz");
    runtime.world.Step(0.01f);
    // The first text lost its last letter to Backspace, and the second arrived while no field had
    // the focus.
    EXPECT_EQ(f.text, "h");
    Input::Reset();
}

// Tab moves the focus down the fields a click could reach, Shift+Tab back up, both wrapping;
// a field covered by a panel is passed over. Return submits the focused field.
TEST_F(ControlsTest, TabMovesTheFocusToTheNextFieldOnScreenAndReturnSubmits) {
    // The hierarchy order differs from the screen order (First is at y 100, Second at 0), so a
    // walk in tree order would fail. Cover spans -140..-60 and hides all of Hidden's -125..-75,
    // while Second and Third stay clear of it.
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("T", R"({"objects": [{"name": "Canvas", "rect": {},
      "components": [{"type": "Canvas"}], "children": [
        {"name": "Second", "rect": {"anchoredPosition": [0, 0], "size": [300, 50]}, "components": [{"type": "Image"}, {"type": "InputField"}]},
        {"name": "First", "rect": {"anchoredPosition": [0, 100], "size": [300, 50]}, "components": [{"type": "Image"}, {"type": "InputField"}]},
        {"name": "Hidden", "rect": {"anchoredPosition": [0, -100], "size": [300, 50]}, "components": [{"type": "Image"}, {"type": "InputField"}]},
        {"name": "Third", "rect": {"anchoredPosition": [0, -200], "size": [300, 50]}, "components": [{"type": "Image"}, {"type": "InputField"}]},
        {"name": "Cover", "rect": {"anchoredPosition": [0, -100], "size": [400, 80]}, "components": [{"type": "Image"}]}]}]})"));
    auto focused = [&]() -> std::string {
        GameObject* o = runtime.events.currentSelected();
        return o ? o->name : "";
    };
    // Shift goes down before Tab because both are read in the same frame. The second step runs
    // with the keys up, so that the next Tab counts as a new press.
    auto press = [&](bool shift) {
        if (shift) Input::SetKey(KeyCode::LeftShift, true);
        Input::SetKey(KeyCode::Tab, true);
        runtime.world.Step(0.01f);
        Input::SetKey(KeyCode::Tab, false);
        Input::SetKey(KeyCode::LeftShift, false);
        runtime.world.Step(0.01f);
    };
    Click("/Canvas/First");
    ASSERT_EQ(focused(), "First");
    // With the fields ordered First, Second, Third, Tab goes from 0 to 1 and 2 and wraps to 0;
    // Shift+Tab then wraps from 0 to 2 and steps to 1.
    const std::vector<std::pair<bool, std::string>> steps = {
        {false, "Second"}, {false, "Third"}, {false, "First"}, {true, "Third"}, {true, "Second"}};
    for (const auto& [shift, expected] : steps) {
        press(shift);
        EXPECT_EQ(focused(), expected) << (shift ? "shift+tab" : "tab");
    }
    EXPECT_TRUE(Get<InputField>("/Canvas/Second").isFocused());
    EXPECT_FALSE(Get<InputField>("/Canvas/First").isFocused());
    Input::AddText("x");
    runtime.world.Step(0.01f);
    EXPECT_EQ(Get<InputField>("/Canvas/Second").text, "x");
    // Return ends the edit and submits once; a click elsewhere only ends it.
    int submits = 0;
    Get<InputField>("/Canvas/Second").onSubmit.AddListener([&] { ++submits; });
    Input::SetKey(KeyCode::Return, true);
    runtime.world.Step(0.01f);
    Input::SetKey(KeyCode::Return, false);
    runtime.world.Step(0.01f);
    EXPECT_EQ(submits, 1);
    // Return clears the selection too, so later typing has no target.
    EXPECT_EQ(focused(), "");
    Click("/Canvas/Second");
    // Cover has an Image but no field, so the press only takes the focus away.
    Click("/Canvas/Cover");
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(submits, 1);
    Input::Reset();
}

} // namespace
} // namespace engine
