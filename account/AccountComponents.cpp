/*
 * Gives the scene type registry one entry for each account type, pairing the C++ class with a text
 * name that is spelled exactly like the class.
 */
#include "account/AccountComponents.h"

#include "account/AddScoreToPlayFab.h"
#include "account/AvatarDovrel.h"
#include "account/CoinManager.h"
#include "account/DisplayNameText.h"
#include "account/ControlData.h"
#include "account/DotLine.h"
#include "account/GameEnterController.h"
#include "account/GotoWWW.h"
#include "account/GuestController.h"
#include "account/HomeSceneScreen.h"
#include "account/LoadScene.h"
#include "account/PlayFabLogin.h"
#include "account/PlayFabScoreGlobal.h"
#include "account/PlayFabTablePunctuation.h"
#include "account/RememberAccount.h"
#include "account/SetOnlineState.h"
#include "account/ShowPassword.h"
#include "account/StartController.h"
#include "engine/scene/TypeRegistry.h"

// Belongs right after a runtime is created and before its first scene is loaded, which is the
// order the test fixture keeps. A new account component needs its include above and a line here,
// otherwise this registry has no entry for it.
void RegisterAccountComponents(engine::TypeRegistry& types) {
    // Data goes in as an asset and not as a component: components such as AddScoreToPlayFab refer
    // to it for the player's balances.
    types.AddAsset<Data>("Data");
    types.AddComponent<PlayFabLogin>("PlayFabLogin");
    types.AddComponent<RememberAccount>("RememberAccount");
    types.AddComponent<ShowPassword>("ShowPassword");
    types.AddComponent<SetOnlineState>("SetOnlineState");
    types.AddComponent<AddScoreToPlayFab>("AddScoreToPlayFab");
    types.AddComponent<PlayFabTablePunctuation>("PlayFabTablePunctuation");
    types.AddComponent<PlayFabScoreGlobal>("PlayFabScoreGlobal");
    types.AddComponent<ControlData>("ControlData");
    types.AddComponent<StartController>("StartController");
    types.AddComponent<LoadScene>("LoadScene");
    types.AddComponent<GameEnterController>("GameEnterController");
    types.AddComponent<AvatarDovrel>("AvatarDovrel");
    types.AddComponent<GotoWWW>("GotoWWW");
    types.AddComponent<GuestController>("GuestController");
    types.AddComponent<HomeSceneScreen>("HomeSceneScreen");
    types.AddComponent<CoinManager>("CoinManager");
    types.AddComponent<DotLine>("DotLine");
    types.AddComponent<DisplayNameText>("DisplayNameText");
}
