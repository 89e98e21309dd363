/*
 * Runs the whole race scene against a test backend whose service clock the tests set by hand. A
 * typical test enters before the hour, picks a horse and a bet, moves the clock to 59:59 and waits
 * enough frames for a clock reply to start the race, then calls FinishStep on horses instead of
 * waiting for them to run. Results are read from the scene's texts and panels, the saved
 * preferences and the requests sent. That record of requests lasts across scene loads, so several
 * tests compare with a count taken earlier.
 */
#include "economy/Horse.h"
#include "economy/HorsesCalculator.h"

#include "account/AccountTestSupport.h"
#include "economy/EconomyComponents.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace {

using accounttest::AccountFixture;
using backend::PlayFabErrorCode;

class HorseRaceTest : public AccountFixture {
protected:
    void SetUp() override {
        RegisterEconomyComponents(runtime->types);
        engine::Random::InitState(1); // the shared draw picks the scripts
        RegisterAccount("Ann", "secret12");
        // The name is part of the preference key that keeps an unpaid result, hence
        // HorsePendingPayout_Ann in the tests below.
        PlayerData().DisplayName = "Ann";
    }
    // The race scene with the service clock at `iso`, after its first replies.
    void Enter(const char* iso, int frames = 10) {
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Hooks().SetClock(std::string(iso)));
        Load("HorseRace");
        Settle(frames);
    }
    // Moves the service clock without reloading the scene. The wait has to span the next clock
    // reply, since the race reacts to replies and not to the clock being set.
    void ClockTo(const char* iso, int frames = 70) {
        ASSERT_TRUE(Hooks().SetClock(std::string(iso)));
        Settle(frames);
    }
    // Looked up afresh on each call, so it stays right after a load replaces the scene. A
    // reference kept from it must not be used past the next Enter or Load.
    HorsesCalculator& Race() { return Get<HorsesCalculator>("/HorseRace"); }
    // One entry per HorseTicket update sent; the tests use it to count the races that were started
    // with a horse.
    std::vector<int> Tickets() const { return StatisticsSent("HorseTicket"); }
    // Lists the writes as key=value in the order sent, refused ones included.
    std::vector<std::string> TitleWrites() const {
        std::vector<std::string> out;
        for (const auto& body : Sent("SetTitleData")) out.push_back(body["Key"].get<std::string>() + "=" + body["Value"].get<std::string>());
        return out;
    }
    // Speed scripts whose only speed is their own index + 1, to tell them apart.
    void NumberedScripts() {
        Race().HorseScripts.clear();
        for (int i = 0; i < HorsesCalculator::SCRIPT_COUNT; ++i) {
            auto script = std::make_shared<HorseScript>();
            script->Speeds = {static_cast<float>(i + 1)};
            Race().HorseScripts.emplace_back("s" + std::to_string(i), script);
        }
        // Each script has a single speed, so state must point at entry 0.
        Race().state = 0;
    }
    // Undoes the index + 1 of NumberedScripts: a follow speed of 7 means script 6.
    std::vector<int> ScriptsDealt() {
        std::vector<int> out;
        for (const auto& f : Race().Horses) out.push_back(static_cast<int>(f->followSpeed) - 1);
        return out;
    }
};

TEST_F(HorseRaceTest, BetMultiplierStaysWithinOneToFive) {
    Enter("2026-12-30T10:20:00Z");
    HorsesCalculator& race = Race();
    race.XBetNegative();
    EXPECT_EQ(race.xBet, 1);
    // Seven steps up from 1 would reach 8 without the upper limit.
    for (int i = 0; i < 7; ++i) race.XBetPlus();
    EXPECT_EQ(race.xBet, 5);
    EXPECT_EQ(TextAt("/Canvas/StartArea/BetText"), "x5");
    EXPECT_TRUE(Active("/Canvas/WarningScreen")) << "before minute 59";
}

