// The first-person kit on a flat floor: joystick coordinates, the input's answers, walking and
// running, the anti-bunny-hop rule, crouching, the look clamp, the fast turn and the sample weapon.
#include <gtest/gtest.h>

#include <cmath>

#include "account/AccountComponents.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/fpkit/FPController.h"
#include "games/fpkit/FPKitComponents.h"

namespace FPKit {
namespace {

using engine::Vector2;
using engine::Vector3;

// With a radius of 65, an offset of 32.5 is half way out, and (300, 400), 500 long, is past the
// edge and leaves only its direction.
TEST(FPJoystickTest, CoordinatesStayInsideTheUnitCircle) {
    const struct {
        Vector2 offset;
        Vector2 expected;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{32.5f, 0}, {0.5f, 0}},
        {{0, -64.9f}, {0, -64.9f / 65}},
        {{65, 0}, {1, 0}},
        {{300, 400}, {0.6f, 0.8f}},
    };
    for (const auto& c : cases) {
        const Vector2 v = JoystickCoordinates(c.offset, 65);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(v.magnitude(), 1.0f + 1e-6f);
    }
    // With a radius of zero no offset is shorter than it, so this one gets as far as the length
    // check.
    EXPECT_EQ(JoystickCoordinates({0.000001f, 0}, 0), Vector2()) << "too short to have a direction";
}

// The list holds one empty footsteps entry, so that a record inside a list is checked for its
// defaults too, not just the records left out altogether.
TEST(FPKitSettingsTest, RecordsLoadTheirDefaultsFromAnEmptyDocument) {
    engine::Runtime runtime;
    RegisterFPKitComponents(runtime.types);
    ASSERT_TRUE(runtime.scenes.LoadSceneFromText("Kit", R"({"objects": [{"name": "P", "components": [
        {"type": "FP_CameraLook"}, {"type": "FP_Joystick"}, {"type": "FP_FootSteps", "footsteps": [{}]}, {"type": "FP_Input"}]}]})"));
    engine::GameObject* p = runtime.world.Find("/P");
    const HeadBob& bob = p->GetComponent<FP_CameraLook>()->headBob;
    EXPECT_EQ(bob.BobFrequency, 1.5f);
    EXPECT_EQ(bob.BobHeight, 0.3f);
    EXPECT_EQ(bob.jumpLandTilt, 10.0f);
    EXPECT_EQ(p->GetComponent<FP_Joystick>()->colorAlpha.idleAlpha, 0.5f);
    EXPECT_EQ(p->GetComponent<FP_Joystick>()->dragRadius, 65.0f);
    EXPECT_EQ(p->GetComponent<FP_FootSteps>()->footsteps.at(0).SurfaceTag, "Untagged");
    // Controls that are not there answer nothing.
    const FP_Input& in = *p->GetComponent<FP_Input>();
    EXPECT_TRUE(in.UseMobileInput);
    EXPECT_EQ(in.MoveInput(), Vector2());
    EXPECT_FALSE(in.Shoot() || in.Run() || in.Jump() || in.Crouch() || in.Reload());
}

