/*
 * Ties each economy class to the name it is registered under in the TypeRegistry; every name
 * repeats the class's own spelling, odd case and underscores included. HorseRaceTest calls this
 * before it loads its scene.
 */
#include "economy/EconomyComponents.h"

#include "economy/Horse.h"
#include "economy/HorsesCalculator.h"
#include "economy/MiningSystem.h"
#include "economy/NotificationZibber.h"
#include "economy/SmartBandWalker.h"
#include "economy/WarZone.h"
#include "economy/smartband_controller.h"
#include "economy/watchController.h"
#include "engine/scene/TypeRegistry.h"

void RegisterEconomyComponents(engine::TypeRegistry& types) {
    types.AddComponent<MiningSystem>("MiningSystem");
    types.AddComponent<NotificationZibber>("NotificationZibber");
    types.AddComponent<WarZone>("WarZone");
    types.AddComponent<watchController>("watchController");
    types.AddComponent<SliderWatch>("SliderWatch");
    types.AddComponent<smartband_controller>("smartband_controller");
    types.AddComponent<steps_calculator>("steps_calculator");
    types.AddComponent<test_pulse_zone>("test_pulse_zone");
    types.AddComponent<test_player_moove>("test_player_moove");
    types.AddComponent<simple_mouse_rotation>("simple_mouse_rotation");
    types.AddComponent<HorsesCalculator>("HorsesCalculator");
    types.AddComponent<Horse>("Horse");
    // These two go in as assets, not components; a HorseScript is held by shared pointer and
    // carries a list of speeds.
    types.AddAsset<HorseScript>("HorseScript");
    types.AddAsset<HorsesData>("HorsesData");
}
