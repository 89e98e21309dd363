/*
 * Checks the guest notice, the sign-in button and the start panel through stored preferences,
 * which carry state from one scene load or restart to the next. The first and last tests load real
 * scenes; the middle one builds just the objects it needs.
 */
#include "account/AccountTestSupport.h"
#include "account/GuestController.h"
#include "account/StartController.h"

namespace {

class GuestControllerTest : public accounttest::AccountFixture {};

TEST_F(GuestControllerTest, GuestNoticeShowsOncePerDevice) {
    Load("Hub");
    Settle(1);
    EXPECT_FALSE(Active("/Canvas/GuestNotice")); // no guest number yet
    Prefs().SetString("guest", "3");
    Load("Hub");
    Settle(1);
    EXPECT_TRUE(Active("/Canvas/GuestNotice"));
    EXPECT_EQ(Prefs().GetInt("CompletedGuest"), 1);
    // The guest number is still "3" after the restart, so it is the CompletedGuest mark that keeps
    // the notice closed.
    Restart();
    Load("Hub");
    Settle(1);
    EXPECT_FALSE(Active("/Canvas/GuestNotice"));
}

TEST_F(GuestControllerTest, UnfinishedGuestSignInShowsTheSignInButton) {
    engine::GameObject& root = runtime->world.CreateObject("Root");
    engine::GameObject& closed = runtime->world.CreateObject("Closed", &root);
    engine::GameObject& button = runtime->world.CreateObject("LoginButton", &root);
    button.SetActive(false);
    Prefs().SetInt("GuestLogin", 1);
    auto& controller = root.AddComponent<GuestController>();
    controller._ClosedPanel = &closed;
    controller._LoginButton = &button;
    Settle(1);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(closed.activeSelf());
}

TEST_F(GuestControllerTest, StartPanelIsShownUntilPlayIsPressed) {
    Load("Login");
    Settle(2);
    EXPECT_EQ(runtime->scenes.ActiveSceneName(), "StartPanel");
    Press("/Canvas/PlayButton");
    Settle(2);
    EXPECT_EQ(Prefs().GetInt("StartPanel"), 1);
    EXPECT_EQ(runtime->scenes.ActiveSceneName(), "Login");
    // Settles once more to show that the login scene does not bounce back to the start panel.
    Settle(2);
    EXPECT_EQ(runtime->scenes.ActiveSceneName(), "Login");
}

} // namespace
