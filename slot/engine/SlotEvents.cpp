/*
 * Turns named win messages into rewards: the wheel's coins go to the player, one scatter handler
 * adds level progress and the other opens a chest window. One static instance is kept, and the
 * wheel result listener lives from the first bonus until destruction. Sounds, player and windows
 * are looked up at call time, and each may be absent.
 */
#include "slot/engine/SlotEvents.h"

#include "engine/log/Log.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/toolkit/GuiController.h"
#include "slot/toolkit/SoundMaster.h"

namespace Vexo {

void SlotEvents::Describe(engine::Settings<SlotEvents>& s)
{
    s.Field("chestsPrefab", &SlotEvents::chestsPrefab, std::string());
    s.Field("Instantiator", &SlotEvents::Instantiator);
    s.Field("autoStartMiniGame", &SlotEvents::autoStartMiniGame, true);
}

void SlotEvents::RegisterMessages(engine::MessageTable& table)
{
    table.Add("Bonus_5", &SlotEvents::Bonus_5);
    table.Add("Scatter_5", &SlotEvents::Scatter_5);
    table.Add("Scatter_4", &SlotEvents::Scatter_4);
    table.Add("LineEvent_AAA", &SlotEvents::LineEvent_AAA);
}

void SlotEvents::Awake()
{
    // A second component removes its whole game object and leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<SlotEvents>(this);
}

void SlotEvents::OnDestroy()
{
    resultConnection.Disconnect();
    // A destroyed duplicate gets here too, so the check keeps it from clearing the surviving
    // instance.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

bool SlotEvents::MiniGameStarted() const
{
    WheelLauncher* w = Instantiator.Get();
    return w != nullptr && w->MiniGameOpen();
}

void SlotEvents::Bonus_5()
{
    engine::Log::Info("-------------- Bonus 5 win --------------------");
    if (auto* sound = SlotSoundController::Instance()) {
        sound->SoundPlayBonusGame(0, nullptr);
    }
    WheelLauncher* wheel = Instantiator.Get();
    if (wheel == nullptr) {
        engine::Log::Warning("SlotEvents: no fortune wheel for the bonus");
        return;
    }
    // Connects once, before the game is created, so no result is missed. A second listener would
    // pay a 50 coin win as 100.
    if (!resultConnection.connected()) {
        resultConnection = wheel->MiniGameResultEvent.AddListener([](int coins, bool) {
            // Looked up when the result arrives, as the player may have gone while the wheel was
            // open.
            if (SlotPlayer* player = SlotPlayer::Instance()) {
                player->AddCoins(coins);
            }
        });
    }
    wheel->CreateMiniGame(autoStartMiniGame);
}

void SlotEvents::Scatter_5()
{
    engine::Log::Info("-------------- Scatter 5 win --------------------");
    if (SlotPlayer* player = SlotPlayer::Instance()) {
        player->AddLevelProgress(100);
    }
    if (auto* sound = SlotSoundController::Instance()) {
        sound->SoundPlayWinCoins(0, nullptr);
    }
}

void SlotEvents::Scatter_4()
{
    engine::Log::Info("-------------- Scatter 4 win --------------------");
    if (chestsPrefab.empty()) {
        return;
    }
    if (SlotGuiController* gui = SlotGuiController::Instance()) {
        gui->ShowPopUp(chestsPrefab);
    } else {
        engine::Log::Warning("SlotEvents: no SlotGuiController for the chest window");
    }
}

void SlotEvents::LineEvent_AAA() { engine::Log::Info("-------------- AAA win --------------------"); }

} // namespace Vexo
