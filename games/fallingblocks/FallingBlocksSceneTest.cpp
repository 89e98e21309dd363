// The splash and the game scene from their documents: modes, scoring and levels, the timer,
// game over and its reward, best scores, sound switches, menus and the back key, consent.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/FallingBlocksComponents.h"
#include "games/fallingblocks/GameManager.h"
#include "games/fallingblocks/InputHandler.h"
#include "games/fallingblocks/MenuManager.h"
#include "games/fallingblocks/Menus.h"
#include "games/fallingblocks/Piece.h"
#include "games/fallingblocks/SoundController.h"
#include "services/links/LinkOpener.h"

namespace {

namespace fs = std::filesystem;

// Loads the real scene documents against a store of its own and works the game through its
// buttons, the back key and the clock. Links and log lines are recorded, so the tests can check
// requests that leave no other trace in the scene.
class FallingBlocksScene : public testing::Test {
protected:
    FallingBlocksScene()
        : folder(fs::temp_directory_path() / ("fb-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name())),
          prefs((fs::create_directories(folder), folder / "prefs.db")), useStore(prefs) {
        engine::Input::Reset();
        RegisterAccountComponents(runtime.types);
        RegisterFallingBlocksComponents(runtime.types);
        // Static flags outlive a scene and a test, so they are set back here or one test would
        // start paused because of another.
        InputHandler::IsPaused = false;
        RateUs::_rateOff = false;
    }
    ~FallingBlocksScene() override {
        engine::Screen::Reset();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not end the run from inside a destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Waits 0.1 s after the load, then fetches the objects the tests work with. These pointers
    // belong to the loaded scene: a test that reloads it has to fetch them again.
    void OpenGame() {
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("FallingBlocksGame"));
        runtime.world.Advance(0.1f);
        game = FindGameManager();
        ASSERT_NE(game, nullptr);
        board = game->_board.Get();
        menus = MenuManager::Instance();
        ASSERT_NE(menus, nullptr);
    }
    // Presses the button found by its path without any pointer position, so a button of a menu
    // that is already closed can be pressed too. Some tests use that for second taps.
    void Click(const char* path) {
        engine::GameObject* object = runtime.world.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Press();
    }
    // The key is down for one frame and up for the next, so each call counts as a new press.
    void Back() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        runtime.world.Step(1.0f / 60.0f);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        runtime.world.Step(1.0f / 60.0f);
    }
    std::string TextAt(const char* path) {
        engine::GameObject* object = runtime.world.Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Ends the running game: the piece cannot fall, and whatever comes next meets it or the
    // blocks below the spawn rows.
    void BlockSpawn() {
        // Fills rows 6 to 8 in columns -5 to 3 and leaves column 4 open, so none of these rows is
        // full and no lines are cleared. Tiles already there, such as those of the falling piece,
        // are kept.
        engine::Tilemap& tiles = *board->Tiles();
        for (int x = -5; x < 4; ++x)
            for (int y = 6; y < 9; ++y)
                if (!tiles.HasTile(engine::Vector3Int(x, y, 0))) tiles.SetTile(engine::Vector3Int(x, y, 0), "x");
        board->GetPiece()->HardDrop();
        // Longer than the 0.1 s lock sequence, so the blocked spawn has happened on return.
        runtime.world.Advance(0.3f);
    }
    // A payout is recognised by its log line, so clearing the log also sets this count back to
    // zero.
    std::size_t Rewards() const { return logs.Count("statistic 'Jackpot'"); }

    // The order of the members matters: the store lies in the folder, the override refers to the
    // store, and the runtime comes after them all. Destruction runs the other way, so the runtime
    // is gone before the store and the log capture.
    fs::path folder;
    engine::Prefs prefs;
    engine::PrefsOverride useStore;
    engine::LogCapture logs;
    services::LinkRecorder links;
    engine::Runtime runtime;
    GameManager* game = nullptr;
    Board* board = nullptr;
    MenuManager* menus = nullptr;
};

TEST_F(FallingBlocksScene, OpensOnTheMainMenuWithAGameBehindIt) {
    OpenGame();
    EXPECT_TRUE(logs.Contains("Successfully registered all menus."));
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Main);
    EXPECT_EQ(menus->StackSize(), 1u);
    // The game behind the menu is really running, with its piece started and tiles drawn; it is
    // only marked as a background game.
    EXPECT_TRUE(game->IsBackgroundGame());
    EXPECT_TRUE(board->GetPiece()->IsGameStarted());
    EXPECT_GT(board->Tiles()->tileCount(), 0u);
}

TEST_F(FallingBlocksScene, TheGameBehindTheMenuCarriesOnAndAChosenModeStartsClean) {
    OpenGame();
    // Ends the background game. That must leave no trace: no screen, no best score and no reward.
    BlockSpawn();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Main) << "no game-over screen for the game nobody played";
    EXPECT_FALSE(prefs.HasKey("ClassicBestScore"));
    EXPECT_EQ(Rewards(), 0u);
    runtime.world.Advance(0.1f);
    EXPECT_FALSE(board->_isGameEnd) << "it started again";
    // Four tiles are exactly one piece, so the blocks set by BlockSpawn are gone.
    EXPECT_EQ(board->Tiles()->tileCount(), 4u) << "on a clear board";

