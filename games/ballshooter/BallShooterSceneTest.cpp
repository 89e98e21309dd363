// The title and the game scene from their documents: aim and volley, returned balls and
// plus-ones, stalled balls, damage and destruction, the wall push, game over with its reward and
// best score, camera shake, colours, sound and the pause menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ads/AdsComponents.h"
#include "account/AccountComponents.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "games/ballshooter/Ball.h"
#include "games/ballshooter/BallShooterComponents.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Generator.h"
#include "games/ballshooter/Obstacle.h"
#include "games/ballshooter/Player.h"
#include "games/ballshooter/Presentation.h"

namespace {

namespace fs = std::filesystem;
using namespace ballshooter;

// Runs the real scene documents in a runtime of its own, with preferences in a temporary folder,
// random draws from the test's source and the log captured. Tests call Open first, then drive the
// components directly and step the world by hand, so time passes only when a test asks for it.
class BallShooterScene : public testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folder. The folder has to exist before the preferences file is opened in it, hence the comma
    // expression that creates it first.
    BallShooterScene()
        : folder(fs::temp_directory_path() / ("bs-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name())),
          prefs((fs::create_directories(folder), folder / "prefs.db")), useStore(prefs), useDraws(draws) {
        // Input is static and would otherwise carry a held key or button over from an earlier
        // test.
        engine::Input::Reset();
        RegisterAccountComponents(runtime.types);
        RegisterBallShooterComponents(runtime.types);
        RegisterAdsComponents(runtime.types);
    }
    ~BallShooterScene() override {
        // The documents load cleanly and nothing in play logs an error or a warning (but the
        // reward's, with no backend here).
        for (const auto& line : logs.Lines()) {
            // The reward's line is let through because paying at game over reports it, and here it
            // cannot be sent.
            if (line.text.find("statistic 'Jackpot' not sent") != std::string::npos) continue;
            EXPECT_TRUE(line.level == engine::LogLevel::Info) << line.text;
        }
        // The display size is static too, so a test that sets it must not pass it on to the next.
        engine::Screen::Reset();
        std::error_code ec;
        // With the error code a failed removal does not throw out of the destructor.
        fs::remove_all(folder, ec);
    }
    // The game scene with its first row in place.
    void Open() {
        // A failed ASSERT in here leaves Open but not the test that called it, which then goes on
        // with the pointers that were not yet set.
        ASSERT_TRUE(runtime.scenes.LoadSceneNow("BallShooterGame"));
        // Half a second is enough for the first row to be generated and to finish its move.
        runtime.world.Advance(0.5f);
        game = FindGameManagerShot();
        ASSERT_NE(game, nullptr);
        player = game->player.Get();
        ASSERT_NE(player, nullptr);
        generator = game->obstacleGenerator.Get();
        ASSERT_NE(generator, nullptr);
        ASSERT_EQ(generator->rowsGenerated(), 1);
    }
    // Dereferences the lookup at once, so the game scene must be loaded.
    engine::GameObject& Obstacles() { return *runtime.world.Find("/Obstacles"); }
    void ClearField() {
        engine::Transform& parent = Obstacles().transform();
        // Counting upward relies on Destroy leaving the children in place until the step below; if
        // they went at once, every second one would be skipped.
        for (std::size_t i = 0; i < parent.childCount(); ++i) engine::Object::Destroy(&parent.GetChild(i).gameObject());
        runtime.world.Step(1.0f / 60.0f);
    }
    // An object of a template under the obstacle parent, at a world position.
    engine::GameObject& Place(const char* kind, engine::Vector3 at, int life = 1) {
        auto prefab = runtime.resources.GetTemplate(std::string("ballshooter/") + kind);
        engine::GameObject& object = prefab->Instantiate(runtime.world, &Obstacles());
        // Set in world space after parenting, because the parent itself moves: after the first row
        // it stands at z -1.4, and a local position would be off by that much.
        object.transform().SetPosition(at);
        // Templates without an Obstacle ignore the life given.
        if (Obstacle* o = object.GetComponent<Obstacle>()) o->SetLife(life);
        return object;
    }
    void Shoot(float dx) {
        // A whole gesture without a frame between its parts. Only the distance from the press
        // counts: dx 0 shoots straight ahead, dx -150 aims at 50 degrees.
        player->PointerDown(engine::Vector2(600, 300));
        player->PointerDrag(engine::Vector2(600 + dx, 300));
        player->PointerUp();
    }
    // Frames until the turn has ended and the rows have moved, at most limit seconds.
    bool PlayOutTurn(float limit = 60.0f) {
        // The count is read before the first step, so a turn that ended before this call is not
        // taken for the one awaited.
        const int turn = game->turns();
        for (float t = 0; t < limit; t += 1.0f / 60.0f) {
            runtime.world.Step(1.0f / 60.0f);
            // The turn is counted before the rows have come to rest, so both conditions are needed
            // before a test may look at positions.
            if (game->turns() > turn && !generator->isAdvancing()) return true;
        }
        return false;
    }
    std::string TextAt(const char* path) {
        engine::GameObject* object = runtime.world.Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // A missing object or text gives a value of its own, so a comparison fails readably
        // instead of crashing and cannot be mistaken for an empty label.
        return text ? text->text : "<none>";
    }
    bool Active(const char* path) {
        engine::GameObject* object = runtime.world.Find(path);
        // A path that finds nothing counts as inactive.
        return object && object->activeInHierarchy();
    }
    // Rewards are counted by their log lines, one for each attempt to send.
    std::size_t Rewards() const { return logs.Count("statistic 'Jackpot'"); }
    std::size_t BallsInField() const { return runtime.world.FindGameObjectsWithTag("Ball").size(); }

    // The order of these members matters. The folder comes before the preferences stored in it,
    // and each override after the object it installs. The runtime comes after all of them, so it
    // is destroyed first, while the store, the draws and the log are still there.
    fs::path folder;
    engine::Prefs prefs;
    engine::PrefsOverride useStore;
    engine::ScriptedRandomSource draws{11};
    engine::RandomOverride useDraws;
    engine::LogCapture logs;
    engine::Runtime runtime;
    // Pointers into the loaded scene, filled by Open. They have to be looked up again after the
    // scene is loaded anew.
    GameManagerShot* game = nullptr;
    Player* player = nullptr;
    Generator* generator = nullptr;
};

TEST_F(BallShooterScene, TheTitleLeadsToTheGameByBuildIndex) {
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("BallShooter"));
    // Checks on both sides of the change: the title still stands at 1.9 s and has gone by 2.1 s.
    runtime.world.Advance(1.9f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "BallShooter");
    runtime.world.Advance(0.2f);
    EXPECT_EQ(runtime.scenes.ActiveSceneName(), "BallShooterGame");
}

TEST_F(BallShooterScene, StartsWithOneBallARowAndAWindowSizedNotFullScreen) {
    // Has to come before Open, since the game takes half the display when its scene starts: 2560
    // by 1440 gives 1280 by 720.
    engine::Screen::SetDisplaySize(2560, 1440);
    Open();
    EXPECT_EQ(runtime.world.time.targetFrameRate, 60);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_EQ(player->countBalls, 1);
    EXPECT_EQ(TextAt("/Canvas/TopBar/Score"), "0");
    EXPECT_TRUE(Active("/Player/Arrow"));
    EXPECT_GE(runtime.world.FindGameObjectsWithTag("Diamond").size(), 2u) << "the first row has both diamonds";
    // The first row has already moved one step of 1.4 toward the player.
    EXPECT_FLOAT_EQ(Obstacles().transform().position().z, -1.4f);
}

TEST_F(BallShooterScene, AimVolleySpacingAndReturnedBallsCount) {
    Open();
    player->PointerDown(engine::Vector2(400, 300));
    player->PointerDrag(engine::Vector2(700, 300));
    // 300 pixels to the right would be -100 degrees and stop at -70.
    EXPECT_FLOAT_EQ(player->dragDistance, -70.0f);
    player->PointerDrag(engine::Vector2(250, 300));
    // The drag is measured from the press at 400, not from the last position: 250 - 400 = -150
    // gives 50, whereas -450 from 700 would have hit the limit of 70.
    EXPECT_FLOAT_EQ(player->dragDistance, 50.0f);
    // Back at the press point the aim is 0, so the shot goes straight ahead.
    player->PointerDrag(engine::Vector2(400, 300));
    player->PointerUp();
    EXPECT_FALSE(Active("/Player/Arrow"));
    EXPECT_TRUE(player->isShooting);

    ClearField();
    ASSERT_TRUE(PlayOutTurn());
    // The turn just played brought a new row, which would stand in the way of the volley.
    ClearField();
    // Three balls straight ahead, and a plus-one in their way: four come back.
    player->countBalls = 3;
    Place("PlusOne", engine::Vector3(0, 0, 2));
    draws.PushInt(180); // the copy flies straight back
    Shoot(0);
    int seen[4] = {};
    // 24 frames make 0.4 s. The first four frames fill the array, then entries 1 to 3 are
    // overwritten after 6, 12 and 18 steps, so only entry 0 keeps its early value.
    for (int frame = 0; frame < 4 * 6; ++frame) {
        runtime.world.Step(1.0f / 60.0f);
        if (frame < 4) seen[frame % 4] = game->ball;
        if (frame == 5) seen[1] = game->ball;  // 0.1 s
        if (frame == 11) seen[2] = game->ball; // 0.2 s
        if (frame == 17) seen[3] = game->ball; // 0.3 s
    }
    EXPECT_EQ(seen[0], 0) << "the first ball waits 0.1 s";
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 2);
    EXPECT_EQ(seen[3], 3);
    ASSERT_TRUE(PlayOutTurn());
    // Three balls shot and one copy from the plus-one all return, and the next volley has that
    // many.
    EXPECT_EQ(player->countBalls, 4);
    EXPECT_EQ(Player::ballCountComeBack, 0);
    EXPECT_EQ(game->ball, 0);
    EXPECT_EQ(BallsInField(), 0u);
    EXPECT_TRUE(Active("/Player/Arrow"));
    EXPECT_FLOAT_EQ(runtime.world.Find("/Player/Arrow")->transform().localEulerAngles().y, 0.0f);
    EXPECT_FALSE(player->isShooting);
    // One row from the start and one for each of the two turns.
    EXPECT_EQ(generator->rowsGenerated(), 3);
}

