// The table end to end on its scene document: rounds with chosen cards and banker draws, money
// in the store, and the ways of leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "games/blackjack/BlackjackComponents.h"
#include "games/blackjack/CardsSlot.h"
#include "games/blackjack/Chip.h"
#include "games/blackjack/Dealer.h"
#include "games/blackjack/Game.h"
#include "games/blackjack/SoundManagerBJ.h"
#include "games/blackjack/UIChipsPanel.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own money store, in a folder named after the process and the test, so runs
// side by side do not share figures. Members are built in the order they are declared, not as the
// initialiser list is written: the folder path first, then the store inside it, then the override,
// and the runtime after them. The runtime is therefore also torn down while the store still
// exists.
class BlackjackScene : public testing::Test {
protected:
    BlackjackScene()
        : folder(fs::temp_directory_path() / ("bj-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name())),
          prefs((fs::create_directories(folder), folder / "prefs.db")), useStore(prefs) {
        RegisterAccountComponents(runtime.types);
        RegisterBlackjackComponents(runtime.types);
    }
    ~BlackjackScene() override {
        engine::Screen::Reset();
        std::error_code ec;
        // Failure to remove the folder is put in ec and ignored; an exception leaving a destructor
        // would end the whole test program.
        fs::remove_all(folder, ec);
    }

    // Loads the table; the first frame starts it.
    void Open() {
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("BJScene"));
        game = Game::Instance();
        ASSERT_NE(game, nullptr);
        // Set before the first Advance, so that the table starts with the scripted source. Game
        // and dealer share it, and a test queues cards as ints and banker chances as floats.
        game->random = &draws;
        game->dealer->random = &draws;
        runtime.world.Advance(0.1f);
    }
    // Card ids in the order they will be dealt.
    void Cards(std::initializer_list<int> ids) {
        for (int id : ids) draws.PushInt(id);
    }
    void Bet(int amount) {
        // Pays with the largest chips first: 250 becomes two of 100 and five of 10. Each goes
        // through AddChips, so the table's own checks and storing apply.
        for (int v : {1000, 100, 10, 1})
            while (amount >= v) {
                game->AddChips(v);
                amount -= v;
            }
    }
    void Deal() {
        game->GameStart();
        // Long enough for the deal to reach the player's turn, unless the first four cards already
        // decide the round.
        runtime.world.Advance(3.2f);
    }
    // The default covers the payout and the re-bet that follows it, back to the betting state.
    void Settle(float seconds = 8.0f) { runtime.world.Advance(seconds); }
    std::string TextAt(const char* path) {
        engine::GameObject* object = runtime.world.Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // A wrong path or an object without text gives a readable mismatch instead of a null
        // access.
        return text ? text->text : "<none>";
    }
    bool Active(const char* path) {
        engine::GameObject* object = runtime.world.Find(path);
        // A path that finds nothing counts as inactive.
        return object && object->activeInHierarchy();
    }
    // The fallback is a figure no test expects, so a missing entry cannot pass for a stored
    // amount.
    int Stored() { return prefs.GetInt("Money", -12345); }

    fs::path folder;
    engine::Prefs prefs;
    engine::PrefsOverride useStore;
    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::ScriptedRandomSource draws{3};
    Game* game = nullptr;
};

TEST_F(BlackjackScene, FirstVisitHasTheDefaultAndMoneyIsKeptAcrossVisits) {
    Open();
    EXPECT_EQ(game->money, 5000);
    EXPECT_EQ(TextAt("/Canvas/TopBar/TotalMoney"), "5000");
    // Written while the first table is open; the next Open loads the scene again, and the new
    // table must read this figure.
    prefs.SetInt("Money", 4200);
    Open();
    EXPECT_EQ(game->money, 4200);
    EXPECT_EQ(TextAt("/Canvas/TopBar/TotalMoney"), "4200");
}

TEST_F(BlackjackScene, TwentyOneAfterAHitPaysHalfAgainOnce) {
    Open();
    Bet(15);
    EXPECT_EQ(Stored(), 4985) << "the bet leaves the stored money at once";
    Cards({5, 6, 10, 9, 23}); // player 5, 6; banker 10, 9 (19); hit a ten: 21
    // The draw needs a number below the chance, and 0.05 is not below 0.05.
    draws.PushFloat(0.05f);    // the banker at 19 does not draw
    Deal();
    ASSERT_EQ(game->CurrentState(), Game::State::PlayerTurn);
    game->Hit();
    game->Hit(); // a second press while the first runs is not taken
    runtime.world.Advance(2.0f);
    EXPECT_EQ(TextAt("/Canvas/WinPanel/WinMoney"), "+22");
    EXPECT_TRUE(Active("/Canvas/WinPanel/WinBJ"));
    Settle();
    // 4985 left after the bet, plus the 15 back and 22 won, makes 5022.
    EXPECT_EQ(game->money, 5022 - 15) << "+37, and the re-bet of 15 is placed";
    EXPECT_EQ(game->chips, 15);
    EXPECT_EQ(Stored(), 5007);
    EXPECT_EQ(game->Payouts(), 1);
    EXPECT_TRUE(logs.Contains("Point: 19 : Rnd:0.05 < 0.05"));
    EXPECT_TRUE(logs.Contains("PLAYER_WIN,21"));
}

TEST_F(BlackjackScene, RoundsEndByTheirRules) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        std::vector<float> bankerDraws;
        bool hit;
        int moneyAfter; // from 5000 with a bet of 100, before any re-bet
        const char* log;
    };
    // Cards are listed as dealt: two to the player, two to the banker, then the extra ones. The
    // logged number is the winner's score, so the bust row shows the banker's 2 + 3 = 5 and not
    // the player's 26.
    const Case cases[] = {
        // 10+10 against 10+10, stand: a push gives the bet back.
        {"push", {10, 23, 36, 49}, {}, false, 5000, "NONE,0"},
        // 10+6 hits a king: 26; the banker turns over and draws nothing.
        {"bust", {10, 6, 2, 3, 13}, {}, true, 4900, "BANKER_WIN,5"},
        // Ace and king to the banker, the king face down: decided at the deal.
        {"banker 21 at the deal", {10, 9, 1, 13}, {}, false, 4900, "BANKER_WIN,21"},
        // 19 stands against 17, which draws a five (r below 0.7): 22.
        {"banker busts", {10, 9, 10, 7, 5}, {0.5f}, false, 5100, "PLAYER_WIN,19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaving first: the last table gives its re-bet back as it goes.
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("BJMenu"));
        // Written only once the old table is gone, since the re-bet it hands back would change the
        // 5000.
        prefs.SetInt("Money", 5000);
        Open();
        logs.Clear();
        Bet(100);
        for (int id : c.cards) draws.PushInt(id);
        for (float r : c.bankerDraws) draws.PushFloat(r);
        Deal();
        // A round decided at the deal never comes to the player, so there is nothing to press.
        if (game->CurrentState() == Game::State::PlayerTurn) {
            if (c.hit) game->Hit();
            else game->Stand();
        }
        // Each card the banker draws takes half a second.
        runtime.world.Advance(1.3f + 0.5f * static_cast<float>(c.bankerDraws.size()));
        EXPECT_EQ(Stored(), c.moneyAfter) << "paid, and the re-bet not yet placed";
        EXPECT_TRUE(logs.Contains(c.log));
        Settle();
        // Each row opens a new table, so the count starts again and stays at 1 even after the
        // re-bet.
        EXPECT_EQ(game->Payouts(), 1);
        EXPECT_EQ(game->CurrentState(), Game::State::Betting);
    }
}

