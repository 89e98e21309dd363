/*
 * Ties the type names used in scene documents to the toolkit's component classes, in one function
 * that fills the registry it is given.
 */
#include "slot/toolkit/SlotToolkitComponents.h"

#include "slot/toolkit/Curves.h"
#include "slot/toolkit/GlobalTimer.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SceneLoader.h"
#include "slot/toolkit/SoundMaster.h"
#include "slot/toolkit/TouchPad.h"

namespace Vexo {

// The strings are what documents hold in their "type" entries, as "SceneLoader" does in the loader
// test's scenes. A class can be renamed freely while its string stays, but changing a string
// breaks the documents that use it.
void RegisterSlotToolkitComponents(engine::TypeRegistry& types)
{
    types.AddComponent<SceneCurve>("SceneCurve");
    types.AddComponent<GuiController>("GuiController");
    types.AddComponent<SlotGuiController>("SlotGuiController");
    types.AddComponent<PopUpsController>("PopUpsController");
    types.AddComponent<AboutPopUp>("AboutPopUp");
    types.AddComponent<ScreenPU>("ScreenPU");
    types.AddComponent<WarningMessController>("WarningMessController");
    types.AddComponent<GuiFader_v2>("GuiFader_v2");
    types.AddComponent<ShowGuiPopUp>("ShowGuiPopUp");
    types.AddComponent<ProgressSlider>("ProgressSlider");
    types.AddComponent<SceneLoader>("SceneLoader");
    // A base and its derived class have an entry each, so a document picks the exact class:
    // SoundMaster alone or SlotSoundController with the loop source.
    types.AddComponent<SoundMaster>("SoundMaster");
    types.AddComponent<SlotSoundController>("SlotSoundController");
    types.AddComponent<ButtonClickSound>("ButtonClickSound");
    types.AddComponent<GUIMusicSoundButtonBehavior>("GUIMusicSoundButtonBehavior");
    types.AddComponent<SessionLocalTimer>("SessionLocalTimer");
    types.AddComponent<TouchPad>("TouchPad");
    types.AddComponent<TouchPadMessageTarget>("TouchPadMessageTarget");
    types.AddComponent<PSlider>("PSlider");
    types.AddComponent<SimpleSlider>("SimpleSlider");
    types.AddComponent<AnimCallBack>("AnimCallBack");
    types.AddComponent<CanvasSetCam>("CanvasSetCam");
    types.AddComponent<DontDestroyObj>("DontDestroyObj");
}

} // namespace Vexo