    // Leave blocks and score behind, then choose a mode.
    board->Tiles()->SetTile(engine::Vector3Int(-5, -10, 0), "x");
    // Raises the score, so that the zero and level 1 seen after the mode is chosen prove a reset.
    game->GetScoreManager()->UpdateScore(4);
    Click("/MainMenuCanvas/Panel/Fast");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Gameplay);
    EXPECT_FALSE(game->IsBackgroundGame());
    EXPECT_EQ(board->Tiles()->tileCount(), 4u);
    EXPECT_EQ(game->GetScoreManager()->_score, 0);
    EXPECT_EQ(game->GetScoreManager()->_level, 1);
    EXPECT_EQ(TextAt("/GameplayCanvas/LinesBox/Lines"), "4");
    // 0.45 s is the first entry of the fast list, so level 1 uses index 0.
    EXPECT_FLOAT_EQ(board->GetPiece()->_stepDelay, 0.45f);
}

TEST_F(FallingBlocksScene, ScoresLevelsAndSpeeds) {
    OpenGame();
    Click("/MainMenuCanvas/Panel/Classic");
    ScoreManager& score = *game->GetScoreManager();
    // One clear and the state expected after it. The steps build on each other, so their order
    // matters.
    struct Step { int rows, score, level, toGo; float delay; };
    // The scores give 20, 50, 100 and 200 points for one to four rows, and nothing for none. A
    // level asks for four rows times its number: 4, then 8, then 12. In the last step three rows
    // are cleared with two to go, and the new target is still 12, not 11.
    const Step steps[] = {
        {4, 200, 2, 8, 0.85f}, // level 1 done at once
        {0, 200, 2, 8, 0.85f}, {1, 220, 2, 7, 0.85f}, {2, 270, 2, 5, 0.85f},
        {3, 370, 2, 2, 0.85f}, {3, 470, 3, 12, 0.72f}, // rows beyond the target are not carried
    };
    for (const Step& s : steps) {
        score.UpdateScore(s.rows);
        EXPECT_EQ(score._score, s.score);
        EXPECT_EQ(score._level, s.level);
        EXPECT_EQ(score._lines, s.toGo);
        EXPECT_FLOAT_EQ(board->GetPiece()->_stepDelay, s.delay);
    }
    EXPECT_EQ(TextAt("/GameplayCanvas/ScoreBox/Score"), "470");
    EXPECT_EQ(TextAt("/GameplayCanvas/LevelBox/Level"), "3");
    // Level 500 is far beyond the list, so the index has to be held at the last entry.
    EXPECT_FLOAT_EQ(game->SpeedFor(GameMode::Classic, 500), 0.1f) << "past the list: its last speed";
    game->_mode.Get()->_fastSpeedList.clear();
    EXPECT_FLOAT_EQ(game->SpeedFor(GameMode::Fast, 3), game->_currentStepDelay) << "an empty list keeps the delay";
    // The list belongs to the mode asset and not to the game object, so it is filled again after
    // the check with an empty one.
    game->_mode.Get()->_fastSpeedList = {0.45f, 0.38f, 0.32f, 0.27f, 0.22f, 0.18f, 0.14f, 0.11f, 0.09f, 0.07f};
}