TEST_F(HorseRaceTest, AtFiftyNineFiftyNineWithoutAHorseOnlyTheWarningShows) {
    // The countdown text follows the device clock while the start of a race follows the service
    // clock, so this test drives the two separately. The text is what remains up to 59:59, so
    // 59:30 on the device reads 0:29.
    engine::ManualClock device(*engine::Clock::ParseIso8601("2026-12-30T10:59:30Z"));
    engine::ClockOverride useDevice(device);
    Enter("2026-12-30T10:59:30Z");
    EXPECT_TRUE(Active("/Canvas/SelectHorsePanel")) << "entering at 59:30 opens the selection at once";
    EXPECT_FALSE(Active("/Canvas/WarningScreen"));
    EXPECT_EQ(TextAt("/Canvas/TimeText"), "0:29");
    // Four seconds behind the service time set next, which shows which clock feeds the text: 0:04
    // comes from 59:55, where 59:59 would give 0:00.
    device.Set(*engine::Clock::ParseIso8601("2026-12-30T10:59:55Z"));
    ClockTo("2026-12-30T10:59:59Z");
    EXPECT_EQ(TextAt("/Canvas/TimeText"), "0:04");
    EXPECT_TRUE(Active("/Canvas/WarningTimePanel"));
    EXPECT_TRUE(Tickets().empty());
    EXPECT_FALSE(Race().RaceRunning());
    EXPECT_TRUE(Active("/Canvas/StartArea"));
    // Closed, it stays closed through the later replies of that start, the next hour's first too.
    Object("/Canvas/WarningTimePanel")->SetActive(false);
    Settle(130);
    ClockTo("2026-12-30T11:00:00Z");
    EXPECT_FALSE(Active("/Canvas/WarningTimePanel"));
    EXPECT_TRUE(Tickets().empty());
    device.Set(*engine::Clock::ParseIso8601("2026-12-30T11:00:00Z"));
    Settle(65);
    EXPECT_EQ(TextAt("/Canvas/TimeText"), "59:59") << "never 60:60";
}

TEST_F(HorseRaceTest, RepeatedFiftyNineFiftyNineRepliesStartOneRaceWithOneSpeedLoop) {
    Enter("2026-12-30T10:59:30Z");
    Race().SelectHorse(2);
    Race().XBetPlus();
    ClockTo("2026-12-30T10:59:59Z", 65);
    EXPECT_TRUE(Get<engine::LegacyAnimation>("/Horses/Horse1").IsPlaying("run"));
    // The service clock still stands at 59:59, so every further reply asks for a start again. A
    // second start would send another ticket, and a second speed loop would push _state past 3.
    Settle(190); // three more replies of 59:59
    EXPECT_EQ(Tickets(), std::vector<int>{1});
    EXPECT_TRUE(Race().RaceRunning());
    EXPECT_LE(Race()._state, 3) << "one speed change every 2 s";
    EXPECT_FALSE(Active("/Canvas/StartArea"));
    EXPECT_EQ(TextAt("/Canvas/LastTime"), "");
    // Locked until the horse finishes.
    Race().XBetPlus();
    Race().SelectHorse(4);
    EXPECT_EQ(Race().BetMultiplier(), 2);
    EXPECT_EQ(Race().selectedHorse, 2);
}

TEST_F(HorseRaceTest, ASkippedFiftyNineFiftyNineStartsOnTheFirstReplyOfTheNextHour) {
    Enter("2026-12-30T10:59:57Z");
    Race().SelectHorse(1);
    // The replies jump from 10:59:57 to 11:00:01, so none ever says 59:59. The first reply in
    // minute 0 stands in for it because the one before came from the hour just ended.
    ClockTo("2026-12-30T11:00:01Z");
    EXPECT_EQ(Tickets(), std::vector<int>{1});
    ClockTo("2026-12-30T11:00:02Z");
    EXPECT_EQ(Tickets(), std::vector<int>{1}) << "only the first reply in minute 0";
    // A reply in minute 0 after one of an earlier hour starts nothing.
    Enter("2026-12-30T12:59:57Z");
    Race().SelectHorse(1);
    // The last reply was from hour 12, so hour 13 is missing in between and the ticket list keeps
    // its single entry from the first race.
    ClockTo("2026-12-30T14:00:01Z");
    EXPECT_EQ(Tickets(), std::vector<int>{1});
}

TEST_F(HorseRaceTest, PayoutsByPlaceAndMultiplier) {
    struct Case {
        int place, bet, jetons;
    };
    // Second at x1 and third at x2 both pay 100, so the failure message names place and bet.
    for (const Case c : {Case{1, 3, 450}, Case{2, 1, 100}, Case{3, 2, 100}, Case{4, 1, -50}, Case{5, 5, -250}})
        EXPECT_EQ(Horse::Payout(c.place, c.bet), c.jetons) << c.place << " x" << c.bet;
}

