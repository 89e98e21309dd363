/*
 * Feeds hand-made SDL events through InputMapper and checks what Input, Screen and the World
 * report afterwards. The fixture owns a Runtime and a mapper bound to its world; Apply delivers an
 * event and keeps the outcome in last, and Frame steps the world. Input is read after a Frame, so
 * each test follows the order of events, step, expectations. Screen, pause and quit results are
 * checked straight after Apply.
 */
#include "engine/frontend/InputMapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class InputMapperTest : public ::testing::Test {
protected:
    // Input and Screen are static and outlive the fixture, so state left by one test would leak
    // into the next without these resets.
    InputMapperTest() { Input::Reset(); }
    ~InputMapperTest() override {
        Input::Reset();
        Screen::Reset();
    }
    // The fixed height of 600 is the base of the flipped positions expected below.
    void Apply(const SDL_Event& e) { last = mapper.Apply(e, 600); }
    void Frame() { runtime.world.Step(1.0f / 60.0f); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled; motion
        // and button keep x and y in different structs.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    static SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = w;
        e.window.data2 = h;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    // Declared before mapper, which holds a reference to its world and so must be built after it
    // and destroyed before it.
    Runtime runtime;
    InputMapper mapper{runtime.world};
    InputMapper::Outcome last = InputMapper::Outcome::None;
};

TEST_F(InputMapperTest, MouseIsFlippedUpAndATapBetweenFramesIsSeen) {
    Apply(Mouse(SDL_MOUSEMOTION, 100, 150));
    Frame();
    // 600 - 150 = 450; the button events below give 600 - 500 = 100.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 450, 0));
    // Down and up before one frame: that frame sees both.
    Apply(Mouse(SDL_MOUSEBUTTONDOWN, 120, 500));
    Apply(Mouse(SDL_MOUSEBUTTONUP, 120, 500));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 100, 0));
    // Right is SDL's button 3 but the engine's 1. The left button was released a frame ago, so it
    // must read as up.
    Apply(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Zeroed fields leave the wheel direction at SDL_MOUSEWHEEL_NORMAL, so the sign of -2 is kept.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    Apply(wheel);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
}

TEST_F(InputMapperTest, KeysAndTypedText) {
    // Both ends of the letter and digit runs, the keypad's Enter as a second source of Return, and
    // Caps Lock as a key that has no KeyCode.
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_SPACE, KeyCode::Space},  {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F12, KeyCode::F12},       {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sdl, key] : keys) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    // One or more keys from each part of the reverse table must survive the round trip; the
    // keypad's Enter would not, as it comes back as SDLK_RETURN.
    for (auto key : {KeyCode::A, KeyCode::Alpha5, KeyCode::Space, KeyCode::LeftArrow, KeyCode::F3, KeyCode::RightAlt})
        EXPECT_EQ(KeyFromSdl(SdlFromKey(key)), key) << KeyName(key);
    EXPECT_EQ(SdlFromKey(KeyCode::Mouse0), SDLK_UNKNOWN);

    // The Frame between the first press and its repeat matters: it uses up the first key-down, so
    // a second one could only come from the repeat.
    Apply(Key(SDLK_SPACE, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Apply(Key(SDLK_SPACE, true, true)); // auto-repeat is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Apply(Key(SDLK_SPACE, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    // Backspace repeats, so holding it deletes more than one character.
    Apply(Key(SDLK_BACKSPACE, true));
    Frame();
    // The same sequence as for Space, with the opposite expectation: the repeat is turned into a
    // release and a press.
    Apply(Key(SDLK_BACKSPACE, true, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text holds a character of two UTF-8 bytes, which must arrive unsplit.
    SDL_strlcpy(text.text.text, "h\xc3\xa9", sizeof(text.text.text));
    Apply(text);
    Frame();
    EXPECT_EQ(Input::inputString(), "h\xc3\xa9");
}

TEST_F(InputMapperTest, WindowEventsAreScreenPauseAndQuit) {
    // Width and height are swapped between the two resizes, so the orientation has to follow each
    // event and not just keep its first value.
    Apply(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::Portrait);
    Apply(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
    EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::LandscapeLeft);

    Apply(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(mapper.minimised());
    EXPECT_TRUE(runtime.world.applicationPaused());
    Apply(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(mapper.minimised());
    EXPECT_FALSE(runtime.world.applicationPaused());

    // last holds only the newest outcome, here that of the restore; the two quit paths below each
    // overwrite it.
    EXPECT_EQ(last, InputMapper::Outcome::None);
    Apply(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(last, InputMapper::Outcome::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Apply(quit);
    EXPECT_EQ(last, InputMapper::Outcome::Quit);
}

} // namespace
} // namespace engine