TEST_F(FallingBlocksScene, AGameOverShowsTheScreenOnceAndPaysOnce) {
    OpenGame();
    Click("/MainMenuCanvas/Panel/Classic");
    // Written directly, without any clears. BlockSpawn completes no row, so the final score stays
    // at 4000, which is worth 150.
    game->GetScoreManager()->_score = 4000;
    BlockSpawn();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::GameOver);
    EXPECT_EQ(TextAt("/GameOverCanvas/Panel/Score"), "4000");
    EXPECT_EQ(TextAt("/GameOverCanvas/Panel/Jackpot"), "150");
    EXPECT_EQ(TextAt("/GameOverCanvas/Panel/Mode"), "Classic Mode");
    EXPECT_EQ(TextAt("/GameOverCanvas/Panel/Best"), "4000");
    EXPECT_EQ(prefs.GetInt("ClassicBestScore"), 4000);
    EXPECT_EQ(Rewards(), 1u);
    // A second end (the timer, say) and the screen shown again pay nothing more.
    game->HandleGameEnd();
    menus->GetMenu(MenuType::GameOver)->SetEnable();
    EXPECT_EQ(Rewards(), 1u);
    Back();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::GameOver) << "the back key does nothing here";
}

TEST_F(FallingBlocksScene, RewardsByFinalScore) {
    // The scores lie on both sides of each limit, such as 1999 for 50 and 2000 for 100. From 20000
    // on the reward stays at 400.
    const std::pair<int, int> table[] = {{0, 0},       {999, 0},     {1000, 50},   {1999, 50},   {2000, 100},
                                         {3999, 100},  {4000, 150},  {7999, 150},  {8000, 200},  {11999, 200},
                                         {12000, 250}, {14999, 250}, {15000, 300}, {17999, 300}, {18000, 350},
                                         {19999, 350}, {20000, 400}, {90000, 400}};
    for (auto [score, jetons] : table) EXPECT_EQ(GameoverMenu::RewardFor(score), jetons) << score;
    OpenGame();
    auto* screen = static_cast<GameoverMenu*>(menus->GetMenu(MenuType::GameOver));
    // A score under 1000 still writes its 0 on the screen but sends no request.
    screen->JackpotCalculator(999, true);
    EXPECT_EQ(TextAt("/GameOverCanvas/Panel/Jackpot"), "0");
    EXPECT_EQ(Rewards(), 0u) << "no request for nothing";
}

TEST_F(FallingBlocksScene, BestScoresAreKeptPerMode) {
    prefs.SetInt("FastBestScore", 500);
    OpenGame();
    ScoreManager& score = *game->GetScoreManager();
    // 300 is below the stored 500 and must not replace it; the equal score further down changes
    // nothing either.
    score._score = 300;
    score.UpdateBestScore(GameMode::Fast);
    EXPECT_EQ(prefs.GetInt("FastBestScore"), 500) << "a lower score leaves it";
    score._score = 500;
    // Makes sure the timer mode has no stored best, so its first score has to be saved. The
    // classic key stays missing, which shows that only the given mode is written.
    prefs.DeleteKey("TimerBestScore");
    score.UpdateBestScore(GameMode::Fast);
    EXPECT_EQ(prefs.GetInt("FastBestScore"), 500);
    score.UpdateBestScore(GameMode::Timer);
    EXPECT_EQ(prefs.GetInt("TimerBestScore"), 500);
    EXPECT_FALSE(prefs.HasKey("ClassicBestScore"));
}