TEST_F(BallShooterScene, AStalledBallIsCountedBackWithoutNaN) {
    Open();
    ClearField();
    player->countBalls = 1;
    Shoot(0);
    // The first ball leaves after 0.1 s, so just after that there is exactly one in the field.
    runtime.world.Advance(0.12f);
    ASSERT_EQ(BallsInField(), 1u);
    engine::GameObject* ball = runtime.world.FindWithTag("Ball");
    auto* body = ball->GetComponent<engine::Rigidbody>();
    ball->transform().SetPosition(engine::Vector3(0, 0, 3));
    body->velocity = engine::Vector3();
    body->isKinematic = true; // held where it is, as a wedged ball would be
    runtime.world.Advance(1.5f);
    // The ball is given some time to move on: the turn is still open after 1.5 s and must end
    // within the next 2 s.
    EXPECT_EQ(game->turns(), 0) << "not yet";
    const engine::Vector3 p = ball->transform().position();
    // Dividing a zero velocity by its own length would give NaN, which would then spread to the
    // position.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(body->velocity.x) && std::isfinite(body->velocity.z));
    ASSERT_TRUE(PlayOutTurn(2.0f));
    EXPECT_EQ(player->countBalls, 1);
    EXPECT_EQ(BallsInField(), 0u);
}