// A player standing on a floor, with touch controls that are on no canvas: their centre is then
// the origin and their scale 1, so a pointer position is directly the knob's offset. The tests
// press buttons through OnPress and OnRelease and move time by hand.
class FPPlayerTest : public testing::Test {
protected:
    FPPlayerTest() {
        // Input state is shared by the whole process, so keys left by an earlier test are cleared
        // first.
        engine::Input::Reset();
        engine::GameObject& ground = world().CreateObject("Ground");
        // One unit thick and centred at -0.5, so the floor's top is at y = 0.
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<engine::BoxCollider>().size = Vector3(200, 1, 200);
        engine::GameObject& p = world().CreateObject("Player");
        // The standing controller is 2 high about its centre, so its feet start 0.05 above the
        // floor and it drops into contact.
        p.transform().SetPosition(Vector3(0, 1.05f, 0));
        p.AddComponent<engine::CharacterController>();
        input = &p.AddComponent<FP_Input>();
        player = &p.AddComponent<FP_Controller>();
        engine::GameObject& head = world().CreateObject("Head");
        head.transform().SetParent(&p.transform(), false);
        head.transform().localPosition = Vector3(0, 0.75f, 0);
        look = &p.AddComponent<FP_CameraLook>();
        look->PlayerHead = &head.transform();
        // Goes through the addresses of the members, giving each button an object of its own; the
        // reload button stays unset.
        for (FP_Button** b : {&jump, &run, &crouch, &shot}) *b = &world().CreateObject("Button").AddComponent<FP_Button>();
        joystick = &world().CreateObject("Stick").AddComponent<FP_Joystick>();
        input->mobileInputs.jumpButton = jump;
        input->mobileInputs.runButton = run;
        input->mobileInputs.crouchButton = crouch;
        input->mobileInputs.shotButton = shot;
        input->mobileInputs.moveJoystick = joystick;
        // Time to land, since the tests below begin from a grounded player.
        world().Advance(0.5f);
        EXPECT_TRUE(player->IsGrounded());
    }
    engine::World& world() { return runtime.world; }
    // The knob held at offset (canvas units; off a canvas they are pixels), or let go at zero.
    void Stick(Vector2 offset) {
        engine::PointerEventData e;
        e.position = offset;
        if (offset == Vector2()) joystick->OnPointerUp(e);
        else joystick->OnPointerDown(e);
    }
    float Y() const { return player->transform().position().y; }
    // Fixed steps in which the player rose clear of the floor and came back.
    int JumpsOver(float seconds) {
        int jumps = 0;
        bool up = false;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            world().Step(1.0f / 60);
            // Counts only the crossing from below to above 1.3. The centre rests near 1, and a
            // jump at speed 8 against gravity 20 rises about 8 * 8 / (2 * 20) = 1.6, well past the
            // line.
            if (!up && Y() > 1.3f) ++jumps;
            up = Y() > 1.3f;
        }
        return jumps;
    }

    // Owns the world and so the objects that the plain pointers below refer to; they must not be
    // used beyond it.
    engine::Runtime runtime;
    FP_Input* input = nullptr;
    FP_Controller* player = nullptr;
    FP_CameraLook* look = nullptr;
    FP_Button *jump = nullptr, *run = nullptr, *crouch = nullptr, *shot = nullptr;
    FP_Joystick* joystick = nullptr;
};

TEST_F(FPPlayerTest, WalksAndRunsAtTheirSpeedsAndTheRunButtonWalksForward) {
    Stick(Vector2(0, 65));
    // The first half second is left out of the measurement, so that getting up to speed does not
    // lower the distance.
    world().Advance(0.5f);
    const float z0 = player->transform().position().z;
    world().Advance(1.0f);
    EXPECT_NEAR(player->transform().position().z - z0, 6.0f, 0.4f);

    Stick(Vector2());
    // Lets the knob ease back to about the centre, so the next distance comes from the run button
    // alone.
    world().Advance(0.5f);
    run->OnPress();
    world().Advance(0.5f);
    const float z1 = player->transform().position().z;
    world().Advance(1.0f);
    EXPECT_NEAR(player->transform().position().z - z1, 11.0f, 0.6f) << "the run button alone runs forward";
    EXPECT_TRUE(player->IsRunning());

    Stick(Vector2(0, 65));
    const float z2 = player->transform().position().z;
    world().Advance(1.0f);
    EXPECT_NEAR(player->transform().position().z - z2, 11.0f, 0.6f) << "stick and run button together are no faster";
}

