/*
 * Runs the race from clock replies: ClockLoop asks for the service time, OnTime splits each reply
 * into hour, minute and second, and TryStart lets at most one start an hour through to
 * StartRaceTime. From there SpeedLoop calls CalculateHorseSpeed, which sets the followers' speeds
 * and ends the race once no horse is running. raceRunning and betSettled together form the lock
 * that SelectHorse, XBetPlus and XBetNegative obey, and SettleBet releases it. Separately, title
 * data decides whether a new script and speed position are drawn. Start must come first, because
 * without the `configured` flag it sets no race begins.
 */
#include "economy/HorsesCalculator.h"

#include <charconv>
#include <limits>

#include "account/AddScoreToPlayFab.h"
#include "account/CloudClient.h"
#include "economy/Horse.h"
#include "economy/StatCalls.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/HandleCodecs.h"

namespace {

// Title-data flag: "0" asks OnTitleData for a new draw, and "1" is written once that draw has been
// stored.
constexpr const char* COMPLETE_KEY = "CalculateHorseComplete";
constexpr std::string_view NO_HORSE = "No horse selection made!";

// Accepts text only if the whole of it is one int: "12" gives 12, while "", " 12", "12x" and
// "99999999999" give nullopt. A caller can so tell a stored 0 from unusable text.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

void HorsesCalculator::Describe(engine::Settings<HorsesCalculator>& s) {
    s.Field("_audioSource", &HorsesCalculator::_audioSource);
    s.Field("_raceStartSound", &HorsesCalculator::_raceStartSound);
    s.Field("_raceHorseSelectSound", &HorsesCalculator::_raceHorseSelectSound);
    s.Field("_raceWelcomeSound", &HorsesCalculator::_raceWelcomeSound);
    s.Field("_stadiumSound", &HorsesCalculator::_stadiumSound);
    s.Field("_addScoreToPlayFab", &HorsesCalculator::_addScoreToPlayFab);
    s.Field("_textLastTime", &HorsesCalculator::_textLastTime);
    s.Field("_button", &HorsesCalculator::_button);
    s.Field("WarningScreen", &HorsesCalculator::WarningScreen);
    s.Field("_warningTimePanel", &HorsesCalculator::_warningTimePanel);
    s.Field("_selectHorsePanel", &HorsesCalculator::_selectHorsePanel);
    s.Field("HorseScripts", &HorsesCalculator::HorseScripts);
    s.Field("_warningtext", &HorsesCalculator::_warningtext);
    s.Field("_timeText", &HorsesCalculator::_timeText);
    s.Field("Horses", &HorsesCalculator::Horses);
    s.Field("Animations", &HorsesCalculator::Animations);
    s.Field("Run", &HorsesCalculator::Run, std::string("run"));
    s.Field("_camera", &HorsesCalculator::_camera);
    // `state` indexes HorseScript::Speeds through a cast to size_t, where a negative value would
    // become a huge index; Validate checks the upper end.
    s.Field("state", &HorsesCalculator::state, 0).Min(0);
    s.Field("_betText", &HorsesCalculator::_betText);
    s.Field("_horseButtons", &HorsesCalculator::_horseButtons);
    s.Field("_data", &HorsesCalculator::_data);
}

void HorsesCalculator::RegisterMessages(engine::MessageTable& table) {
    table.Add("GetSelectHorseCalculator", &HorsesCalculator::GetSelectHorseCalculator);
    table.Add("PlayGame", &HorsesCalculator::PlayGame);
    table.Add("SelectHorse", &HorsesCalculator::SelectHorse);
    table.Add("XBetPlus", &HorsesCalculator::XBetPlus);
    table.Add("XBetNegative", &HorsesCalculator::XBetNegative);
    table.Add("ControlPlayGame", &HorsesCalculator::ControlPlayGame);
    table.Add("FinishRace", &HorsesCalculator::FinishRace);
    table.Add("OpenGame", &HorsesCalculator::OpenGame);
}

// Each check runs only while `problem` is empty, so the first problem found is the one logged. A
// speed list must be longer than `state`: with state 2 it needs at least three entries.
// CalculateHorseSpeed indexes scripts and speeds without a check of its own and relies on this
// result, so changing HorseScripts or `state` after Start calls for a new check.
bool HorsesCalculator::Validate() {
    std::string problem;
    if (static_cast<int>(HorseScripts.size()) < SCRIPT_COUNT)
        problem = "it has " + std::to_string(HorseScripts.size()) + " speed scripts, at least " +
                  std::to_string(SCRIPT_COUNT) + " are needed";
    for (std::size_t i = 0; problem.empty() && i < HorseScripts.size(); ++i)
        if (!HorseScripts[i] || static_cast<int>(HorseScripts[i]->Speeds.size()) <= state)
            problem = "speed script " + std::to_string(i) + " has no speed at position " + std::to_string(state);
    if (problem.empty() && Horses.empty()) problem = "it has no horses";
    for (std::size_t i = 0; problem.empty() && i < Horses.size(); ++i)
        if (!Horses[i]) problem = "horse " + std::to_string(i + 1) + " has no track follower";
    if (!problem.empty()) {
        engine::Log::Error("HorsesCalculator: the race is off: " + problem);
        return false;
    }
    return true;
}

// The clock loop is started last, so `configured` and the bet are set before the first time reply
// reaches TryStart. A setup that fails validation still polls, shows the clock and opens the
// selection; only the race stays off.
void HorsesCalculator::Start() {
    if (engine::GameObject* w = WarningScreen.Get()) w->SetActive(true);
    _onComplete = false;
    configured = Validate();
    GetSelectHorseCalculator();
    xBet = 1;
    DrawBet();
    PayPendingPayout();
    StartCoroutine(ClockLoop());
}

void HorsesCalculator::DrawBet() {
    if (engine::Text* t = _betText.Get()) t->text = "x" + std::to_string(xBet);
}

// With no client installed the loop just waits and looks again, so one installed later is picked
// up on the next pass. It does not wait for replies, so a reply can arrive after a later request
// has gone out.
engine::Routine HorsesCalculator::ClockLoop() {
    for (;;) {
        if (backend::BackendClient* client = CloudClient::Current()) {
            client->GetTime(
                {}, [this](const backend::GetTimeResult& r) { OnTime(r.Time); },
                [](const backend::PlayFabError& e) {
                    engine::Log::Error("There was a problem getting the time. Error: " + e.GenerateErrorReport());
                },
                economy::GuardOf(this));
        }
        co_await engine::WaitForSeconds(POLL_SECONDS);
    }
}

void HorsesCalculator::OnTime(backend::TimePoint serviceTime) {
    const std::int64_t unix = std::chrono::duration_cast<std::chrono::seconds>(serviceTime.time_since_epoch()).count();
    // Rounds down for negative times too, where plain division would round toward zero: unix -1
    // gives hour -1, and the next lines then give minute 59, second 59. A time of 7199 gives hour
    // 1, minute 59, second 59.
    const std::int64_t hour = unix >= 0 ? unix / 3600 : (unix - 3599) / 3600;
    const int minute = static_cast<int>((unix - hour * 3600) / 60);
    const int second = static_cast<int>(unix - hour * 3600 - minute * 60);
    engine::Log::Info("The time is: " + std::to_string(minute));
    // The service's time decides the phase, while both countdown texts use the device clock, so
    // the texts can disagree with the phase when that clock is off.
    const engine::CalendarTime device = engine::Clock::Current().LocalCalendar();

    if (minute == 59) {
        if (!startSoundComplete) {
            startSoundComplete = true; // marked as it begins, so later replies start no copy
            StartCoroutine(WelcomeSounds());
        }
        if (!_onComplete) {
            _onComplete = true;
            StartCoroutine(SelectionPanel());
        }
        if (engine::GameObject* w = WarningScreen.Get()) w->SetActive(false);
        // Seconds 0 to 58 only show the countdown; second 59 tries to start. Several replies may
        // carry that second, and TryStart sorts out the repeats.
        if (second != 59) {
            if (engine::Text* t = _textLastTime.Get()) t->text = std::to_string(60 - device.second);
        } else {
            TryStart(hour);
        }
    } else if (minute == 0 && lastMinute == 59 && lastHour == hour - 1) {
        // The poll skipped 59:59: the first reply of the new hour starts the old hour's race.
        TryStart(hour - 1);
    }
    // Stored after the checks above, which need the previous reply's values. Going from 10:59:58
    // to 11:00:00, lastMinute is 59 and lastHour is one less than `hour`, so hour 10's race
    // starts; had the previous reply come in minute 58, nothing would start.
    lastHour = hour;
    lastMinute = minute;
    // Counts toward the last second of the device's hour: at minute 34, second 55 it shows 25:04.
    // Seconds above 49 leave a single digit, hence the added zero.
    if (engine::Text* t = _timeText.Get())
        t->text = std::to_string(59 - device.minute) + ":" + (device.second > 49 ? "0" : "") + std::to_string(59 - device.second);
}

// startedHour is set before the race begins, so further replies for that hour return at once.
// warnedHour silences only the warning: a horse chosen while replies still name the start second
// gets its race.
void HorsesCalculator::TryStart(std::int64_t hour) {
    if (startedHour == hour) return;
    if (selectedHorse == 0) {
        // Once an hour: a closed warning stays closed through the start second's later replies.
        if (warnedHour == hour) return;
        warnedHour = hour;
        if (engine::GameObject* p = _warningTimePanel.Get()) p->SetActive(true);
        return;
    }
    if (!configured) return;
    startedHour = hour;
    StartRaceTime();
    if (!startSound) {
        startSound = true;
        StartCoroutine(StartSounds());
    }
    if (engine::Text* t = _textLastTime.Get()) t->text.clear();
}

engine::Routine HorsesCalculator::WelcomeSounds() {
    if (engine::AudioSource* a = _audioSource.Get()) a->PlayOneShot(_raceWelcomeSound);
    co_await engine::WaitForSeconds(3.0f);
    if (engine::AudioSource* a = _audioSource.Get()) a->PlayOneShot(_raceHorseSelectSound);
}

engine::Routine HorsesCalculator::SelectionPanel() {
    if (engine::GameObject* p = _selectHorsePanel.Get()) p->SetActive(true);
    co_await engine::WaitForSeconds(5.0f);
    if (engine::GameObject* p = _selectHorsePanel.Get()) p->SetActive(false);
}

engine::Routine HorsesCalculator::StartSounds() {
    co_await engine::WaitForSeconds(0.1f);
    if (engine::AudioSource* a = _audioSource.Get()) a->PlayOneShot(_raceStartSound);
    co_await engine::WaitForSeconds(3.0f);
    if (engine::AudioSource* a = _audioSource.Get()) a->PlayOneShot(_stadiumSound);
}

// Reached only when StartRaceTime is called directly without a horse, since TryStart turns that
// case away earlier with its own panel.
engine::Routine HorsesCalculator::ShowWarningText() {
    if (engine::Text* t = _warningtext.Get()) {
        t->text = std::string(NO_HORSE);
        t->gameObject().SetActive(true);
    }
    co_await engine::WaitForSeconds(1.0f);
    if (engine::Text* t = _warningtext.Get()) {
        t->text.clear();
        t->gameObject().SetActive(false);
    }
}

void HorsesCalculator::StartRaceTime() {
    if (selectedHorse == 0) {
        StartCoroutine(ShowWarningText());
        return;
    }
    if (!configured) return;
    // The outcome shows as soon as they run: bet and horse hold from here.
    lockedBet = xBet;
    betSettled = false;
    raceRunning = true;
    // Horse::order is shared by all horses, so it is reset once, before the loop. Each follower is
    // then stopped and put back at its own startPercent; otherwise a second race would begin where
    // the last one ended.
    Horse::order = 0;
    for (std::size_t i = 0; i < Horses.size(); ++i) {
        if (Horse* h = HorseOf(i)) h->ResetForRace();
        if (engine::SplineFollower* f = Horses[i].Get()) {
            f->followSpeed = 0;
            f->SetPercent(f->startPercent);
        }
    }
    if (_addScoreToPlayFab) _addScoreToPlayFab->AddTicketHorse();
    else engine::Log::Error("HorsesCalculator: no _addScoreToPlayFab is set; the ticket is not counted");
    // The loop has no end, so only the first race starts it; a second copy would change the speeds
    // twice per period. Later races call the calculation directly, as the horses would otherwise
    // stand at speed 0 until the loop's next pass, up to SPEED_SECONDS away.
    if (!speedLoopStarted) {
        speedLoopStarted = true;
        StartCoroutine(SpeedLoop());
    } else {
        CalculateHorseSpeed();
    }
    for (const auto& a : Animations)
        if (engine::LegacyAnimation* player = a.Get()) player->Play(Run);
    if (engine::GameObject* b = _button.Get()) b->SetActive(false);
}

engine::Routine HorsesCalculator::SpeedLoop() {
    for (;;) {
        CalculateHorseSpeed();
        co_await engine::WaitForSeconds(SPEED_SECONDS);
    }
}

// Gives null for an index past the list, a missing follower or a follower without a Horse, so
// callers must check the result.
Horse* HorsesCalculator::HorseOf(std::size_t index) const {
    engine::SplineFollower* f = index < Horses.size() ? Horses[index].Get() : nullptr;
    return f ? f->GetComponent<Horse>() : nullptr;
}

void HorsesCalculator::CalculateHorseSpeed() {
    if (!configured) return;
    _state += 1;
    bool anyRunning = false;
    for (std::size_t i = 0; i < Horses.size(); ++i) {
        // Deals the next script and wraps after 18: starting from 17, three horses get 18, 0 and
        // 1. The step comes before the follower check, so a missing follower still uses up its
        // turn. The next pass goes on where this one stopped, which is how a horse's script
        // changes during a race.
        seciliScript = seciliScript + 1 >= SCRIPT_COUNT ? 0 : seciliScript + 1;
        engine::SplineFollower* f = Horses[i].Get();
        if (!f) continue;
        // Between races `running` is false for every horse, so the passes that still come keep
        // them all at speed 0.
        const Horse* h = HorseOf(i);
        // A horse past the line stays there.
        const bool running = raceRunning && !(h && h->Finished());
        f->followSpeed = running ? HorseScripts[static_cast<std::size_t>(seciliScript)]->Speeds[static_cast<std::size_t>(state)] : 0.0f;
        anyRunning = anyRunning || running;
    }
    // The end is noticed by the first pass after the last horse finishes, so the button hidden by
    // StartRaceTime may return a little later than the finish itself.
    if (raceRunning && !anyRunning) {
        raceRunning = false;
        // Every horse is in: the next hour's horse and bet can be chosen.
        if (engine::GameObject* button = _button.Get()) button->SetActive(true);
    }
}

// Horse numbers start at 1 and list positions at 0, and number 0 clears the choice. Choosing horse
// 3 marks position 2 and enlarges the button at position 2, while the others go back to normal
// size. Clearing leaves the camera on its last target.
void HorsesCalculator::SelectHorse(int horseNumber) {
    if (horseNumber < 0 || horseNumber > static_cast<int>(Horses.size())) {
        engine::Log::Error("HorsesCalculator: there is no horse " + std::to_string(horseNumber));
        return;
    }
    if (Locked()) return; // the race is on: the choice holds until the horse finishes
    selectedHorse = horseNumber;
    for (std::size_t i = 0; i < Horses.size(); ++i)
        if (Horse* h = HorseOf(i)) h->selected = static_cast<int>(i) + 1 == horseNumber;
    for (std::size_t i = 0; i < _horseButtons.size(); ++i)
        if (engine::GameObject* b = _horseButtons[i].Get()) {
            const float scale = static_cast<int>(i) + 1 == horseNumber ? CHOSEN_BUTTON_SCALE : 1.0f;
            b->transform().localScale = engine::Vector3(scale, scale, 1);
        }
    if (horseNumber == 0) return;
    engine::SplineFollower* f = Horses[static_cast<std::size_t>(horseNumber - 1)].Get();
    if (engine::VirtualCameraRig* rig = _camera.Get(); rig && f) {
        rig->Follow = engine::Ref<engine::GameObject>(&f->gameObject());
        rig->LookAt = engine::Ref<engine::GameObject>(&f->gameObject());
        rig->followOffset.z = CAMERA_BEHIND;
    }
}

// Steps up only from 1 to 4, so 4 becomes 5 and 5 stays 5. XBetNegative mirrors this, stepping
// down only from 2 to 5.
void HorsesCalculator::XBetPlus() {
    if (Locked()) return;
    if (xBet >= BET_MIN && xBet <= BET_MAX - 1) ++xBet;
    DrawBet();
}

void HorsesCalculator::XBetNegative() {
    if (Locked()) return;
    if (xBet >= BET_MIN + 1 && xBet <= BET_MAX) --xBet;
    DrawBet();
}

// Adds a speed pass outside SpeedLoop's rhythm, which also moves the script dealing on by one turn
// per horse.
void HorsesCalculator::ControlPlayGame() {
    if (CalculateFirstPlayer == 1) CalculateHorseSpeed();
}

// Puts the stored flag back to "0" so that a later read draws anew. The local copy keeps its value
// until that read.
void HorsesCalculator::FinishRace() {
    if (CalculateFirstPlayer != 0) SetTitle(COMPLETE_KEY, "0");
}

void HorsesCalculator::PlayGame() { GetSelectHorseCalculator(); }

void HorsesCalculator::GetSelectHorseCalculator() {
    if (drawing) return; // one read and its writes at a time
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got error getting titleData:");
        engine::Log::Error("no backend client is installed");
        return;
    }
    // Set only once a client is known to exist, so a call without one does not block later tries.
    // Both outcomes clear it: OnTitleData on entry, the error handler through `self`.
    drawing = true;
    backend::GetTitleDataRequest request;
    request.Keys = std::vector<std::string>{COMPLETE_KEY};
    engine::Ref<HorsesCalculator> self(this);
    client->GetTitleData(
        request, [this](const backend::GetTitleDataResult& r) { OnTitleData(r); },
        [self](const backend::PlayFabError& e) {
            engine::Log::Error("Got error getting titleData:");
            engine::Log::Error(e.GenerateErrorReport());
            if (HorsesCalculator* s = self.Get()) s->drawing = false;
        },
        economy::GuardOf(this));
}