TEST_F(BallShooterScene, DamageScoresAndEachKindBreaksItsOwnWay) {
    Open();
    ClearField();
    engine::GameObject& rect = Place("Rectangle", engine::Vector3(-4.2f, 0, 5), 2);
    engine::GameObject& diamond = Place("Diamond", engine::Vector3(2.1f, 0, 8.8f), 1);
    // One row behind the first rectangle, close enough to be hit if breaking an obstacle also
    // reached its neighbours.
    engine::GameObject& beside = Place("Rectangle", engine::Vector3(-4.2f, 0, 6.4f), 1);
    runtime.world.Step(1.0f / 60.0f);
    Obstacle* r = rect.GetComponent<Obstacle>();
    r->Damage(1);
    EXPECT_EQ(rect.transform().Find("Life")->gameObject().GetComponent<engine::WorldText>()->text, "1");
    EXPECT_EQ(game->currentScore, 1);
    EXPECT_EQ(TextAt("/Canvas/TopBar/Score"), "1");
    // Taken while the objects are alive. After the step below the plain references may no longer
    // be used, while a Ref tells whether its object still exists.
    engine::Ref<engine::GameObject> rectRef(&rect), diamondRef(&diamond), besideRef(&beside);
    r->Damage(1);
    diamond.GetComponent<Obstacle>()->Damage(1);
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_FALSE(rectRef);
    EXPECT_FALSE(diamondRef);
    EXPECT_TRUE(besideRef) << "only the obstacle itself goes";
    ASSERT_NE(runtime.world.Find("/Obstacles"), nullptr) << "a diamond leaves the rows' parent alone";
    // One point for each life taken: two from the rectangle and one from the diamond.
    EXPECT_EQ(game->currentScore, 3);
    EXPECT_TRUE(runtime.world.Find("/Main Camera")->GetComponent<CameraManager>()->isShaking());
    // The rows still move.
    const float z = Obstacles().transform().position().z;
    generator->Advance();
    runtime.world.Advance(0.5f);
    // Exactly one row step, so the parent survived the diamond and still carries the rows.
    EXPECT_FLOAT_EQ(Obstacles().transform().position().z, z - 1.4f);
}

