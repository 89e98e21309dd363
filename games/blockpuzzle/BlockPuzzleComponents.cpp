/*
 * Registers the puzzle's component and data asset classes in a type registry under text names,
 * each spelled like its class. Scene documents refer to classes by these names, so the
 * registration has to happen before a puzzle scene is loaded, as the benchmark does when it sets
 * up its game.
 */
#include "games/blockpuzzle/BlockPuzzleComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameBoardGenerator.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"
#include "games/blockpuzzle/GameProgressManager.h"
#include "games/blockpuzzle/LocalizationManagerMagic.h"
#include "games/blockpuzzle/StackManager.h"

// A new component needs a line here before a scene document can use it. The string is the key that
// documents carry: a class can be renamed in the code while its string stays, but a changed string
// no longer matches documents written with the old one.
void RegisterBlockPuzzleComponents(engine::TypeRegistry& types) {
    types.AddComponent<AudioManagerBlock>("AudioManagerBlock");
    types.AddComponent<BackgroundMusic>("BackgroundMusic");
    types.AddComponent<BlockMagic>("BlockMagic");
    types.AddComponent<BlockShapeSpawner>("BlockShapeSpawner");
    types.AddComponent<CoinBalance>("CoinBalance");
    types.AddComponent<CurrencyManager>("CurrencyManager");
    types.AddComponent<GameBoardGenerator>("GameBoardGenerator");
    types.AddComponent<GameController>("GameController");
    types.AddComponent<GameInfo>("GameInfo");
    types.AddComponent<GameOver>("GameOver");
    types.AddComponent<GamePlay>("GamePlay");
    types.AddComponent<GamePlayUI>("GamePlayUI");
    types.AddComponent<GameProgressManager>("GameProgressManager");
    types.AddComponent<HelpClassic>("HelpClassic");
    types.AddComponent<HelpPopup>("HelpPopup");
    types.AddComponent<InGameHelp>("InGameHelp");
    types.AddComponent<InputManager>("InputManager");
    types.AddComponent<LanguageButton>("LanguageButton");
    types.AddComponent<LocalizationManagerMagic>("LocalizationManagerMagic");
    types.AddComponent<LocalizedImage>("LocalizedImage");
    types.AddComponent<LocalizedText>("LocalizedText");
    types.AddComponent<MainScreen>("MainScreen");
    types.AddComponent<MusicButton>("MusicButton");
    types.AddComponent<PausedScreen>("PausedScreen");
    types.AddComponent<PopupAnimation>("PopupAnimation");
    types.AddComponent<QuitConfirm>("QuitConfirm");
    types.AddComponent<Rescue>("Rescue");
    types.AddComponent<ScoreManagerBlock>("ScoreManagerBlock");
    types.AddComponent<ScreenCloser>("ScreenCloser");
    types.AddComponent<SelectLanguage>("SelectLanguage");
    types.AddComponent<SelectMode>("SelectMode");
    types.AddComponent<ShapeAreaInput>("ShapeAreaInput");
    types.AddComponent<ShapeInfo>("ShapeInfo");
    types.AddComponent<SoundButton>("SoundButton");
    types.AddComponent<StackManager>("StackManager");
    types.AddComponent<ThemeButton>("ThemeButton");
    types.AddComponent<TimerBlock>("TimerBlock");
    types.AddComponent<Timer_Help>("Timer_Help");
    types.AddComponent<UIFontColor>("UIFontColor");
    types.AddComponent<UIImageColor>("UIImageColor");
    types.AddComponent<UIThemeManager>("UIThemeManager");
    // These two are data that components refer to and not parts of a game object, so they are
    // added as assets; the spawner's ActiveShapeBlockModule, for one, is a reference to a
    // ShapeBlockList.
    types.AddAsset<ShapeBlockList>("ShapeBlockList");
    types.AddAsset<UITheme>("UITheme");
}
