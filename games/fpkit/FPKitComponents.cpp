/*
 * Registers the kit's nine components by name, so that a scene document can ask for them by its
 * "type" text.
 */
#include "games/fpkit/FPKitComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "games/fpkit/FPController.h"

// Renaming a string here breaks the scenes that use it; the settings records load as fields of
// their components.
void RegisterFPKitComponents(engine::TypeRegistry& types) {
    types.AddComponent<FPKit::FP_Controller>("FP_Controller");
    types.AddComponent<FPKit::FP_CameraLook>("FP_CameraLook");
    types.AddComponent<FPKit::FP_FootSteps>("FP_FootSteps");
    types.AddComponent<FPKit::FP_Input>("FP_Input");
    types.AddComponent<FPKit::FP_Joystick>("FP_Joystick");
    types.AddComponent<FPKit::FP_Lookpad>("FP_Lookpad");
    types.AddComponent<FPKit::FP_Button>("FP_Button");
    types.AddComponent<FPKit::FP_FastTurn>("FP_FastTurn");
    types.AddComponent<FPKit::WeaponExample>("WeaponExample");
}
