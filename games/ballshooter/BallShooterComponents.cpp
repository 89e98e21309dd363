/*
 * Connects the ball shooter to the engine: one function registers its component types by name, the
 * other adds two script commands for playing and checking a game. The shoot command plays a whole
 * turn by feeding pointer input and stepping the world itself, and the expect command compares one
 * piece of game state with a given text. Both return an empty string on success and a message on
 * failure, and both look the game up afresh at each call.
 */
#include "games/ballshooter/BallShooterComponents.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/scene/TypeRegistry.h"
#include "games/ballshooter/Ball.h"
#include "games/ballshooter/BallShooterRules.h"
#include "games/ballshooter/GameManagerShot.h"
#include "games/ballshooter/Generator.h"
#include "games/ballshooter/Obstacle.h"
#include "games/ballshooter/Player.h"
#include "games/ballshooter/Presentation.h"

void RegisterBallShooterComponents(engine::TypeRegistry& types) {
    using namespace ballshooter;
    // The registered names are plain strings, separate from the C++ class names, so renaming a
    // class does not rename its registered type.
    types.AddComponent<GameManagerShot>("GameManagerShot");
    types.AddComponent<Player>("Player");
    types.AddComponent<Ball>("Ball");
    types.AddComponent<Generator>("Generator");
    types.AddComponent<Obstacle>("Obstacle");
    types.AddComponent<PlusOneBall>("PlusOneBall");
    types.AddComponent<StartArea>("StartArea");
    types.AddComponent<CameraManager>("CameraManager");
    types.AddComponent<FieldFit>("FieldFit");
    types.AddComponent<ColorManager>("ColorManager");
    types.AddComponent<AudioManager>("AudioManager");
    types.AddComponent<DirectionalLightRotator>("DirectionalLightRotator");
    types.AddComponent<Floor>("Floor");
    types.AddComponent<TitleManager>("TitleManager");
}

namespace {
// Longest a scripted turn may take in game time before the script calls it stuck.
constexpr float TURN_LIMIT_SECONDS = 120.0f;
} // namespace

void AddBallShooterScriptCommands(engine::ScriptRunner& runner) {
    using namespace ballshooter;
    runner.AddCommand({"ballshooter-shoot", "ballshooter-shoot DX-PIXELS", 1, 1, false,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        GameManagerShot* game = FindGameManagerShot();
        Player* player = game ? game->player.Get() : nullptr;
        if (!game || !player) return "no ball shooter game in the scene";
        if (game->isGameOver()) return {}; // the turns after the end are nothing to play
        float dx = 0;
        try {
            // Text that does not start with a number and values out of float range both throw, and
            // both end in the message below.
            dx = std::stof(c.args[0]);
        } catch (...) {
            return "not a number: " + c.args[0];
        }
        engine::World& world = c.runtime.world;
        const float frame = 1.0f / 60.0f;
        // Taken before the shot, so the loop can tell that this turn has ended by the counter
        // rising above it.
        const int turn = game->turns();
        // Plays the gesture as press, drag, release with a world step between them, so a frame
        // runs in each pointer state. An argument of 90 drags from x 600 to x 690 at a constant
        // height.
        player->PointerDown(engine::Vector2(600, 200));
        world.Step(frame);
        player->PointerDrag(engine::Vector2(600 + dx, 200));
        world.Step(frame);
        player->PointerUp();
        // The limit is counted in game time, not real time: 120 seconds at 1/60 is about 7200
        // steps, run as fast as they compute.
        for (float t = 0; t < TURN_LIMIT_SECONDS; t += frame) {
            world.Step(frame);
            // A step may unload the scene, so the pointer from before the step is not reused.
            game = FindGameManagerShot();
            if (!game) return "the game left its scene during the turn";
            if (game->isGameOver()) return {};
            Generator* generator = game->obstacleGenerator.Get();
            // The turn counter alone is not enough: the command also waits until the rows have
            // stopped advancing, so that the next command finds the field at rest. Without a
            // generator there is no movement to wait for.
            if (game->turns() > turn && !(generator && generator->isAdvancing())) return {};
        }
        return "the turn did not end within " + std::to_string(static_cast<int>(TURN_LIMIT_SECONDS)) + " s";
    }});
    // Each check turns its value into text first, so numbers and true/false answers share the one
    // comparison at the end.
    runner.AddCommand({"ballshooter-expect", "ballshooter-expect score|balls|over|turns|rows|alive|life|paid VALUE", 2, 2, true,
                       [](engine::ScriptRunner::Context& c) -> std::string {
        GameManagerShot* game = FindGameManagerShot();
        if (!game) return "no ball shooter game in the scene";
        const std::string& what = c.args[0];
        Player* player = game->player.Get();
        Generator* generator = game->obstacleGenerator.Get();
        std::string actual;
        if (what == "score") actual = std::to_string(game->currentScore);
        else if (what == "balls") actual = std::to_string(player ? player->countBalls : 0);
        else if (what == "over") actual = game->isGameOver() ? "true" : "false";
        else if (what == "turns") actual = std::to_string(game->turns());
        else if (what == "rows") actual = std::to_string(generator ? generator->rowsGenerated() : 0);
        else if (what == "alive") actual = std::to_string(game->ball);
        else if (what == "life") actual = std::to_string(generator ? generator->rows.obsLife : 0);
        else if (what == "paid") {
            // The reward shown is the one of the score, and the stored best is at least the score.
            const engine::Text* coins = game->_coinText.Get();
            // A missing coin text counts as not shown, which makes the check false.
            const bool shown = coins && coins->text == std::to_string(RewardFor(game->currentScore));
            // With no stored best the default 0 is used, so a score of 0 passes and any higher
            // score needs a saved record.
            const bool best = engine::Prefs::Current().GetInt(BEST_SCORE_KEY, 0) >= game->currentScore;
            actual = shown && best ? "true" : "false";
        }
        else return "unknown check " + what;
        // The comparison is by exact text: an expected 07 does not match a found 7, and over or
        // paid must be given as true or false in lower case.
        return actual == c.args[1] ? std::string() : "expected " + c.args[1] + ", found " + actual;
    }});
}