TEST_F(BlackjackScene, DoubleStandPaysOnceAndInputWaitsForTheBettingState) {
    Open();
    Bet(100);
    // Player 19 against banker 18.
    Cards({10, 9, 10, 8});
    Deal();
    game->Stand();
    // The first Stand ends the player's turn, so this one and the Hit after it must change
    // nothing.
    game->Stand();
    game->Hit();
    runtime.world.Advance(1.5f);
    // Mid-payout: chips, Cancel and Deal are refused.
    game->AddChips(1000);
    game->ClearChips();
    game->GameStart();
    EXPECT_EQ(game->chips, 100);
    Settle();
    EXPECT_EQ(game->Payouts(), 1);
    // 4900 after the bet, plus 200 for the bet and its winnings, is 5100 before the re-bet.
    EXPECT_EQ(game->money, 5100 - 100) << "won 100, re-bet 100";
    EXPECT_EQ(game->chips, 100);
}

TEST_F(BlackjackScene, LosingEverythingGivesTheRewardAndNoRebet) {
    prefs.SetInt("Money", 100);
    Open();
    Bet(100);
    EXPECT_EQ(game->money, 0);
    // 17 against 19: the banker is already ahead and stops without drawing.
    Cards({10, 7, 10, 9});
    Deal();
    game->Stand();
    runtime.world.Advance(4.0f);
    EXPECT_TRUE(Active("/Canvas/RewardPanel"));
    EXPECT_EQ(TextAt("/Canvas/RewardPanel/RewardMoney"), "500");
    Settle();
    EXPECT_EQ(game->money, 500);
    // The 500 would cover the old bet of 100, yet it is not placed again after a reward.
    EXPECT_EQ(game->chips, 0);
    EXPECT_EQ(Stored(), 500);
    EXPECT_EQ(game->CurrentState(), Game::State::Betting);
}