// Only a stored 0 leads to a draw. A missing key or unreadable text returns early and leaves
// CalculateFirstPlayer at its earlier value.
void HorsesCalculator::OnTitleData(const backend::GetTitleDataResult& result) {
    drawing = false;
    auto it = result.Data.find(COMPLETE_KEY);
    if (it == result.Data.end()) return;
    const std::optional<int> flag = Number(it->second);
    if (!flag) {
        engine::Log::Warning(std::string("HorsesCalculator: title data \"") + COMPLETE_KEY + "\" is '" + it->second +
                             "', not a number; taken as missing");
        return;
    }
    CalculateFirstPlayer = *flag;
    if (CalculateFirstPlayer != 0) return;
    seciliScript = engine::Random::Range(0, 20);
    seciliSpeed = engine::Random::Range(0, 19);
    drawing = true;
    engine::Ref<HorsesCalculator> self(this);
    auto done = [self] {
        if (HorsesCalculator* s = self.Get()) s->drawing = false;
    };
    // Each write waits for the one before; a refused write ends the chain.
    SetTitle("selectScript", std::to_string(seciliScript), [this, self, done] {
        if (!self) return;
        SetTitle("selectSpeed", std::to_string(seciliSpeed), [this, self, done] {
            if (!self) return;
            SetTitle(COMPLETE_KEY, "1", done);
        });
    });
    // A refused write leaves `drawing` set only until the next visit; clear it after a while.
    Invoke([this] { drawing = false; }, 10.0f);
}