TEST_F(FPPlayerTest, AHeldJumpJumpsOnceUntilItIsLetGo) {
    for (int factor : {1, 5}) {
        player->antiBunnyHopFactor = factor;
        jump->OnPress();
        // A jump lasts about 2 * 8 / 20 = 0.8 s, so a held button that repeated would be counted
        // several times in three seconds.
        EXPECT_EQ(JumpsOver(3.0f), 1) << "held for three seconds, factor " << factor;
        jump->OnRelease();
        // Let go for fewer steps than the factor, then pressed again: no jump until it is let go long enough.
        if (factor > 1) {
            world().Step(1.0f / 60);
            jump->OnPress();
            EXPECT_EQ(JumpsOver(1.0f), 0) << "factor " << factor;
            jump->OnRelease();
        }
        // Two steps more than the factor asks for, seven for a factor of 5, so the count does not
        // hang on the exact step.
        for (int i = 0; i < factor + 2; ++i) world().Step(1.0f / 60);
        jump->OnPress();
        EXPECT_EQ(JumpsOver(1.5f), 1) << "factor " << factor;
        jump->OnRelease();
        // Longer than a jump, so the next round starts on the ground.
        world().Advance(1.0f);
    }
}

TEST_F(FPPlayerTest, CrouchingShrinksTheControllerAndSlowsTheWalk) {
    crouch->OnPress(); // a toggle: stays on after the release
    crouch->OnRelease();
    Stick(Vector2(65, 0));
    world().Advance(1.0f);
    const auto* cc = player->controller.Get();
    // The feet stay where they are: the lower end is 0 - 2 / 2 = -1 standing and -0.5 - 1 / 2 = -1
    // crouched. A height changed without the centre would lift or sink the player.
    EXPECT_NEAR(cc->height, 1.0f, 0.05f);
    EXPECT_NEAR(cc->center.y, -0.5f, 0.05f);
    const float x0 = player->transform().position().x;
    world().Advance(1.0f);
    EXPECT_NEAR(player->transform().position().x - x0, 2.0f, 0.3f);
    // A second press flips the toggle back, and the player must return to full height.
    crouch->OnPress();
    crouch->OnRelease();
    world().Advance(1.0f);
    EXPECT_NEAR(cc->height, 2.0f, 0.05f);
    EXPECT_NEAR(cc->center.y, 0.0f, 0.05f);
}

TEST_F(FPPlayerTest, LookingUpAndDownStopsAtTheLimits) {
    look->lookAt = Vector2();
    input->UseMobileInput = false;
    for (float mouseY : {10000.0f, -10000.0f}) {
        // Pushes far past the limit in both directions, setting lookAt anew before each Update.
        // The comparison can be exact because a clamped angle is the limit itself.
        for (int i = 0; i < 60; ++i) {
            look->lookAt = Vector2(0, mouseY);
            look->Update();
        }
        EXPECT_EQ(look->rotationY, mouseY > 0 ? 60.0f : -60.0f);
    }
    const Vector3 head = look->PlayerHead->localEulerAngles();
    // The loop ends looking down, at rotationY -60, and the head's x angle has the opposite sign.
    // Adding 360 and taking the remainder makes 60 and -300 count as the same angle.
    EXPECT_NEAR(std::fmod(head.x + 360, 360), 60.0f, 0.01f) << "the head tilts by the clamped angle";
}

TEST_F(FPPlayerTest, FastTurnTurnsHalfWayRoundAndStops) {
    FP_FastTurn& turn = player->gameObject().AddComponent<FP_FastTurn>();
    turn.RightTurn();
    world().Advance(3.0f);
    // The flag is static and shared by all turners, so one left set would also reach later tests.
    EXPECT_FALSE(FP_FastTurn::turn);
    // Compares by angle, not by components, since a quaternion and its negative are the same
    // rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(player->transform().rotation(), engine::Quaternion::Euler(0, 180, 0)), 0.0f, 0.01f);
}

