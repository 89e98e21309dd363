/*
 * Makes the falling-blocks game known to the engine: its component and asset types go into a type
 * registry under string names, and one check command goes into a script runner. The two functions
 * share no state. When the command runs it looks up the live game or menu manager, turns one value
 * into text and compares that with the text from the script. The types have to be registered
 * before a scene that uses them is loaded, and a scene has to be loaded before the check can find
 * anything.
 */
#include "games/fallingblocks/FallingBlocksComponents.h"

#include <string>

#include "engine/scene/ScriptRunner.h"
#include "engine/scene/TypeRegistry.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/GameManager.h"
#include "games/fallingblocks/Ghost.h"
#include "games/fallingblocks/InputHandler.h"
#include "games/fallingblocks/MenuManager.h"
#include "games/fallingblocks/Menus.h"
#include "games/fallingblocks/Piece.h"
#include "games/fallingblocks/SoundController.h"

void RegisterFallingBlocksComponents(engine::TypeRegistry& types) {
    types.AddComponent<Board>("Board");
    types.AddComponent<Piece>("Piece");
    types.AddComponent<Ghost>("Ghost");
    types.AddComponent<NextShape>("NextShape");
    types.AddComponent<ButtonDownUpHandler>("ButtonDownUpHandler");
    types.AddComponent<InputHandler>("InputHandler");
    types.AddComponent<GameManager>("GameManager");
    types.AddComponent<ScoreManager>("ScoreManager");
    types.AddComponent<TimerMode>("TimerMode");
    types.AddComponent<SoundController>("SoundController");
    types.AddComponent<MenuManager>("MenuManager");
    types.AddComponent<MenuInput>("MenuInput");
    types.AddComponent<MenuAnimation>("MenuAnimation");
    types.AddComponent<TweenUI>("TweenUI");
    types.AddComponent<MainMenu>("MainMenu");
    types.AddComponent<GameplayMenu>("GameplayMenu");
    types.AddComponent<PauseMenuStakko>("PauseMenuStakko");
    types.AddComponent<GameoverMenu>("GameoverMenu");
    types.AddComponent<CreditMenu>("CreditMenu");
    types.AddComponent<ExitMenu>("ExitMenu");
    types.AddComponent<RateMenu>("RateMenu");
    types.AddComponent<SettingMenu>("SettingMenu");
    types.AddComponent<LoadingMenu>("LoadingMenu");
    types.AddComponent<RateUs>("RateUs");
    types.AddComponent<Loading>("Loading");
    types.AddComponent<CameraAspect>("CameraAspect");
    // The data objects go through AddAsset because they are referenced as assets and not attached
    // to a game object.
    types.AddAsset<TetrominoDataSO>("TetrominoDataSO");
    types.AddAsset<GameModeSO>("GameModeSO");
    types.AddAsset<AudioDataSO>("AudioDataSO");
    types.AddAsset<CreditDataSO>("CreditDataSO");
    types.AddAsset<PolicyDataSO>("PolicyDataSO");
}

void AddFallingBlocksScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand({"fallingblocks-expect", "fallingblocks-expect score|level|lines|menu|mode|ended|tiles|shape VALUE",
                       2, 2, true, [](engine::ScriptRunner::Context& c) -> std::string {
        // Looked up first but tested for null further down, so a menu check still works in a scene
        // without a game.
        GameManager* game = FindGameManager();
        const std::string& what = c.args[0];
        std::string actual;
        if (what == "menu") {
            MenuManager* menus = MenuManager::Instance();
            if (!menus) return "no menu manager in the scene";
            actual = MenuTypeName(menus->GetCurrentMenu());
        } else {
            if (!game) return "no falling-blocks game in the scene";
            // A missing score manager reads as 0 for score, level and lines, so a check for 0
            // passes without one.
            const ScoreManager* score = game->GetScoreManager();
            Board* board = game->_board.Get();
            if (what == "score") actual = std::to_string(score ? score->_score : 0);
            else if (what == "level") actual = std::to_string(score ? score->_level : 0);
            else if (what == "lines") actual = std::to_string(score ? score->_lines : 0);
            else if (what == "mode") actual = GameModeName(GameManager::CurrentGameMode);
            else if (what == "ended") actual = game->_isGameEnd ? "true" : "false";
            else if (what == "tiles") actual = std::to_string(board && board->Tiles() ? board->Tiles()->tileCount() : 0);
            else if (what == "shape") actual = board ? DataStakko::Name(board->_currentData.tetromino) : "?";
            else return "unknown check " + what;
        }
        return actual == c.args[1] ? std::string() : "expected " + c.args[1] + ", found " + actual;
    }});
}