TEST_F(HorseRaceTest, ScriptsAreDealtToTheHorsesInTurn) {
    Enter("2026-12-30T10:20:00Z");
    NumberedScripts();
    HorsesCalculator& race = Race();
    race.seciliScript = 0;
    std::vector<std::vector<int>> dealt;
    // Speeds only go to running horses, so deal as the race would.
    Race().SelectHorse(1);
    ClockTo("2026-12-30T10:59:59Z", 65);
    ASSERT_TRUE(race.RaceRunning());
    // The start of the race may already have dealt scripts and moved the index, so it is put back
    // before the deals that are checked.
    race.seciliScript = 0;
    for (int i = 0; i < 3; ++i) {
        race.CalculateHorseSpeed();
        dealt.push_back(ScriptsDealt());
    }
    // The index moves on before each horse is served, so a start at 0 deals script 1 first, and
    // three rounds of six horses use up 1 to 18.
    EXPECT_EQ(dealt, (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}}));
    // Four horses from index 17 cross the end of the list: 18 is the last script, then the deal
    // goes on with 0, 1 and 2.
    race.Horses.resize(4);
    race.seciliScript = 17;
    race.CalculateHorseSpeed();
    EXPECT_EQ(ScriptsDealt(), (std::vector<int>{18, 0, 1, 2}));
    // One past the last index. The deal must fall back to script 0, whereas a plain (19 + 1) % 19
    // would give 1.
    race.seciliScript = 19; // a draw of 19
    race.CalculateHorseSpeed();
    EXPECT_EQ(ScriptsDealt()[0], 0);
}

TEST_F(HorseRaceTest, TheSharedDrawWritesItsKeysInOrderAndAFailedWriteEndsTheChain) {
    engine::ScriptedRandomSource random;
    // The values are used in the order pushed: 19 becomes the script, 4 the speed.
    random.PushInt(19);
    random.PushInt(4);
    engine::RandomOverride useIt(random);
    Enter("2026-12-30T10:20:00Z", 20);
    EXPECT_EQ(Race().CalculateFirstPlayer, 0);
    EXPECT_EQ(Race().seciliScript, 19);
    // The flag goes last, so it reads 1 only after both drawn values have been written.
    EXPECT_EQ(TitleWrites(), (std::vector<std::string>{"selectScript=19", "selectSpeed=4", "CalculateHorseComplete=1"}));
    EXPECT_EQ(log->Count("Set titleData successful"), 3u);

    // Now "1": this client does not draw.
    Enter("2026-12-30T10:20:00Z", 20);
    EXPECT_EQ(Race().CalculateFirstPlayer, 1);
    EXPECT_EQ(Race().seciliScript, 0);
    // Still the three writes of the first visit, so this one added none.
    EXPECT_EQ(TitleWrites().size(), 3u);

    // Back to "0", and the first write refused: nothing more is written.
    Race().SetTitle("CalculateHorseComplete", "0");
    Settle(3);
    const std::size_t before = TitleWrites().size();
    // Only the next SetTitleData is refused, which is the first write of the new draw. It still
    // counts as sent, hence one more and not three.
    Hooks().FailNext("SetTitleData", PlayFabErrorCode::ServiceUnavailable);
    Load("HorseRace");
    Settle(10);
    EXPECT_EQ(TitleWrites().size(), before + 1) << "a refused write stops the chain";
    EXPECT_TRUE(log->Contains("Got error setting titleData:"));
}

TEST_F(HorseRaceTest, ATitleFlagThatIsNotANumberIsLoggedAndTakenAsMissing) {
    Enter("2026-12-30T10:20:00Z", 20);
    const std::size_t before = TitleWrites().size();
    // Starts from 1 so that a bad value read as 0 would show: the flag would change and a draw
    // would write its keys.
    Race().CalculateFirstPlayer = 1;
    backend::GetTitleDataResult reply;
    reply.Data["CalculateHorseComplete"] = "yes";
    Race().OnTitleData(reply);
    Settle(5);
    EXPECT_TRUE(log->Contains("not a number; taken as missing"));
    EXPECT_EQ(Race().CalculateFirstPlayer, 1);
    EXPECT_EQ(TitleWrites().size(), before);
}