TEST_F(FPPlayerTest, SampleWeaponFiresFifteenAtItsRateAndReloadsInASecond) {
    WeaponExample& gun = player->gameObject().AddComponent<WeaponExample>();
    gun.playerInput = input;
    world().Step(1.0f / 60);
    shot->OnPress();
    world().Advance(1.0f);
    // Shots fall at about 0, 0.15, 0.3, 0.45, 0.6, 0.75 and 0.9 s, which makes seven.
    EXPECT_EQ(gun.shotsFired, 7) << "one at once, then one each 0.15 s";
    // Fifteen shots need fourteen gaps, about 2.1 s, so three seconds in all empty the weapon and
    // show that it stops at zero with the trigger still held.
    world().Advance(2.0f);
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_EQ(gun.shotsFired, 15);
    shot->OnRelease();
    gun.Reload();
    gun.Reload(); // a second press while reloading changes nothing
    // 0.9 s and then 1.1 s lie on either side of the reload time of 1 s, so a reload that ends too
    // early or too late fails.
    world().Advance(0.9f);
    EXPECT_TRUE(gun.reloading);
    EXPECT_EQ(gun.ammo, 0);
    world().Advance(0.2f);
    EXPECT_FALSE(gun.reloading);
    EXPECT_EQ(gun.ammo, 15);
}

} // namespace
} // namespace FPKit

namespace FPKit {
namespace {

// The demo scene through the pointer: its canvas is drawn at half size, so the knob's reach of 65
// canvas units is 32.5 pixels.
TEST(FPKitDemoTest, DraggingTheStickWalksThePlayerAndTheKnobStaysWithinReach) {
    // Input and the screen size outlive the test, hence the reset here and that of the screen at
    // the end.
    engine::Input::Reset();
    engine::Screen::SetResolution(960, 540);
    engine::Runtime runtime;
    RegisterAccountComponents(runtime.types);
    RegisterFPKitComponents(runtime.types);
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("FPKitDemo"));
    runtime.world.Advance(0.5f);
    engine::GameObject* stickObject = runtime.world.Find("/Canvas/Joystick");
    ASSERT_NE(stickObject, nullptr);
    FP_Joystick& stick = *stickObject->GetComponent<FP_Joystick>();
    const auto* node = runtime.layout.Find(*stickObject);
    ASSERT_NE(node, nullptr);
    // Taken once: only the knob moves in a drag, while the joystick's own rectangle stays in
    // place.
    const Vector2 centre = node->bounds.center();
    engine::GameObject& player = *runtime.world.Find("/Player");
    const Vector3 start = player.transform().position();

    runtime.events.PointerDown(centre);
    runtime.world.Step(1.0f / 60);
    runtime.events.PointerMove(centre + Vector2(20, 0));
    runtime.world.Step(1.0f / 60);
    EXPECT_NEAR(stick.Coordinates().x, 40.0f / 65, 1e-3f) << "20 pixels are 40 canvas units";
    for (int i = 1; i <= 10; ++i) {
        // Each move replaces the offset, because it is worked out from the pointer's position and
        // not summed; the 20 pixels to the right are gone after the first one.
        runtime.events.PointerMove(centre + Vector2(0, 20.0f * static_cast<float>(i)));
        runtime.world.Step(1.0f / 60);
    }
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_NEAR(stick.stickOffset.y, 65.0f, 0.01f) << "200 pixels up is past the reach";
    EXPECT_NEAR(stick.Coordinates().y, 1.0f, 1e-4f);
    runtime.world.Advance(1.0f);
    EXPECT_GT(player.transform().position().z - start.z, 4.0f) << "walked forward";

    runtime.events.PointerUp(centre + Vector2(0, 200));
    // Long enough for the easing to reach its snap to zero, which the exact comparison of the
    // coordinates needs.
    runtime.world.Advance(1.0f);
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(stick.Coordinates(), Vector2()) << "the knob went back to the centre";
    engine::Screen::Reset();
}

} // namespace
} // namespace FPKit