TEST_F(BlackjackScene, ABrokeOrOddStoreStartsSafely) {
    struct Case { const char* name; std::function<void(engine::Prefs&)> store; int money; };
    // A stored number of zero or less ends at 500, the amount the reward gives. A value of another
    // type is treated like a first visit and gives the default 5000.
    const Case cases[] = {
        {"zero", [](engine::Prefs& p) { p.SetInt("Money", 0); }, 500},
        {"negative", [](engine::Prefs& p) { p.SetInt("Money", -300); }, 500},
        {"text", [](engine::Prefs& p) { p.SetString("Money", "lots"); }, 5000},
        {"float", [](engine::Prefs& p) { p.SetFloat("Money", 12.5f); }, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last table may still be open here. No bet is placed in this test, so it has nothing
        // to hand back over the new value.
        c.store(prefs);
        Open();
        Settle(3.0f);
        EXPECT_EQ(game->money, c.money);
        EXPECT_EQ(game->CurrentState(), Game::State::Betting);
        EXPECT_TRUE(game->CanBet(1));
    }
}

// Leaves the table in three ways: by Exit, by quitting, and by loading another scene during a
// round. Only a bet that was not yet dealt comes back.
TEST_F(BlackjackScene, ABetNotDealtGoesBackWhenTheTableIsLeft) {
    Open();
    Bet(250);
    EXPECT_EQ(Stored(), 4750);
    game->Exit();
    // The change to the other scene is checked after a frame has run, not straight after Exit.
    runtime.world.Advance(0.1f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "Hub");
    EXPECT_EQ(Stored(), 5000);

    Open();
    Bet(30);
    // No frame runs after this, so the bet must be back in the store by the time Quit returns.
    runtime.world.Quit();
    EXPECT_EQ(Stored(), 5000) << "closing the window or quitting";

    // A bet in play stays lost.
    Open();
    Bet(100);
    Cards({10, 9, 10, 8});
    Deal();
    // The cards are dealt, so the 100 taken when the bet was placed is not returned: 5000 - 100 =
    // 4900.
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("BJMenu"));
    EXPECT_EQ(Stored(), 4900);
}

TEST_F(BlackjackScene, ChipButtonsFollowTheMoneyAndPlaceTheirValue) {
    prefs.SetInt("Money", 350);
    Open();
    // One digit per button from Chip0 up, 1 for visible; "11100" means 1, 10 and 100 are offered.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < 5; ++i) s += Active(("/Canvas/ChipsPanel/Chip" + std::to_string(i)).c_str()) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "11100");
    EXPECT_FALSE(Active("/Canvas/DealButton"));
    runtime.world.Find("/Canvas/ChipsPanel/Chip2")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game->chips, 100);
    EXPECT_EQ(game->money, 250);
    // 250 is left, which still pays for a 100 chip.
    EXPECT_EQ(shown(), "11100");
    EXPECT_TRUE(Active("/Canvas/DealButton"));
    EXPECT_TRUE(Active("/Canvas/CancelButton"));
    // Bet and money change at once, but the amount on the stack is read after some time has
    // passed.
    runtime.world.Advance(0.5f);
    EXPECT_EQ(TextAt("/Canvas/Chip/Stack/Amount"), "100");
    game->AddChips(100);
    game->AddChips(100);
    // Three chips of 100 leave 50, so the 100 button goes.
    EXPECT_EQ(shown(), "11000");
    game->AddChips(100);
    EXPECT_EQ(game->chips, 300) << "a chip above the money is refused";
    game->ClearChips();
    EXPECT_EQ(game->money, 350);
    EXPECT_FALSE(Active("/Canvas/DealButton"));
}