TEST_F(BallShooterScene, ABombTakesItsNeighboursWholeLifeAndGoesAThirdOfASecondLater) {
    Open();
    ClearField();
    engine::GameObject& bomb = Place("Bomb", engine::Vector3(0, 0, 5));
    // One column and one row away (1.4 each), unlike the next rectangle, which is 2.8 to the side
    // in the bomb's own row.
    engine::GameObject& near = Place("Rectangle", engine::Vector3(1.4f, 0, 6.4f), 7);
    engine::GameObject& far = Place("Rectangle", engine::Vector3(2.8f, 0, 5), 7);
    runtime.world.Step(1.0f / 60.0f);
    engine::Ref<engine::GameObject> bombRef(&bomb), nearRef(&near), farRef(&far);
    bomb.GetComponent<Obstacle>()->Damage(1);
    runtime.world.Advance(0.3f);
    EXPECT_TRUE(bombRef) << "still there at 0.3 s";
    EXPECT_FALSE(nearRef) << "a diagonal neighbour takes all its life";
    EXPECT_TRUE(farRef) << "two columns away is out of reach";
    // The bomb's own point plus the seven lives of the neighbour it destroyed.
    EXPECT_EQ(game->currentScore, 1 + 7);
    runtime.world.Advance(0.1f);
    EXPECT_FALSE(bombRef);
}

TEST_F(BallShooterScene, LongRunsAlongTheWallsArePushedBackAfterTheTenthHit) {
    Open();
    ClearField();
    engine::GameObject& object = *player->CreateBall(engine::Vector3(0, 0, 2), 90);
    Ball* ball = object.GetComponent<Ball>();
    auto* body = object.GetComponent<engine::Rigidbody>();
    // The collisions are made by hand and passed straight to the ball, so the count of hits does
    // not depend on the physics. Only the object that was hit is filled in.
    engine::Collision wall;
    wall.gameObject = runtime.world.Find("/Field/Walls/LeftWall");
    engine::Collision other;
    other.gameObject = runtime.world.Find("/Player");
    // Gives the ball almost no forward speed before a single step, so whatever z speed comes out
    // is the push.
    auto vzAfterStep = [&] {
        body->velocity = engine::Vector3(0, 0, 0.001f);
        runtime.world.Step(0.02f);
        return body->velocity.z;
    };
    for (int i = 0; i < 10; ++i) ball->OnCollisionEnter(wall);
    EXPECT_GT(vzAfterStep(), -1.0f) << "ten hits: no push";
    // Without a new start the ten hits that follow would make twenty in all, and the push would
    // come too early.
    ball->OnCollisionEnter(other);
    for (int i = 0; i < 10; ++i) ball->OnCollisionEnter(wall);
    EXPECT_GT(vzAfterStep(), -1.0f) << "another collision started the count again";
    ball->OnCollisionEnter(wall);
    EXPECT_LT(vzAfterStep(), -5.0f) << "the eleventh in a row pushes toward the player";
}

