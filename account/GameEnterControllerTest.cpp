/*
 * Checks the hub's entry gates just below and at their thresholds, the way from the jackpot
 * welcome panel to the slot lobby, and the address behind the website button. Each test loads the
 * hub, lets it settle and presses scene buttons by path; the gate tests set the cached jetons
 * first.
 */
#include "account/AccountTestSupport.h"
#include "account/GameEnterController.h"

namespace {

class GameEnterControllerTest : public accounttest::AccountFixture {};

TEST_F(GameEnterControllerTest, GatesOpenAtTheirThreshold) {
    struct Case {
        int jetons;
        const char* button;
        const char* opens;
    };
    const Case cases[] = {
        {99, "JackpotButton", "/Canvas/WarningPanel"},
        {100, "JackpotButton", "/Canvas/JackpotWelcomePanel"},
        {49, "HorseRaceButton", "/Canvas/WarningPanel"},
        {50, "HorseRaceButton", "/Canvas/HorseRaceWelcomePanel"},
    };
    const char* panels[] = {"/Canvas/WarningPanel", "/Canvas/JackpotWelcomePanel", "/Canvas/HorseRaceWelcomePanel"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jetons) + " " + c.button);
        Load("Hub");
        Settle(2);
        // Written after settling, so that start-up work cannot replace the balance before the
        // press.
        PlayerData().Jeton = c.jetons;
        Press(std::string("/Canvas/Home/") + c.button);
        // Only one panel may be open: 99 jetons must show the warning and neither welcome panel.
        for (const char* panel : panels) EXPECT_EQ(Active(panel), std::string_view(panel) == c.opens) << panel;
        EXPECT_EQ(runtime->scenes.ActiveSceneName(), "Hub"); // a gate loads nothing itself
    }
}

TEST_F(GameEnterControllerTest, JackpotWelcomePanelOpensTheSlotLobby) {
    Load("Hub");
    Settle(2);
    PlayerData().Jeton = 100;
    Press("/Canvas/Home/JackpotButton");
    Press("/Canvas/JackpotWelcomePanel/PlayButton");
    Settle(2);
    EXPECT_EQ(runtime->scenes.ActiveSceneName(), "SlotLobby");
}

TEST_F(GameEnterControllerTest, WebsiteButtonOpensTheConfiguredAddress) {
    Load("Hub");
    Settle(2);
    Press("/Canvas/Home/WebsiteButton");
    EXPECT_EQ(links->Links(), std::vector<std::string>{"https://example.com/gamehub"});
}

} // namespace