TEST_F(FallingBlocksScene, TheTimerShowsTwoMinutesAndEndsAfterZero) {
    OpenGame();
    Click("/MainMenuCanvas/Panel/Timer");
    // The clock is shown rounded up to whole seconds: with 119.95 s left it still reads 02:00.
    runtime.world.Advance(0.05f);
    EXPECT_EQ(TextAt("/GameplayCanvas/TimerMode/Time"), "02:00");
    // Keep the well from filling up while the clock runs.
    board->GetPiece()->UpdateStepDelay(1000.0f);
    // 30.05 s have passed and 89.95 s are left, which shows as 01:30. After the next 89.5 s there
    // are 0.45 s left, shown as 00:01 with the game still going.
    runtime.world.Advance(30.0f);
    EXPECT_EQ(TextAt("/GameplayCanvas/TimerMode/Time"), "01:30");
    runtime.world.Advance(89.5f);
    EXPECT_EQ(TextAt("/GameplayCanvas/TimerMode/Time"), "00:01");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Gameplay);
    // The total is now 120.15 s, just past the end.
    runtime.world.Advance(0.6f);
    EXPECT_EQ(TextAt("/GameplayCanvas/TimerMode/Time"), "00:00");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::GameOver) << "120 s after the start";
    EXPECT_EQ(TextAt("/GameOverCanvas/Panel/Mode"), "Timer Mode");
    // The timer's end stores a best score like any other game over.
    EXPECT_TRUE(prefs.HasKey("TimerBestScore"));
}

TEST_F(FallingBlocksScene, BackKeyAndMenuStack) {
    OpenGame();
    // On the main menu the back key puts the exit menu on top, so the stack grows to two. Pressed
    // again, it takes that menu off.
    Back();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Exit);
    EXPECT_EQ(menus->StackSize(), 2u);
    Back();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Main);
    EXPECT_EQ(menus->StackSize(), 1u);

    // The credits button works again once the credits it opened are closed.
    Click("/MainMenuCanvas/Panel/Credits");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Credit);
    EXPECT_EQ(TextAt("/CreditCanvas/Panel/Dev"), "The game hub team");
    Back();
    Click("/MainMenuCanvas/Panel/Credits");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Credit);
    Click("/CreditCanvas/Panel/Back");
    // The menu is closed by now, so this tap must not close the main menu beneath it as well.
    Click("/CreditCanvas/Panel/Back");
    EXPECT_EQ(menus->StackSize(), 1u) << "a second tap does nothing";
    EXPECT_FALSE(logs.Contains("No menus in stack"));

    Click("/MainMenuCanvas/Panel/Classic");
    // A second tap on the mode button must not start or stack anything. The stack stays at one
    // because the gameplay menu takes the place of the main menu.
    Click("/MainMenuCanvas/Panel/Classic");
    EXPECT_EQ(menus->StackSize(), 1u);
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Gameplay);
    // During play the back key pauses: time stops and the input flag is set. The next press has to
    // undo both.
    Back();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Pause);
    EXPECT_EQ(runtime.world.time.timeScale, 0.0f);
    EXPECT_TRUE(InputHandler::IsPaused);
    Back();
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Gameplay);
    EXPECT_EQ(runtime.world.time.timeScale, 1.0f);
    Click("/GameplayCanvas/PauseButton");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Pause);
    Click("/PauseCanvas/Panel/Resume");
    Click("/GameplayCanvas/PauseButton");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Pause) << "the pause button works after a resume";

    // Cleared so that the checks below can only find messages from the calls that follow.
    logs.Clear();
    // Opening an unregistered type is logged and leaves the stack as it was.
    menus->OpenMenu(MenuType::Revive);
    EXPECT_TRUE(logs.Contains("You are trying to open a Menu Revive that has not been registered."));
    EXPECT_EQ(menus->StackSize(), 1u);
    menus->RegisterMenu(*menus->GetMenu(MenuType::Pause));
    EXPECT_TRUE(logs.Contains("You are trying to register a Menu Pause that has already been registered."));
    // The stack holds one menu, so the first call empties it and the second one meets the empty
    // stack.
    menus->CloseMenu();
    menus->CloseMenu();
    EXPECT_TRUE(logs.Contains("MenuController CloseMenu ERROR: No menus in stack!"));
}