TEST_F(HorseRaceTest, BadConfigurationTurnsTheRaceOffAndSelectionsAreChecked) {
    Enter("2026-12-30T10:20:00Z");
    HorsesCalculator& race = Race();
    race.SelectHorse(3);
    race.SelectHorse(2);
    EXPECT_FALSE(Get<Horse>("/Horses/Horse3").selected);
    EXPECT_TRUE(Get<Horse>("/Horses/Horse2").selected) << "only the last choice is marked";
    EXPECT_GT(Object("/Canvas/StartArea/Horse2Button")->transform().localScale.x, 1.0f) << "and its button shows it";
    EXPECT_EQ(Object("/Canvas/StartArea/Horse3Button")->transform().localScale.x, 1.0f);
    race.SelectHorse(7);
    EXPECT_TRUE(log->Contains("there is no horse 7"));
    EXPECT_EQ(race.selectedHorse, 2);
    // Zero means no horse and clears the mark, unlike 7, which is refused and leaves the earlier
    // choice in place.
    race.SelectHorse(0);
    EXPECT_EQ(race.selectedHorse, 0);
    EXPECT_FALSE(Get<Horse>("/Horses/Horse2").selected);

    // Too few scripts, or one too short for `state`: the race is off at scene start.
    engine::GameObject& obj = runtime->world.CreateObject("Broken");
    // Inactive while it is built, so the script list can be cut to 3 before the start-up check
    // runs on activation.
    obj.SetActive(false);
    auto& broken = obj.AddComponent<HorsesCalculator>();
    broken.HorseScripts.resize(3);
    obj.SetActive(true);
    Settle(2);
    EXPECT_FALSE(broken.Configured());
    EXPECT_TRUE(log->Contains("the race is off: it has 3 speed scripts, at least 19 are needed"));
    // With a horse chosen, the missing configuration is the only thing left to stop the start.
    broken.selectedHorse = 1;
    broken.StartRaceTime();
    EXPECT_FALSE(broken.RaceRunning());
}

TEST_F(HorseRaceTest, EachHorseFinishesOnceAndThePlayersBetSettlesOnce) {
    Enter("2026-12-30T10:59:30Z");
    Race().SelectHorse(2);
    Race().XBetPlus();
    Race().XBetPlus(); // x3
    ClockTo("2026-12-30T10:59:59Z", 65);
    ASSERT_TRUE(Race().RaceRunning());
    Horse& first = Get<Horse>("/Horses/Horse5");
    Horse& mine = Get<Horse>("/Horses/Horse2");
    // Horse 5 takes first place, so the player's horse comes second and x3 pays 100 * 3 = 300. Had
    // the repeated call counted, the player would be third with 150.
    first.FinishStep();
    first.FinishStep(); // crossing again counts nothing
    mine.FinishStep();
    mine.FinishStep();
    Settle(3);
    EXPECT_EQ(Horse::order, 2);
    EXPECT_EQ(StatisticsSent("Jackpot"), std::vector<int>{300});
    EXPECT_EQ(TextAt("/Canvas/Result/PlaceText"), "2.");
    EXPECT_EQ(TextAt("/Canvas/Result/FinalText"), "300");
    EXPECT_TRUE(Active("/Canvas/Result/WinPanel"));
    EXPECT_TRUE(Active("/Canvas/Result/Congs"));
    EXPECT_TRUE(Get<engine::LegacyAnimation>("/Horses/Horse2").IsPlaying("idle"));
    EXPECT_FALSE(Active("/Canvas/StartArea")) << "until every horse is in";
    // With horses 2 and 5 already in, these four complete the field of six, which ends the race
    // and reopens the start area.
    for (int i : {1, 3, 4, 6}) Get<Horse>("/Horses/Horse" + std::to_string(i)).FinishStep();
    Settle(130);
    EXPECT_FALSE(Race().RaceRunning());
    EXPECT_TRUE(Active("/Canvas/StartArea")) << "the next race can be chosen";

    // The next hour's race starts from a fresh count, without the last result on screen.
    Race().SelectHorse(1);
    ClockTo("2026-12-30T11:59:59Z", 70);
    // No scene is loaded between the two races, so it is not Horse::Awake that brings the count
    // back to 0.
    EXPECT_EQ(Horse::order, 0);
    EXPECT_FALSE(mine.Finished());
    EXPECT_FALSE(Active("/Canvas/Result/WinPanel"));
    EXPECT_FALSE(Active("/Canvas/Result/PlaceText"));
    EXPECT_EQ(Tickets(), (std::vector<int>{1, 1}));
}

