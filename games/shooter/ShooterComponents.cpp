/*
 * Registers the shooter's weapon asset and its components with the engine's type registry, so that
 * loaded data can name them.
 */
#include "games/shooter/ShooterComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "games/shooter/CollectCoin.h"
#include "games/shooter/FloatingHealth.h"
#include "games/shooter/GenericInput.h"
#include "games/shooter/PauseMenu.h"
#include "games/shooter/PlayerParameters.h"

// Each string is the name that scene and asset text gives as "type", such as "PauseMenu"; changing
// one here breaks the data that uses the old name.
void RegisterShooterComponents(engine::TypeRegistry& types) {
    using namespace shooter;
    types.AddAsset<WeaponParam>("WeaponParam");
    types.AddComponent<ReadInputManager>("ReadInputManager");
    types.AddComponent<PlayerParameters>("PlayerParameters");
    types.AddComponent<Rotation>("Rotation");
    types.AddComponent<GUIPlayer>("GUIPlayer");
    types.AddComponent<Bullet>("Bullet");
    types.AddComponent<FloatingHealth>("FloatingHealth");
    types.AddComponent<Health>("Health");
    types.AddComponent<PauseMenu>("PauseMenu");
    types.AddComponent<CollectCoin>("CollectCoin");
    types.AddComponent<getScore>("getScore");
    types.AddComponent<AutoDestructParticle>("AutoDestructParticle");
}