TEST_F(FallingBlocksScene, RestartAfterAReloadPlaysTheSameMode) {
    OpenGame();
    Click("/MainMenuCanvas/Panel/Fast");
    Click("/GameplayCanvas/PauseButton");
    Click("/PauseCanvas/Panel/Restart");
    // The restart reloads the scene, so the game and menu pointers from OpenGame are out of date
    // and both are fetched again.
    runtime.world.Advance(0.2f);
    game = FindGameManager();
    menus = MenuManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Gameplay);
    // The mode is a static value and so survives the reload, which lets the new scene skip the
    // main menu and play Fast again.
    EXPECT_EQ(GameManager::CurrentGameMode, GameMode::Fast);
    EXPECT_FALSE(game->IsBackgroundGame());
    // The restart came from the pause menu. Without resetting the clock and the flag the new game
    // would stand still.
    EXPECT_EQ(runtime.world.time.timeScale, 1.0f);
    EXPECT_FALSE(InputHandler::IsPaused);

    Click("/GameplayCanvas/PauseButton");
    // Home leads to the main menu with a background game behind it, unlike a restart. Both objects
    // are asked for anew here.
    Click("/PauseCanvas/Panel/Home");
    runtime.world.Advance(0.2f);
    EXPECT_EQ(MenuManager::Instance()->GetCurrentMenu(), MenuType::Main);
    EXPECT_TRUE(FindGameManager()->IsBackgroundGame());
}

TEST_F(FallingBlocksScene, SoundSwitchesAndEffectRequests) {
    // The stored switches are reversed: 1 means off and 0 means on. This one is set before the
    // load, so the controller starts with the music off.
    prefs.SetInt("musicState", 1);
    OpenGame();
    SoundController* sound = SoundController::Instance();
    ASSERT_NE(sound, nullptr);
    engine::AudioSource* music = sound->_bgMusicSource.Get();
    EXPECT_FALSE(sound->_musicEnable);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(sound->_fxEnable) << "a missing switch counts as on";
    Click("/MainMenuCanvas/Panel/Settings");
    Click("/SettingCanvas/Panel/Music");
    EXPECT_TRUE(sound->_musicEnable);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("musicState", -1), 0);
    EXPECT_EQ(runtime.world.Find("/SettingCanvas/Panel/Music/Icon")->GetComponent<engine::Image>()->sprite.name,
              "fallingblocks/on");
    Click("/SettingCanvas/Panel/Sfx");
    EXPECT_EQ(prefs.GetInt("sfxState", -1), 1);
    // The counter is read first and compared afterwards, since the game itself may have asked for
    // sounds already.
    const int before = sound->requests;
    RequestSound(AudioType::MOVE);
    EXPECT_EQ(sound->requests, before) << "effects off: nothing";
    Click("/SettingCanvas/Panel/Sfx");
    RequestSound(AudioType::MOVE);
    EXPECT_EQ(sound->requests, before + 1);
    EXPECT_NE(runtime.world.Find("Sound"), nullptr);

    // Without a controller the requests do nothing.
    sound->DestroyObject();
    // Gives the removal time to finish. The two calls after it have nothing to assert; they only
    // have to return without a controller.
    runtime.world.Advance(0.05f);
    RequestSound(AudioType::DROP);
    board->GetPiece()->Rotate(1);
}

