/*
 * Gives the type registry a name for each solitaire component, so that a scene document can ask
 * for one by string. The function keeps no state of its own and only fills the registry passed in.
 * It has to run before a scene that uses these names is loaded, as the scene tests do in their
 * fixture's constructor.
 */
#include "games/solitaire/SolitaireComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/ApplicationPauseWatcher.h"
#include "games/solitaire/Autocomplete.h"
#include "games/solitaire/BannerInset.h"
#include "games/solitaire/BehaviourSettings.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/DimScreen.h"
#include "games/solitaire/Foundation.h"
#include "games/solitaire/HintManager.h"
#include "games/solitaire/IHUD.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/SaveManager.h"
#include "games/solitaire/ScreenOrientationSwitcher.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/Stock.h"
#include "games/solitaire/Tableau.h"
#include "games/solitaire/TweenAnimator.h"
#include "games/solitaire/UIManager.h"
#include "games/solitaire/Waste.h"
#include "games/solitaire/WebGLLoader.h"

// The names are plain strings beside the template arguments, so renaming a class does not rename
// its entry. Documents go by the string; change it only together with them.
void RegisterSolitaireComponents(engine::TypeRegistry& types)
{
    types.AddComponent<AnimationQueueController>("AnimationQueueController");
    types.AddComponent<ApplicationPauseWatcher>("ApplicationPauseWatcher");
    types.AddComponent<Autocomplete>("Autocomplete");
    types.AddComponent<BannerInset>("BannerInset");
    types.AddComponent<BehaviourSettings>("BehaviourSettings");
    types.AddComponent<BoardManager>("BoardManager");
    types.AddComponent<Card>("Card");
    // ClickableBehaviour here and HintDimScreen below have no header of their own name in the
    // include list; their declarations arrive through the other headers, so dropping an include
    // that looks spare can break these lines.
    types.AddComponent<ClickableBehaviour>("ClickableBehaviour");
    types.AddComponent<DimScreen>("DimScreen");
    types.AddComponent<Foundation>("Foundation");
    types.AddComponent<HintDimScreen>("HintDimScreen");
    types.AddComponent<HintManager>("HintManager");
    types.AddComponent<IHUD>("IHUD");
    types.AddComponent<MatchStatistics>("MatchStatistics");
    types.AddComponent<SaveManager>("SaveManager");
    types.AddComponent<ScreenOrientationSwitcher>("ScreenOrientationSwitcher");
    types.AddComponent<SoundManagerCard>("SoundManagerCard");
    types.AddComponent<Stock>("Stock");
    types.AddComponent<Tableau>("Tableau");
    types.AddComponent<TweenAnimator>("TweenAnimator");
    types.AddComponent<UIManager>("UIManager");
    types.AddComponent<Waste>("Waste");
    types.AddComponent<WebGLLoader>("WebGLLoader");
}
