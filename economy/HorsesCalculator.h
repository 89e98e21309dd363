#pragma once
// The hourly horse race, on the service's clock. The controller asks the service for the time
// every second; in minute 59 it opens the selection (panel, welcome sounds), the player picks a
// horse and a bet multiplier 1..5, and at 59:59 the race starts: a ticket is counted, the horses
// run their tracks and their speeds change every 2 s from the speed scripts, dealt to the horses
// in turn. A race starts at most once an hour, also when the poll skipped 59:59 (the first reply
// in minute 0 after one in minute 59 starts it), and never without a chosen horse. The bet and
// the horse are locked from the start until the player's horse finishes.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Data.h"
#include "economy/HorseScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/motion/LegacyAnimation.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/VirtualCameraRig.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"
#include "services/backend/ClientModels.h"

class AddScoreToPlayFab;
class Horse;

class HorsesCalculator : public engine::Component {
public:
    inline static constexpr int SCRIPT_COUNT = 19; // speed scripts dealt in turn: 0..18
    inline static constexpr int BET_MIN = 1;
    inline static constexpr int BET_MAX = 5;
    inline static constexpr float POLL_SECONDS = 1.0f;
    inline static constexpr float SPEED_SECONDS = 2.0f;
    inline static constexpr float CAMERA_BEHIND = -3.3f;
    inline static constexpr float CHOSEN_BUTTON_SCALE = 1.2f;
    // Stored preference (suffixed with the display name) of a race payout the service refused.
    inline static constexpr std::string_view PENDING_PAYOUT_KEY = "HorsePendingPayout_";

    static void Describe(engine::Settings<HorsesCalculator>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;

    void GetSelectHorseCalculator();
    void PlayGame();
    void SelectHorse(int horseNumber);
    void XBetPlus();
    void XBetNegative();
    void ControlPlayGame();
    void FinishRace();
    void OpenGame() {}
    void StartRaceTime();
    void CalculateHorseSpeed();

    // One reply of the service's clock (public so tests can feed replies in any order).
    void OnTime(backend::TimePoint serviceTime);
    // The title-data reply of GetSelectHorseCalculator.
    void OnTitleData(const backend::GetTitleDataResult& result);

    // Writes one title-data key; onDone runs only on success.
    void SetTitle(const std::string& key, const std::string& value, std::function<void()> onDone = {});
    // The finishing horse's payout, once per race: true when it was taken.
    bool SettleBet(int jetons);

    bool Configured() const { return configured; }
    bool RaceRunning() const { return raceRunning; }
    bool Locked() const { return raceRunning && !betSettled; }
    // The multiplier of the running race (locked at its start), else the one chosen now.
    int BetMultiplier() const { return Locked() ? lockedBet : xBet; }
    Horse* HorseOf(std::size_t index) const;

    // Settings.
    engine::Ref<engine::AudioSource> _audioSource;
    engine::AssetRef<engine::AudioClip> _raceStartSound, _raceHorseSelectSound, _raceWelcomeSound, _stadiumSound;
    engine::Ref<AddScoreToPlayFab> _addScoreToPlayFab;
    engine::Ref<engine::Text> _textLastTime;
    engine::Ref<engine::GameObject> _button;
    engine::Ref<engine::GameObject> WarningScreen;
    engine::Ref<engine::GameObject> _warningTimePanel;
    engine::Ref<engine::GameObject> _selectHorsePanel;
    std::vector<engine::AssetRef<HorseScript>> HorseScripts;
    engine::Ref<engine::Text> _warningtext;
    engine::Ref<engine::Text> _timeText;
    std::vector<engine::Ref<engine::SplineFollower>> Horses;
    std::vector<engine::Ref<engine::LegacyAnimation>> Animations;
    std::string Run = "run";
    engine::Ref<engine::VirtualCameraRig> _camera;
    std::int32_t state = 0;
    engine::Ref<engine::Text> _betText; // shows the multiplier
    std::vector<engine::Ref<engine::GameObject>> _horseButtons; // in horse order; the chosen one stands out
    engine::AssetRef<Data> _data;        // whose name keys a kept payout

    // State.
    std::int32_t xBet = 1;
    std::int32_t selectedHorse = 0;
    std::int32_t _state = 0;
    bool startSoundComplete = false;
    bool startSound = false;
    bool _onComplete = false;
    std::int32_t seciliScript = 0;
    std::int32_t seciliSpeed = 0;
    std::int32_t CalculateFirstPlayer = 0;

private:
    bool Validate();
    void TryStart(std::int64_t hour);
    void DrawBet();
    void PayPendingPayout();
    std::string PendingKey() const;
    engine::Routine ClockLoop();
    engine::Routine WelcomeSounds();
    engine::Routine SelectionPanel();
    engine::Routine StartSounds();
    engine::Routine SpeedLoop();
    engine::Routine ShowWarningText();

    bool configured = false;
    bool raceRunning = false;
    bool betSettled = false;
    int lockedBet = 1;
    bool speedLoopStarted = false;
    bool drawing = false;        // a title read or write chain is out
    std::int64_t startedHour = -1; // the service hour whose race started
    std::int64_t warnedHour = -1;  // the service hour whose start found no horse
    std::int64_t lastHour = -1;    // of the previous time reply
    int lastMinute = -1;
};