TEST_F(FallingBlocksScene, RatingPromptEveryThirdPlayAndNeverWithACountOfZero) {
    OpenGame();
    auto* rate = runtime.world.Find("/RateCanvas")->GetComponent<RateUs>();
    // Two plays are one short of the prompt, and the third brings it up.
    for (int i = 0; i < 2; ++i) rate->ClickPlay();
    runtime.world.Advance(0.05f);
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Main);
    rate->ClickPlay();
    runtime.world.Advance(0.05f);
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Rate);
    Click("/RateCanvas/Panel/RateNow");
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Rate) << "the prompt stays open";
    // The link goes to the recorder, so the test can see that one was opened.
    EXPECT_FALSE(links.Links().empty());
    Click("/RateCanvas/Panel/Later");
    rate->_countToRate = 0;
    // Six plays would be two full rounds of the count of three, but a count of zero must never
    // bring up the prompt.
    for (int i = 0; i < 6; ++i) rate->ClickPlay();
    runtime.world.Advance(0.05f);
    EXPECT_EQ(menus->GetCurrentMenu(), MenuType::Main);
}

TEST_F(FallingBlocksScene, ConsentIsAskedOnceAndTheSplashWaitsForIt) {
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("FallingBlocks"));
    // Five seconds are well past the splash's normal two, so only the unanswered question can be
    // holding it.
    runtime.world.Advance(5.0f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "FallingBlocks") << "waits for the answer";
    EXPECT_TRUE(runtime.world.Find("/Canvas/Consent") != nullptr);
    Click("/Canvas/Consent/Panel/Policy");
    ASSERT_EQ(links.Links().size(), 1u);
    EXPECT_EQ(links.Links()[0], "https://gamehub.invalid/privacy");
    Click("/Canvas/Consent/Panel/Accept");
    // The default of 9 is not one of the stored answers, so a missing key cannot pass for the
    // expected 0.
    EXPECT_EQ(prefs.GetInt("npa", 9), 0);
    // The two seconds start with the answer and not with the load: 1.9 s is too early and 2.1 s is
    // enough.
    runtime.world.Advance(1.9f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "FallingBlocks");
    runtime.world.Advance(0.2f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "FallingBlocksGame");

    // The settings' ads button asks again.
    runtime.world.Advance(0.1f);
    Click("/MainMenuCanvas/Panel/Settings");
    Click("/SettingCanvas/Panel/Ads");
    runtime.world.Advance(0.1f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "FallingBlocks");
    // The button stores -1, which counts as not answered, so the splash shows the question again.
    EXPECT_EQ(prefs.GetInt("npa", 9), -1);
    EXPECT_TRUE(runtime.world.Find("/Canvas/Consent") != nullptr);

    // 1 is an answer as well as 0, so the splash goes on by itself after two seconds.
    prefs.SetInt("npa", 1);
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("FallingBlocks"));
    runtime.world.Advance(0.1f);
    EXPECT_EQ(runtime.world.Find("/Canvas/Consent"), nullptr) << "a stored answer skips the panel";
    runtime.world.Advance(2.0f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "FallingBlocksGame");
}

TEST_F(FallingBlocksScene, PolicyLinksAndCameraSizes) {
    // A missing prefix is added, a single one is kept and a doubled one is reduced, so all three
    // spellings open the same link.
    OpenPolicyLink("example.org/privacy");
    OpenPolicyLink("https://example.org/privacy");
    OpenPolicyLink("https://https://example.org/privacy");
    ASSERT_EQ(links.Links().size(), 3u);
    for (const auto& link : links.Links()) EXPECT_EQ(link, "https://example.org/privacy");

    OpenGame();
    auto* aspect = runtime.world.Find("/Main Camera")->GetComponent<CameraAspect>();
    engine::Camera* cam = aspect->_mainCam.Get();
    // orthographicSize is half the visible height, so 14 shows 28 rows. On the taller 900 by 1950
    // screen that would leave about 12.9 columns; at 15.1667 it is 30.33 * 900 / 1950 = 14.
    engine::Screen::SetResolution(900, 1600);
    aspect->Fit();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14.0f);
    engine::Screen::SetResolution(900, 1950);
    aspect->Fit();
    EXPECT_NEAR(cam->orthographicSize, 15.1667f, 0.01f);
}

} // namespace