// Without a client this logs and returns without calling onDone, which looks to the caller just
// like a refused write.
void HorsesCalculator::SetTitle(const std::string& key, const std::string& value, std::function<void()> onDone) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got error setting titleData:");
        engine::Log::Error("no backend client is installed");
        return;
    }
    backend::SetTitleDataRequest request;
    request.Key = key;
    request.Value = value;
    client->SetTitleData(
        request,
        [onDone = std::move(onDone)](const backend::SetTitleDataResult&) {
            engine::Log::Info("Set titleData successful");
            if (onDone) onDone();
        },
        [](const backend::PlayFabError& e) {
            engine::Log::Error("Got error setting titleData:");
            engine::Log::Error(e.GenerateErrorReport());
        });
}

// The display name keeps the results of different players on one device apart; without a data
// asset the bare prefix is the key.
std::string HorsesCalculator::PendingKey() const {
    return std::string(PENDING_PAYOUT_KEY) + (_data ? _data->DisplayName : std::string());
}

// Returns false outside a race and on a repeated call. Taking the result also makes Locked()
// false, so BetMultiplier() goes back to xBet, which the player may change again from then on.
bool HorsesCalculator::SettleBet(int jetons) {
    if (!raceRunning || betSettled) return false;
    betSettled = true;
    const std::string key = PendingKey();
    // Through the same single-statistic update as the writer's, with a keep on refusal, so a
    // race's result is neither lost nor counted twice.
    economy::SendStat("Jackpot", jetons, {}, [key, jetons](const backend::PlayFabError&) {
        engine::Prefs& prefs = engine::Prefs::Current();
        // A refused result is added to what is already kept: 30 refused on top of a kept 20 leaves
        // 50 under the one key.
        prefs.SetInt(key, prefs.GetInt(key) + jetons);
    });
    return true;
}

void HorsesCalculator::PayPendingPayout() {
    const std::string key = PendingKey();
    engine::Prefs& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(key)) return;
    const int pending = prefs.GetInt(key);
    // Removed before sending, so another Start while the request is out finds nothing to send
    // again. A negative total is sent as well; only zero is dropped.
    prefs.DeleteKey(key);
    if (pending == 0) return;
    engine::Log::Info("HorsesCalculator: sending a kept race result of " + std::to_string(pending));
    economy::SendStat("Jackpot", pending, {}, [key, pending](const backend::PlayFabError&) {
        engine::Prefs& p = engine::Prefs::Current();
        p.SetInt(key, p.GetInt(key) + pending);
    });
}
