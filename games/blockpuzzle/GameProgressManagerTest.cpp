/*
 * Checks which stored documents are refused and that a game survives pause, quit and restart. The
 * first test feeds texts made by Doc and Limits straight to ReadSavedGame; the others run scenes
 * through BlockPuzzleScene, drive the world's pause and quit calls and compare the preference
 * store with the live board. Order matters in the scene tests: state is set after StartGame,
 * pausing writes the save, the quit has to come before the objects are destroyed, and the next
 * StartGame restores.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "games/blockpuzzle/BlockPuzzleTestSupport.h"

namespace {

using bptest::BlockPuzzleScene;

// Holds neither RemainingTime nor PlacedBombs; a test adds them through extra. The shapes argument
// is the whole element, so passing "" leaves ShapeInfo out altogether.
std::string Doc(const std::string& mode, const std::string& rows, const std::string& extra = "",
                const std::string& shapes = "<ShapeInfo>4,-1,12</ShapeInfo>") {
    return "<P><ModeName>" + mode + "</ModeName><BlockData>" + rows + "</BlockData>" + shapes +
           "<Score>7</Score><TotalRescueDone>1</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>" + extra +
           "<MovesCount>9</MovesCount></P>";
}

// Ids 0 to 18 exist here, which makes the 99 and 77 used below unknown.
SavedGameLimits Limits() {
    SavedGameLimits limits;
    limits.containerCount = 3;
    limits.shapeExists = [](int id) { return id >= 0 && id <= 18; };
    return limits;
}

TEST(SavedGameRead, RefusesWhatCannotBeRestored) {
    engine::LogCapture logs;
    const std::string row8 = "<Row>-1,-1,3,3,-1,-1,-1,-1</Row>";
    std::string wide = "<Row>";
    // Builds 33 values, one more than the widest board allowed; only the first goes without a
    // leading comma.
    for (int i = 0; i < 33; ++i) wide += i ? ",-1" : "-1";
    wide += "</Row>";
    // Blanks after the root element are still valid XML, so only the size check can refuse this
    // text: 70 * 1024 is 71680 bytes against a limit of 65536.
    std::string huge = Doc("CLASSIC", row8) + std::string(70 * 1024, ' ');
    struct Case {
        const char* what;
        std::string text;
        GameModeBlock mode;
    };
    // In the case of the bomb outside the board, row8 alone makes a board of 1 row and 8 columns,
    // so rowID 1 and columnID 8 each lie one past the end.
    const std::vector<Case> refused = {
        {"not XML", "this is not <xml", GameModeBlock::CLASSIC},
        {"no mode", Doc("PUZZLE", row8), GameModeBlock::CLASSIC},
        {"lower-case mode", Doc("classic", row8), GameModeBlock::CLASSIC},
        {"no ShapeInfo", Doc("CLASSIC", row8, "", ""), GameModeBlock::CLASSIC},
        {"timer mode without time", Doc("TIMED", row8), GameModeBlock::TIMED},
        {"bomb without counter", Doc("BLAST", row8, "<PlacedBombs><Bomb rowID=\"1\" columnID=\"2\"/></PlacedBombs>"), GameModeBlock::BLAST},
        {"unknown shape on the board", Doc("CLASSIC", "<Row>-1,99</Row><Row>-1,-1</Row>"), GameModeBlock::CLASSIC},
        {"unknown shape in a container", Doc("CLASSIC", row8, "", "<ShapeInfo>4,77</ShapeInfo>"), GameModeBlock::CLASSIC},
        {"rows of different lengths", Doc("CLASSIC", "<Row>-1,-1</Row><Row>-1</Row>"), GameModeBlock::CLASSIC},
        {"bomb outside the board", Doc("BLAST", row8, "<PlacedBombs><Bomb rowID=\"1\" columnID=\"8\" bombCounter=\"3\"/></PlacedBombs>"),
         GameModeBlock::BLAST},
        {"more shapes than containers", Doc("CLASSIC", row8, "", "<ShapeInfo>1,2,3,4</ShapeInfo>"), GameModeBlock::CLASSIC},
        {"board wider than 32", Doc("CLASSIC", wide), GameModeBlock::CLASSIC},
        {"larger than 64 KiB", huge, GameModeBlock::CLASSIC},
    };
    for (const Case& t : refused) EXPECT_FALSE(ReadSavedGame(t.text, t.mode, Limits()).has_value()) << t.what;
    // Refusals must be logged as well as returned. This works because no text in the list is
    // empty; an empty one would be turned away silently.
    EXPECT_GE(logs.Count("Saved block puzzle game not restored"), refused.size());

    // Non-numbers count as 0; a number is accepted for the mode; DOCTYPE entities are not expanded.
    auto ok = ReadSavedGame(Doc("3", row8, "<PlacedBombs><Bomb rowID=\"x\" columnID=\"2\" bombCounter=\"4\"/></PlacedBombs>"),
                            GameModeBlock::BLAST, Limits());
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->currentMode, GameModeBlock::BLAST);
    ASSERT_EQ(ok->placedBombInfo.size(), 1u);
    // The "x" was read as 0, and row 0 exists on this one-row board, so the bomb is kept rather
    // than refused.
    EXPECT_EQ(ok->placedBombInfo[0].rowID, 0);
    EXPECT_EQ(ok->score, 7);
    EXPECT_EQ(ok->movesCount, 9);
    auto entity = ReadSavedGame("<!DOCTYPE P [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + Doc("CLASSIC", "<Row>&e;</Row>"),
                                GameModeBlock::CLASSIC, Limits());
    // A refusal and a restored game both pass. If a row does come back, it must not hold "root", a
    // word a Unix passwd file normally contains.
    if (entity) {
        ASSERT_EQ(entity->blockGridInfo.size(), 1u);
        EXPECT_EQ(entity->blockGridInfo[0].find("root"), std::string::npos);
    }
}

// Each pass runs the whole cycle for one mode and ends with its key deleted, so the modes do not
// disturb each other.
TEST_F(BlockPuzzleScene, SaveOnPauseRoundTripsEachModeAndIsDroppedOnResume) {
    for (GameModeBlock mode : {GameModeBlock::CLASSIC, GameModeBlock::TIMED, GameModeBlock::BLAST, GameModeBlock::CHALLENGE}) {
        const std::string key = GameProgressManager::KeyOf(mode);
        StartGame(mode);
        ClearContainers();
        Spawner().CreateShapeWithID(*Spawner().ShapeContainers[0], 4);
        Spawner().CreateShapeWithID(*Spawner().ShapeContainers[2], mode == GameModeBlock::CHALLENGE ? 19 : 12);
        Fill(2, 2);
        Cell(2, 3).SetBlockImage({}, 3);
        if (HasBombs(mode)) Cell(3, 5).ConvertToBomb(7);
        // The fraction is there on purpose: the save keeps whole seconds, so 41.7 is stored as 41.
        if (HasTimer(mode)) Play().timeSlider->SetTime(41.7f);
        Play().MoveCount = 6;
        Play().TotalRescueDone = 1;
        ScoreManagerBlock::Instance()->Score = 321;

        runtime.world.SetApplicationPause(true);
        ASSERT_TRUE(prefs.HasKey(key)) << ModeName(mode);
        const std::string text = prefs.GetString(key);
        // This is row 2 after the set-up above: id 0 at column 2, id 3 at column 3 and -1 in the
        // six cells left alone.
        EXPECT_NE(text.find("<Row>-1,-1,0,3,-1,-1,-1,-1</Row>"), std::string::npos) << text;
        EXPECT_EQ(text.find("<?xml"), std::string::npos);
        if (HasTimer(mode)) {
            EXPECT_NE(text.find("<RemainingTime>41</RemainingTime>"), std::string::npos) << text;
        }
        if (HasBombs(mode)) {
            EXPECT_NE(text.find("<Bomb rowID=\"3\" columnID=\"5\" bombCounter=\"7\""), std::string::npos) << text;
        }

        // The window closes while paused (the quit hook, as each closing sends it): the save stays
        // for the next start of that mode.
        GameProgressManager::Instance()->OnApplicationQuit();
        // Only the quit hook called just before keeps the save here; without it OnDestroy would
        // clear the key.
        runtime.world.DestroyAll();
        ASSERT_TRUE(prefs.HasKey(key));
        // Resuming comes after the scene is gone, so no manager is left to take it as play going
        // on and delete the save.
        runtime.world.SetApplicationPause(false);
        StartGame(mode);
        EXPECT_FALSE(prefs.HasKey(key)) << "deleted once restored";
        EXPECT_TRUE(Cell(2, 2).isFilled) << ModeName(mode);
        EXPECT_EQ(Cell(2, 3).blockID, 3);
        EXPECT_EQ(Play().MoveCount, 6);
        EXPECT_EQ(Play().TotalRescueDone, 1);
        EXPECT_EQ(ScoreManagerBlock::Instance()->Score, 321);
        if (HasTimer(mode)) {
            // The clock restarts from the stored 41, not 41.7, and about 1.2 has run off by now,
            // so 39.5 to 40.1 passes.
            EXPECT_NEAR(Play().timeSlider->timeRemaining, 41.0f - 1.2f, 0.3f);
        }
        if (HasBombs(mode)) {
            EXPECT_TRUE(Cell(3, 5).isBomb);
            EXPECT_EQ(Cell(3, 5).bombCounter, 7);
        }
        const auto names = Spawner().GetAllOnBoardShapeNames();
        // Only the first container is compared: shape 4 was put there before the save.
        EXPECT_EQ(names.substr(0, 2), "4,") << names;

        // Paused and resumed while playing on: nothing stale is left behind.
        runtime.world.SetApplicationPause(true);
        EXPECT_TRUE(prefs.HasKey(key));
        runtime.world.SetApplicationPause(false);
        EXPECT_FALSE(prefs.HasKey(key));
    }
}

// Stored numbers at the ends of the range: the score and coins saturate instead of wrapping, and a
// negative coin balance starts again from the initial one.
TEST_F(BlockPuzzleScene, StoredScoreAndCoinsAtTheEndsOfTheRangeStayInIt) {
    engine::LogCapture logs;
    // Has no BlockData, so the board keeps its own size, but holds every element a CLASSIC save
    // must have.
    prefs.SetString(GameProgressManager::KeyOf(GameModeBlock::CLASSIC),
                    "<P><ModeName>CLASSIC</ModeName><ShapeInfo>4</ShapeInfo><Score>2147483647</Score>"
                    "<TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>3</MovesCount></P>");
    prefs.SetInt("coinBalance", -50);
    StartGame(GameModeBlock::CLASSIC);
    ASSERT_EQ(ScoreManagerBlock::Instance()->Score, INT_MAX);
    // One more point would already overflow an int here, so adding 100 shows that the sum is
    // capped.
    ScoreManagerBlock::Instance()->AddScore(100, true);
    runtime.world.Advance(0.5f);
    EXPECT_EQ(ScoreManagerBlock::Instance()->Score, INT_MAX);

    CurrencyManager* coins = CurrencyManager::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetCoinBalance(), coins->InitialCoinBalance);
    EXPECT_EQ(logs.Count("coin balance -50 is negative"), 1u);
    // The first addition brings the balance to the ceiling, and the second starts from there, so
    // 10 more must change neither the live balance nor the stored one.
    coins->AddCoinBalance(INT_MAX);
    coins->AddCoinBalance(10);
    EXPECT_EQ(coins->GetCoinBalance(), INT_MAX);
    EXPECT_EQ(prefs.GetInt("coinBalance"), INT_MAX);
    EXPECT_FALSE(coins->deductBalance(-5)) << "a negative price pays nothing out";
    EXPECT_EQ(coins->GetCoinBalance(), INT_MAX);
}

TEST_F(BlockPuzzleScene, EachModeKeepsItsOwnSaveAndLeavingDropsIt) {
    StartGame(GameModeBlock::CLASSIC);
    Fill(0, 0);
    runtime.world.SetApplicationPause(true);
    // The quit has to come before DestroyAll, or the destruction would drop the save that the next
    // lines look for.
    runtime.world.Quit();
    runtime.world.DestroyAll();
    ASSERT_TRUE(prefs.HasKey("GameProgressCLASSIC"));
    StartGame(GameModeBlock::TIMED);
    EXPECT_FALSE(Cell(0, 0).isFilled) << "a CLASSIC game is not offered in TIMED";
    EXPECT_TRUE(prefs.HasKey("GameProgressCLASSIC"));
    // Leaving the game screen from the pause screen drops its save.
    GameController::gameMode = GameModeBlock::CLASSIC;
    prefs.SetString("GameProgressCLASSIC", "stale");
    StartGame(GameModeBlock::CLASSIC);
    // Written again after StartGame, so the key surely exists when the screen is left, whatever
    // starting did with the first value.
    prefs.SetString("GameProgressCLASSIC", "stale");
    // The quitting flag set earlier belonged to a manager now destroyed. The present one has seen
    // no quit, so its destruction clears the key.
    Stack().DeactivateGamePlay();
    runtime.world.Advance(0.1f);
    EXPECT_FALSE(prefs.HasKey("GameProgressCLASSIC"));
}

} // namespace

namespace {
using bptest::BlockPuzzleScene;

// The window closes in the half second between paying for a rescue and its breaking the lines:
// the saved game holds the rescued board, so the coins are not spent on nothing.
TEST_F(BlockPuzzleScene, AGameSavedRightAfterAPaidRescueKeepsWhatWasBought) {
    StartGame(GameModeBlock::CLASSIC);
    // With every cell filled no shape can be placed, which is the state a rescue is offered in.
    FillWhere([](int, int) { return true; });
    Play().OnUnableToPlaceShape();
    runtime.world.Advance(2.5f);
    ASSERT_TRUE(Stack().recueScreen->activeSelf());
    CurrencyManager::Instance()->coinBalance = 250;
    Stack().recueScreen->GetComponent<Rescue>()->OnRescueWithCoinsPressed();
    // The rescue costs 200 here: 250 less 200 leaves 50, taken at the press and before any line is
    // broken.
    EXPECT_EQ(CurrencyManager::Instance()->GetCoinBalance(), 50);
    // No time is advanced after the payment, so the rescued board and score below can only come
    // from SaveGame finishing the rescue itself.
    runtime.world.SetApplicationPause(true);
    const std::string text = prefs.GetString("GameProgressCLASSIC");
    EXPECT_NE(text.find("<Row>-1,-1,-1,-1,-1,-1,-1,-1</Row>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Score>1800</Score>"), std::string::npos) << text;
    EXPECT_NE(text.find("<TotalRescueDone>1</TotalRescueDone>"), std::string::npos) << text;
    // Runs past the half second after which the rescue would act by itself; a second application
    // would change the score.
    runtime.world.Advance(1.0f);
    EXPECT_EQ(Score(), 1800) << "the rescue is applied once";
}
} // namespace