TEST_F(BallShooterScene, GameOverPaysOnceByScoreAndKeepsTheBestScore) {
    Open();
    ClearField();
    // Exactly on a tier's edge, so the reward shown below must be 60.
    game->AddScore(2000);
    // Two rectangles of one row reach the start area in the same step.
    Place("Rectangle", engine::Vector3(-1.4f, 0, -3.1f));
    Place("Rectangle", engine::Vector3(1.4f, 0, -3.1f));
    runtime.world.Advance(0.1f);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(runtime.world.time.timeScale, 0.0f);
    // Two obstacles arrived, yet one reward was sent: the first arrival ends the game and the
    // second finds it over.
    EXPECT_EQ(Rewards(), 1u);
    EXPECT_TRUE(Active("/Canvas/GameOverPanel"));
    EXPECT_EQ(TextAt("/Canvas/GameOverPanel/Box/Score"), "2000");
    EXPECT_EQ(TextAt("/Canvas/GameOverPanel/Box/Reward"), "60");
    EXPECT_EQ(TextAt("/Canvas/GameOverPanel/Box/Best"), "2000");
    EXPECT_EQ(prefs.GetInt("BestScoreShot"), 2000);
    // Neither a second game over nor the end of a continue may pay again.
    game->GameOver();
    game->ContinueFinish();
    runtime.world.Advance(0.5f);
    EXPECT_EQ(Rewards(), 1u) << "later arrivals are ignored";

    // A lower score in the next game: the stored best stays and is shown.
    game->Restart();
    runtime.world.Advance(0.5f);
    // Restart loads the scene anew, so the old pointer is stale. The player and generator pointers
    // are stale as well and are not used below.
    game = FindGameManagerShot();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isGameOver());
    // Game over had stopped the time; the new game must not start frozen.
    EXPECT_EQ(runtime.world.time.timeScale, 1.0f);
    // One point below the lowest tier, and less than the stored best.
    game->AddScore(999);
    game->GameOver();
    EXPECT_EQ(Rewards(), 1u) << "999 pays nothing and sends nothing";
    EXPECT_EQ(TextAt("/Canvas/GameOverPanel/Box/Reward"), "0");
    EXPECT_EQ(TextAt("/Canvas/GameOverPanel/Box/Best"), "2000");
    EXPECT_EQ(prefs.GetInt("BestScoreShot"), 2000);
}

TEST_F(BallShooterScene, ShakeEndsAtTheStartAndTheColoursFollowTheHue) {
    Open();
    auto* cam = runtime.world.Find("/Main Camera")->GetComponent<CameraManager>();
    // A copy taken before the shake, to compare with afterwards.
    const engine::Vector3 start = cam->transform().localPosition;
    cam->Shake(1.0f, 0.5f);
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_NE(cam->transform().localPosition, start);
    runtime.world.Advance(0.6f);
    // Compared exactly: the camera must be put back at its start, since a small remainder would
    // add up over many shakes.
    EXPECT_EQ(cam->transform().localPosition, start);
    EXPECT_FALSE(cam->isShaking());

    auto* colours = runtime.world.Find("/Colors")->GetComponent<ColorManager>();
    float h1 = 0, s1 = 0, v1 = 0, h2 = 0, s2 = 0, v2 = 0;
    engine::Color::RGBToHSV(colours->color1, h1, s1, v1);
    engine::Color::RGBToHSV(colours->color2, h2, s2, v2);
    EXPECT_NEAR(s1, 0.7f, 1e-3);
    EXPECT_NEAR(v2, 0.8f, 1e-3);
    // Adding 1 before the remainder handles a hue that wrapped: 0.01 - 0.99 + 1 = 0.02, the same
    // as for 0.52 and 0.5.
    EXPECT_NEAR(std::fmod(h2 - h1 + 1.0f, 1.0f), 0.02f, 1e-3);
    auto* floor = runtime.world.Find("/Field/Floor")->GetComponent<engine::MeshRenderer>();
    // The floor takes the first colour and the walls the second, so both must follow whenever the
    // colours change.
    EXPECT_EQ(floor->material(0)->GetColor("_ColorBottom"), colours->color1);
    auto* wall = runtime.world.Find("/Field/Walls/TopWall")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(wall->material(0)->GetColor("_ColorBottom"), colours->color2);
    // Near the top of the circle the second hue comes round to the start.
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(ColorManager::SecondColor(engine::Color::HSVToRGB(0.99f, 0.7f, 0.7f)), h, s, v);
    EXPECT_NEAR(h, 0.01f, 1e-3);
}