namespace {

// A menu with one button it binds, and none where another should be.
class ProbeMenu : public Menu {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> missing;
    int presses = 0;
    void Start() override {
        OnButtonPressed(button, [this] {
            // Further presses are ignored from here until the menu is shown again.
            Lock(button);
            ++presses;
        });
        // The reference is left empty on purpose: binding it has to log a message and carry on.
        OnButtonPressed(missing, [] {});
    }
};

TEST(FallingBlocksMenus, AnimatedHideWaitsItsLongestTweenAndAShowCancelsIt) {
    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::GameObject& root = runtime.world.CreateRectObject("Probe");
    root.AddComponent<engine::Canvas>();
    auto& animation = root.AddComponent<MenuAnimation>();
    auto& menu = root.AddComponent<ProbeMenu>();
    menu._type = MenuType::Credit;
    menu._useAnimation = true;
    engine::GameObject& a = runtime.world.CreateRectObject("A", &root);
    engine::GameObject& b = runtime.world.CreateRectObject("B", &root);
    auto& fade = a.AddComponent<TweenUI>();
    // A hide lasts as long as its longest tween. The fade needs 0.2 + 0.3 = 0.5 s and the move 0.4
    // s, so the canvas has to stay on for 0.5 s.
    fade._onDisable = TweenStat{0.2f, 0.3f, {1, 0, 0}, {0, 0, 0}, AnimationTypes::Fade, 0};
    auto& move = b.AddComponent<TweenUI>();
    move._onDisable = TweenStat{0.4f, 0.0f, {0, 0, 0}, {0, -100, 0}, AnimationTypes::Move, 0};
    animation._objectToAnimate = {engine::Ref<TweenUI>(&fade), engine::Ref<TweenUI>(&move)};
    engine::GameObject& buttonObject = runtime.world.CreateRectObject("Button", &root);
    menu.button = engine::Ref<engine::Button>(&buttonObject.AddComponent<engine::Button>());
    // A call written in the scene survives the menu's binding.
    engine::GameObject& flag = runtime.world.CreateObject("Flag");
    // Added before the first frame, so it is already on the button when Start binds the menu's own
    // handler. The flag going inactive later shows that the binding did not wipe it.
    menu.button->onClick.AddPersistentCall(engine::Ref<engine::Object>(&flag), "SetActive", false);
    // The first frames run Start, which binds the buttons and logs the missing one.
    runtime.world.Advance(0.05f);
    EXPECT_TRUE(logs.Contains("There is a 'Button' that is not attached to the 'Probe' script,  but a script is trying "
                              "to access it."));

    menu.button->Press();
    menu.button->Press();
    EXPECT_EQ(menu.presses, 1) << "a second tap waits until the menu is shown again";
    EXPECT_FALSE(flag.activeSelf());

    menu.SetDisable();
    runtime.world.Advance(0.45f);
    auto* canvas = root.GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->enabled()) << "0.5 s: the fade's delay and duration";
    // 0.55 s after the hide began, just past its end.
    runtime.world.Advance(0.1f);
    EXPECT_FALSE(canvas->enabled());

    menu.SetEnable();
    menu.SetDisable();
    runtime.world.Advance(0.2f);
    // The first hide would have ended at 0.5 s. After another 0.6 s the canvas is still on, so
    // showing the menu has cancelled it and not merely delayed it.
    menu.SetEnable(); // shown again before the hide ended
    runtime.world.Advance(0.6f);
    EXPECT_TRUE(canvas->enabled());
    // Being shown again has also unlocked the button, so this press counts.
    menu.button->Press();
    EXPECT_EQ(menu.presses, 2);

    MenuManager& manager = runtime.world.CreateObject("Manager").AddComponent<MenuManager>();
    // Its type is left at the default, which the manager treats as None and refuses to register.
    ProbeMenu& none = runtime.world.CreateRectObject("None").AddComponent<ProbeMenu>();
    manager.RegisterMenu(none);
    EXPECT_TRUE(logs.Contains("You are trying to register a None type menu that has not allowed."));
}

} // namespace
