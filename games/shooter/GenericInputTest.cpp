/*
 * Checks named controls against a loaded scene by feeding pointer moves and key states to the
 * engine and stepping frames. The cases cover an axis used as a button, controls that must stay
 * silent, key names, and how the holder is found or made. Input set by a test is followed by a
 * frame step before it is queried.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "games/shooter/GenericInput.h"
#include "games/shooter/ShooterTestSupport.h"

namespace shooter {
namespace {

class GenericInputTest : public ::testing::Test, public test::ShooterFixture {
protected:
    // The scene brings its own holder, so queries find this one and do not have to make one.
    GenericInputTest() { EXPECT_TRUE(Load(R"({"name": "Holder", "components": [{"type": "ReadInputManager"}]})")); }
    // Moves the pointer so that "Mouse X" reads dx / 10 in the next frame.
    void MouseX(float dx) {
        const engine::Vector3 at = engine::Input::mousePosition();
        engine::Input::SetMousePosition({at.x + dx, at.y});
        Frames(1);
    }
};

TEST_F(GenericInputTest, AnAxisHeldPastTheThresholdIsPressedOnceUntilItRestsAndItsReleaseIsSeen) {
    // Both directions run the same steps; the inverted control must answer to the negative push as
    // the plain one does to the positive.
    for (const bool invert : {false, true}) {
        GenericInput trigger;
        trigger.joystick = "Mouse X";
        trigger.joystickAxis = true;
        trigger.joystickAxisInvert = invert;
        const float push = invert ? -7.0f : 7.0f; // 0.7 (or -0.7) on the axis
        SCOPED_TRACE(invert ? "inverted" : "plain");

        MouseX(push);
        EXPECT_TRUE(trigger.GetButton());
        EXPECT_TRUE(trigger.GetButtonDown());
        EXPECT_FALSE(trigger.GetButtonDown()) << "a second query in the same frame";
        EXPECT_FALSE(trigger.GetButtonUp());
        MouseX(push);
        EXPECT_FALSE(trigger.GetButtonDown()) << "still held";
        // This query also records the axis as held, which the release check after the next move
        // depends on.
        EXPECT_FALSE(trigger.GetButtonUp());
        MouseX(0);
        // The down query clears its latch here; the release must still be reported.
        EXPECT_FALSE(trigger.GetButtonDown());
        EXPECT_TRUE(trigger.GetButtonUp());
        EXPECT_FALSE(trigger.GetButton());
        MouseX(0);
        EXPECT_FALSE(trigger.GetButtonUp()) << "once per release";
        MouseX(push);
        EXPECT_TRUE(trigger.GetButtonDown()) << "pressed again after resting";
        // The axis now reads 0.7 the opposite way: -0.7 against a threshold of 0.5, or 0.7 against
        // -0.5 when inverted.
        MouseX(-push);
        EXPECT_FALSE(trigger.GetButton()) << "the other way is not past the threshold";
        MouseX(0);
        trigger.GetButtonDown();
    }
    GenericInput trigger("", "Mouse X", "");
    trigger.joystickAxis = true;
    MouseX(7);
    EXPECT_FALSE(trigger.GetAxisButton(0)) << "a zero threshold never holds";
    EXPECT_FALSE(trigger.GetAxisButtonDown(0));
    EXPECT_NEAR(trigger.GetAxisRaw(), 0.7f, 1e-5f);
}

TEST_F(GenericInputTest, EmptyUnknownAndSwitchedOffControlsAnswerNothingAndKeysReadTheirKey) {
    engine::LogCapture log;
    GenericInput empty;
    GenericInput unknown("", "Nope", "");
    GenericInput off("", "Fire1", "");
    off.useInput = false;
    // The pressed mouse button makes Fire1 read as held, as the fire control below shows, so the
    // switched-off control is silent because of useInput alone.
    engine::Input::SetKey(engine::KeyCode::Mouse0, true);
    Frames(1);
    for (GenericInput* c : {&empty, &unknown, &off}) {
        SCOPED_TRACE(c->joystick);
        EXPECT_FALSE(c->GetButton());
        EXPECT_FALSE(c->GetButtonDown());
        EXPECT_FALSE(c->GetButtonUp());
        EXPECT_EQ(c->GetAxis(), 0.0f);
        EXPECT_EQ(c->GetAxisRaw(), 0.0f);
    }
    // The unknown control was queried five times, yet only its first failure is logged.
    EXPECT_EQ(log.Count(" Failure to try access button :Nope\nInput Button Nope is not setup."), 1u) << "one warning per control";

    GenericInput fire("", "Fire1", "");
    EXPECT_TRUE(fire.GetButton());
    EXPECT_FALSE(fire.isKey());
    GenericInput space("", "Space", "");
    EXPECT_TRUE(space.isKey());
    EXPECT_TRUE(space.IsButtonAvailable());
    engine::Input::SetKey(engine::KeyCode::Space, true);
    // The key was set after the last frame step, so a new frame is needed before it counts as just
    // pressed.
    Frames(1);
    EXPECT_TRUE(space.GetButtonDown());
    EXPECT_EQ(space.GetAxis(), 0.0f) << "a key is no axis";
    GenericInput lower("", "space", "");
    EXPECT_FALSE(lower.isKey()) << "key names are spelt as the enumeration spells them";
}

TEST_F(GenericInputTest, TheHolderIsFoundOrMadeAndTellsItsListeners) {
    ReadInputManager* scene = &Get<ReadInputManager>("/Holder");
    EXPECT_EQ(ReadInputManager::instance(), scene);
    int heard = 0;
    // Any other device would add 100, so the expected total of 2 proves both the number of calls
    // and the value passed.
    scene->AddChangeListener([&](InputDevice d) { heard += d == InputDevice::Joystick ? 1 : 100; });
    scene->SetInputDevice(InputDevice::Joystick);
    scene->OnChangeInput();
    EXPECT_EQ(heard, 2);

    // This scene has no holder, so instance() has to make one under its fixed object name.
    ASSERT_TRUE(Load(R"({"name": "Empty"})"));
    Frames(1);
    ReadInputManager* made = ReadInputManager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "ReadInputManagerType");
    // A second call must return the holder just made and not create another.
    EXPECT_EQ(ReadInputManager::instance(), made);
}

} // namespace
} // namespace shooter