// Hears every sound start, as a front end would.
struct SoundLog final : engine::AudioOutput {
    // Takes the place of the current output and remembers it, so the destructor can put it back.
    // As a local of the test it goes before the fixture's runtime, which then no longer reports to
    // it.
    SoundLog() : previous(engine::AudioOutput::SetCurrent(this)) {}
    ~SoundLog() override { engine::AudioOutput::SetCurrent(previous); }
    // Keeps a copy of the clip's name, so nothing here depends on the clip living on.
    void Started(const engine::AudioSource&, const engine::AudioClip& clip, bool, float) override { started.push_back(clip.name); }
    void Stopped(const engine::AudioSource&) override {}
    void Changed(const engine::AudioSource&) override {}
    std::size_t Count(const std::string& name) const { return static_cast<std::size_t>(std::count(started.begin(), started.end(), name)); }
    std::vector<std::string> started;
    engine::AudioOutput* previous;
};

TEST_F(BallShooterScene, RapidCollisionsPlayOneSoundAtATimeAndBreaksTheirOwn) {
    SoundLog sounds;
    // Written before the scene is opened, so the game starts with its sound on.
    prefs.SetString("AudioSetting", "On");
    Open();
    ClearField();
    auto* audio = game->GetComponent<AudioManager>();
    // Five hits within one frame: the first starts the clip and the rest are dropped while it
    // plays.
    for (int i = 0; i < 5; ++i) audio->PlayCollision();
    EXPECT_EQ(sounds.Count("bs_hit"), 1u);
    runtime.world.Advance(0.1f); // the clip has ended
    audio->PlayCollision();
    EXPECT_EQ(sounds.Count("bs_hit"), 2u);
    // The hit clip has just started again, so the break sound must not be held back by it.
    Place("Rectangle", engine::Vector3(0, 0, 5)).GetComponent<Obstacle>()->Damage(1);
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_EQ(sounds.Count("bs_break"), 1u);
}

TEST_F(BallShooterScene, SoundSettingPauseMenuAndTheBackKey) {
    prefs.SetString("AudioSetting", "On");
    Open();
    auto* toggle = runtime.world.Find("/Canvas/TopBar/Sound")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn);
    auto* audio = game->GetComponent<AudioManager>();
    auto* source = game->GetComponent<engine::AudioSource>();
    audio->PlayCollision();
    EXPECT_TRUE(source->isPlaying());
    // Changing the toggle has to store the setting as well as silence the game.
    toggle->SetIsOn(false);
    EXPECT_EQ(prefs.GetString("AudioSetting"), "Off");
    EXPECT_TRUE(logs.Contains("Off"));
    // Lets the earlier clip run out, so a silent source below means that the new hit did not start
    // one.
    runtime.world.Advance(0.2f);
    audio->PlayCollision();
    EXPECT_FALSE(source->isPlaying()) << "no sound while the setting is off";

    game->AddScore(12);
    runtime.world.Find("/Canvas/TopBar/MenuButton")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(runtime.world.time.timeScale, 0.0f);
    EXPECT_TRUE(Active("/Canvas/PausePanel"));
    EXPECT_EQ(TextAt("/Canvas/PausePanel/Box/Score"), "12");
    // The store is new for each test, so there is no best score yet; the current 12 does not count
    // before the game is over.
    EXPECT_EQ(TextAt("/Canvas/PausePanel/Box/Best"), "0");
    // A stopped game takes no aim.
    engine::Input::SetMousePosition(engine::Vector2(600, 300));
    engine::Input::SetMouseButton(0, true);
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_FALSE(player->isDragging);
    // Released and stepped while still paused, so the later press is a new one and not a button
    // held since the pause.
    engine::Input::SetMouseButton(0, false);
    runtime.world.Step(1.0f / 60.0f);
    // The key is held for one frame and then let go, which closes the menu and starts the time
    // again.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    runtime.world.Step(1.0f / 60.0f);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(runtime.world.time.timeScale, 1.0f);
    EXPECT_FALSE(Active("/Canvas/PausePanel"));
    // The mouse in the field aims.
    engine::Input::SetMouseButton(0, true);
    // The step between press and move lets the press register at 600, from which the drag to 450
    // is measured: -150 / -3 = 50.
    runtime.world.Step(1.0f / 60.0f);
    engine::Input::SetMousePosition(engine::Vector2(450, 300));
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(player->isDragging);
    EXPECT_FLOAT_EQ(player->dragDistance, 50.0f);
    engine::Input::SetMouseButton(0, false);
    // The release is noticed in the next step, and that is when the volley begins.
    runtime.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(player->isShooting);
}

} // namespace
