/*
 * Binds the component classes of the lobby to text names in a TypeRegistry, after the game
 * components have registered theirs. One call to RegisterSlotLobbyComponents fills the registry
 * with both sets, so a caller has no second function to run. The includes bring in the classes
 * that the AddComponent template arguments name.
 */
#include "slot/lobby/SlotLobbyComponents.h"

#include "slot/engine/SlotGameComponents.h"
#include "slot/lobby/ChestBonus.h"
#include "slot/lobby/DailyReward.h"
#include "slot/lobby/DailySpin.h"
#include "slot/lobby/DealSale.h"
#include "slot/lobby/FortuneWheel.h"
#include "slot/lobby/LobbyHud.h"
#include "slot/lobby/PayTable.h"
#include "slot/lobby/Shop.h"

namespace Vexo {

void RegisterSlotLobbyComponents(engine::TypeRegistry& types)
{
    // Pulls in the game types as well, so a caller of this function should not register them a
    // second time on the same registry.
    RegisterSlotGameComponents(types);
    // Each string is the class name without its namespace. The compiler does not compare the two,
    // so renaming a class leaves its string, and whatever data refers to that string, unchanged.
    types.AddComponent<BalanceGUIController>("BalanceGUIController");
    types.AddComponent<LevelGUIController>("LevelGUIController");
    types.AddComponent<LevelXP_PU>("LevelXP_PU");
    types.AddComponent<LobbyMenuController>("LobbyMenuController");
    types.AddComponent<LobbyController>("LobbyController");
    types.AddComponent<SlotMenuController>("SlotMenuController");
    types.AddComponent<StartButtonBehavior>("StartButtonBehavior");
    types.AddComponent<LockButton>("LockButton");
    types.AddComponent<MenuButtonTransition>("MenuButtonTransition");
    types.AddComponent<RateUsButton>("RateUsButton");
    types.AddComponent<SupportButton>("SupportButton");
    types.AddComponent<SettingsMenuController>("SettingsMenuController");
    types.AddComponent<FBholder>("FBholder");
    types.AddComponent<FaceBookGUIController>("FaceBookGUIController");
    types.AddComponent<PayTableController>("PayTableController");
    types.AddComponent<PayLineHelper>("PayLineHelper");
    types.AddComponent<PayTableIcon>("PayTableIcon");
    types.AddComponent<Purchaser>("Purchaser");
    types.AddComponent<PurchaseEvents>("PurchaseEvents");
    types.AddComponent<ShopThingHelper>("ShopThingHelper");
    types.AddComponent<ShopWindowController>("ShopWindowController");
    types.AddComponent<DealSaleController>("DealSaleController");
    types.AddComponent<DealSalePU>("DealSalePU");
    types.AddComponent<DailyRewardController>("DailyRewardController");
    types.AddComponent<DailyRewardPopUp>("DailyRewardPopUp");
    types.AddComponent<DailyRewardLine>("DailyRewardLine");
    types.AddComponent<ChestMiniGamePU>("ChestMiniGamePU");
    types.AddComponent<ChestBehavior>("ChestBehavior");
    types.AddComponent<CoinProcAnim>("CoinProcAnim");
    types.AddComponent<LampsControllerGUI>("LampsControllerGUI");
    // These classes live in VexoFW but are registered under bare names, next to the Vexo names
    // above, so a new class in either namespace needs a name not yet used here.
    types.AddComponent<VexoFW::Sector>("Sector");
    types.AddComponent<VexoFW::SpinButton>("SpinButton");
    types.AddComponent<VexoFW::ArrowBeviour>("ArrowBeviour");
    types.AddComponent<VexoFW::WheelController>("WheelController");
    types.AddComponent<VexoFW::FortuneWheelInstantiator>("FortuneWheelInstantiator");
    types.AddComponent<VexoFW::WheelStarter>("WheelStarter");
    types.AddComponent<VexoFW::PointerBehavior>("PointerBehavior");
    types.AddComponent<VexoFW::LampsPositions>("LampsPositions");
    types.AddComponent<VexoFW::WheelEvent>("WheelEvent");
    types.AddComponent<DailySpinController>("DailySpinController");
}

} // namespace Vexo