TEST_F(HorseRaceTest, AFifthPlaceChargesTheBetAndARefusedResultIsKeptForTheNextVisit) {
    Enter("2026-12-30T10:59:30Z");
    Race().SelectHorse(6);
    for (int i = 0; i < 4; ++i) Race().XBetPlus(); // x5
    ClockTo("2026-12-30T10:59:59Z", 65);
    // Four finishers ahead put the player's horse in fifth place: -50 * 5 = -250.
    for (int i = 1; i <= 4; ++i) Get<Horse>("/Horses/Horse" + std::to_string(i)).FinishStep();
    // Set only now, after the ticket of the race start has gone out, so that the refusal hits the
    // Jackpot update and not the ticket.
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Get<Horse>("/Horses/Horse6").FinishStep();
    Settle(3);
    // The result is shown although the backend refused it; the amount waits in the preferences.
    EXPECT_EQ(TextAt("/Canvas/Result/FinalText"), "-250");
    EXPECT_TRUE(Active("/Canvas/Result/LosePanel"));
    EXPECT_EQ(Prefs().GetInt("HorsePendingPayout_Ann"), -250);
    const std::size_t before = StatisticsSent("Jackpot").size();
    Enter("2026-12-30T10:20:00Z");
    // A second visit, to show that the kept amount is sent once and its key then removed.
    Enter("2026-12-30T10:20:00Z");
    EXPECT_EQ(StatisticsSent("Jackpot").size(), before + 1);
    EXPECT_EQ(StatisticsSent("Jackpot").back(), -250);
    EXPECT_FALSE(Prefs().HasKey("HorsePendingPayout_Ann"));
}

TEST_F(HorseRaceTest, APayoutWhoseReplyComesAfterLeavingTheSceneIsPaidOnce) {
    Enter("2026-12-30T10:59:30Z");
    Race().SelectHorse(1);
    ClockTo("2026-12-30T10:59:59Z", 65);
    const std::size_t before = StatisticsSent("Jackpot").size();
    // Holding the reply keeps the payment open while the scene is replaced, so the answer arrives
    // when the calculator that sent it has gone.
    Hooks().HoldReplies(true);
    Get<Horse>("/Horses/Horse1").FinishStep();
    Get<Horse>("/Horses/Horse1").FinishStep();
    Load("HorseRace"); // left while the reply is out
    Settle(3);
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(3);
    EXPECT_EQ(StatisticsSent("Jackpot").size(), before + 1);
    EXPECT_EQ(StatisticsSent("Jackpot").back(), 150);
    // No key may be left after the late success, or the next visit would pay the 150 again.
    EXPECT_FALSE(Prefs().HasKey("HorsePendingPayout_Ann"));

    // The same with a refusal: kept, and sent on the next visit only.
    Race().SelectHorse(1);
    ClockTo("2026-12-30T11:59:59Z", 65);
    Hooks().HoldReplies(true);
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Get<Horse>("/Horses/Horse1").FinishStep();
    Load("HorseRace");
    Settle(3);
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(3);
    EXPECT_EQ(Prefs().GetInt("HorsePendingPayout_Ann"), 150);
    // Counted after the refused attempt, so the one extra update can only come from the visit that
    // follows.
    const std::size_t kept = StatisticsSent("Jackpot").size();
    Enter("2026-12-30T12:20:00Z");
    EXPECT_EQ(StatisticsSent("Jackpot").size(), kept + 1);
    EXPECT_FALSE(Prefs().HasKey("HorsePendingPayout_Ann"));
}

TEST_F(HorseRaceTest, BarriersSwitchToJumpAndBackToRun) {
    Enter("2026-12-30T10:20:00Z");
    Horse& horse = Get<Horse>("/Horses/Horse1");
    engine::Collider& barrier = Get<engine::BoxCollider>("/Zones/Barrier1");
    horse.OnTriggerEnter(barrier);
    EXPECT_TRUE(Get<engine::LegacyAnimation>("/Horses/Horse1").IsPlaying("jump"));
    horse.OnTriggerExit(barrier);
    EXPECT_TRUE(Get<engine::LegacyAnimation>("/Horses/Horse1").IsPlaying("run"));
    // The finish zone does reach FinishStep, but at 10:20 no race runs and it returns before
    // counting.
    horse.OnTriggerEnter(Get<engine::BoxCollider>("/Zones/Finish"));
    EXPECT_EQ(Horse::order, 0) << "no race is running";
}

} // namespace