TEST_F(BlackjackScene, CardsComeBackFreshAndNeverTwiceInPlay) {
    Open();
    // Round 1: the banker's ace is lowered to 1.
    Bet(10);
    // The ace and 5 make 16, where the banker is sure to draw. The 9 makes 25, lowered to 15,
    // still behind 19, so it draws again.
    Cards({10, 9, 1, 5, 22}); // player 19; banker A, 5 draws a nine: 25, so the ace counts 1
    draws.PushFloat(0.1f);
    Cards({36});               // 15 + 10: 25, bust
    Deal();
    game->Stand();
    Settle();
    Dealer* dealer = game->dealer.Get();
    ASSERT_NE(dealer, nullptr);
    EXPECT_EQ(dealer->InPlay(), 0);
    // The map still holds the card after it has left play, so the same object can be followed into
    // the next round.
    CardBJ* ace = dealer->cardsMap.at(1).Get();
    ASSERT_NE(ace, nullptr);
    // The lowered value stays on the card until it is dealt again; round 2 checks that it is back
    // at 11.
    EXPECT_EQ(ace->point, 1);
    // Round 2: the same ace comes again, face down to the banker.
    game->ClearChips();
    // The re-bet was cleared just before, so the bet is 10 and not 20.
    Bet(10);
    Cards({2, 3, 4, 1});
    Deal();
    EXPECT_EQ(ace->point, 11);
    EXPECT_FALSE(ace->fliped);
    EXPECT_EQ(ace->image->sprite.name, "cards/back");
    EXPECT_EQ(ace->gameObject().name, "Card1");

    // A card in play is drawn again until a free one comes.
    std::set<int> ids;
    // insert reports false for an id already in the set, so a card lying in both hands fails here.
    for (auto* slot : {game->playerSlot.Get(), game->bankerSlot.Get()})
        for (auto& card : slot->cards) EXPECT_TRUE(ids.insert(card->id).second);
    EXPECT_EQ(dealer->InPlay(), 4);

    // With every card in play none is dealt, and the hand stays as it was.
    for (int id = 1; id <= 52; ++id) draws.PushInt(id);
    std::vector<CardBJ*> extra;
    while (dealer->InPlay() < 52) extra.push_back(dealer->GetRandomCard());
    const int before = game->playerSlot->Count();
    logs.Clear();
    // With no free card left, the hit must end with a log line instead of searching on for one.
    game->Hit();
    runtime.world.Advance(1.0f);
    EXPECT_TRUE(logs.Contains("every card is in play"));
    EXPECT_EQ(game->playerSlot->Count(), before);
}

TEST_F(BlackjackScene, SingleInstancesAreFoundLazilyWithTheirLogLines) {
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_TRUE(logs.Lines().empty()) << "nothing there, nothing logged";
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("BJScene"));
    // Clears what loading the scene logged, so the next line read comes from Instance().
    logs.Clear();
    // Forgets the kept instance but leaves the component in the scene, so the next Instance() has
    // to search and logs what it finds.
    Game::DestorySingleton();
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(logs.Lines().back().text, "[Singleton] Using instance already created: Canvas\n");
    logs.Clear();
    Game::Instance();
    EXPECT_TRUE(logs.Lines().empty()) << "found once, then kept";

    // Together with the one in the scene this makes two, which the next search reports as an error
    // while still returning one of them.
    runtime.world.CreateObject("Second").AddComponent<SoundManagerBJ>();
    SoundManagerBJ::DestorySingleton();
    EXPECT_NE(SoundManagerBJ::Instance(), nullptr);
    EXPECT_EQ(logs.Lines().back().text,
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
              "the scene might fix it.\n");
    EXPECT_EQ(logs.Lines().back().level, engine::LogLevel::Error);

    // A reloaded scene gets its new table.
    engine::Ref<Game> old(Game::Instance());
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("BJScene"));
    runtime.world.Advance(0.05f);
    EXPECT_FALSE(old);
    logs.Clear();
    EXPECT_NE(Game::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains("Using instance already created: Canvas"));
    // Already true after the reload destroyed a table, although the world still runs; Instance()
    // above returned the new table all the same.
    EXPECT_TRUE(Game::ApplicationIsQuitting());
}

// Open is not called, so the fixture's scripted draws are not attached to this table and its game
// pointer stays null.
TEST_F(BlackjackScene, HeadlessScriptPlaysARound) {
    engine::ScriptRunner runner(runtime);
    AddBlackjackScriptCommands(runner);
    EXPECT_EQ(runner.RunFile("games/blackjack/Blackjack.script"), 0);
}

} // namespace
