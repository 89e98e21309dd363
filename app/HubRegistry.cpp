/*
 * Assembles the hub by passing the caller's registry, runner or runtime through one registration
 * call after another, and keeps no state of its own. In a windowed run the component types go in
 * first, then the services start, and the script commands are added once the window is open but
 * before the first scene loads.
 */
#include "app/HubRegistry.h"

#include "account/AccountComponents.h"
#include "account/AccountScriptCommands.h"
#include "account/CloudClient.h"
#include "app/DemoComponents.h"
#include "ads/AdsComponents.h"
#include "economy/EconomyComponents.h"
#include "games/match3/Match3Components.h"
#include "services/ads/AdScriptCommands.h"
#include "engine/frontend/Mask.h"
#include "engine/frontend/ScreenshotCommand.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/ScriptRunner.h"
#include "engine/scene/TypeRegistry.h"
#include "games/ballshooter/BallShooterComponents.h"
#include "games/blackjack/BlackjackComponents.h"
#include "games/fallingblocks/FallingBlocksComponents.h"
#include "games/blockpuzzle/BlockPuzzleComponents.h"
#include "games/blockpuzzle/BlockPuzzleScriptCommands.h"
#include "games/slingshot/SlingshotComponents.h"
#include "games/fpkit/FPKitComponents.h"
#include "games/solitaire/SolitaireComponents.h"
#include "games/shooter/ShooterComponents.h"
#include "games/solitaire/SolitaireScriptCommands.h"
#include "props/PropsComponents.h"
#include "props/PropsScriptCommands.h"
#include "sandbox/SandboxComponents.h"
#include "services/backend/BackendScriptCommands.h"
#include "services/notifications/NotificationToasts.h"
#include "slot/lobby/LobbyScriptCommands.h"
#include "slot/lobby/SlotLobbyComponents.h"
#include "slot/engine/SlotScriptCommands.h"
#include "slot/toolkit/SlotToolkitComponents.h"

void RegisterHubComponents(engine::TypeRegistry& types) {
    // The engine's own types are registered by the Runtime.
    RegisterDemoComponents(types);
    // The frontend types here and the navigation types below sit in the engine namespace, yet it
    // is the hub that registers them.
    engine::RegisterFrontendComponents(types);
    RegisterAccountComponents(types);
    RegisterSolitaireComponents(types);
    RegisterBlackjackComponents(types);
    RegisterShooterComponents(types);
    RegisterEconomyComponents(types);
    Vexo::RegisterSlotToolkitComponents(types);
    RegisterAdsComponents(types);
    RegisterMatch3Components(types);
    // The machine and the toolkit's types come with the lobby's.
    Vexo::RegisterSlotLobbyComponents(types);
    RegisterFallingBlocksComponents(types);
    RegisterPropsComponents(types);
    RegisterBlockPuzzleComponents(types);
    RegisterBallShooterComponents(types);
    engine::RegisterNavigationComponents(types);
    RegisterSandboxComponents(types);
    RegisterSlingshotComponents(types);
    RegisterFPKitComponents(types);
}

// A windowed run calls AddWindowCommands after this on the same runner, and its screenshot command
// must come second to take the place of the one added here.
void RegisterHubScriptCommands(engine::ScriptRunner& runner, engine::Runtime& runtime) {
    (void)runtime;
    // The lambda asks for the embedded transport each time it is called, so no pointer is fixed at
    // registration. It gives null when Embedded() has none, as the hooks are reached only through
    // that transport.
    backend::AddBackendScriptCommands(runner, []() -> backend::InProcessHooks* {
        backend::InProcessTransport* transport = CloudClient::Embedded();
        return transport ? &transport->Hooks() : nullptr;
    });
    AddAccountScriptCommands(runner);
    AddSolitaireScriptCommands(runner);
    Vexo::AddSlotScriptCommands(runner);
    Vexo::AddLobbyScriptCommands(runner);
    AddBlackjackScriptCommands(runner);
    AddPropsScriptCommands(runner);
    AddShooterScriptCommands(runner);
    services::AddNotificationScriptCommands(runner);
    services::ads::AddAdScriptCommands(runner);
    AddFallingBlocksScriptCommands(runner);
    AddBlockPuzzleScriptCommands(runner);
    AddBallShooterScriptCommands(runner);
    AddSandboxScriptCommands(runner);
    AddSlingshotScriptCommands(runner);
    // Drawn offscreen here; a window replaces it with a picture of itself.
    engine::AddScreenshotCommand(runner);
}

// RunHubWindow calls this before it installs the backend and loads a scene, so a service started
// here cannot count on either being there yet.
void StartHubServices(engine::Runtime& runtime) { services::StartNotificationToasts(runtime); }
