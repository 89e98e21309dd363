/*
 * Ties each type to the name under which the registry knows it. The test fixture calls this before
 * it loads a scene with these components; RewardScriptable is not a Component and so goes in
 * through AddAsset.
 */
#include "games/match3/Match3Components.h"

#include "engine/scene/TypeRegistry.h"
#include "games/match3/AnimationEventManager.h"
#include "games/match3/InitScript.h"
#include "games/match3/LevelGame.h"
#include "games/match3/LevelsMap.h"
#include "games/match3/NewZibberGame.h"

void RegisterMatch3Components(engine::TypeRegistry& types) {
    types.AddComponent<NewZibberGame>("NewZibberGame");
    types.AddComponent<LevelsMap>("LevelsMap");
    types.AddComponent<MapLevel>("MapLevel");
    types.AddComponent<AnimationEventManager>("AnimationEventManager");
    types.AddComponent<InitScript>("InitScript");
    types.AddAsset<RewardScriptable>("RewardScriptable");
    types.AddComponent<LevelButton>("LevelButton");
    types.AddComponent<LevelGame>("LevelGame");
    types.AddComponent<WinPopup>("WinPopup");
}
