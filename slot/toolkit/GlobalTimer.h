#pragma once
// Countdowns of the slot scenes. GlobalTimer runs on the wall clock and keeps its start, end and
// last tick in the stored preferences under "<name>_startTick", "<name>_endTick" and
// "<name>_lastTick" ("MM/dd/yyyy HH:mm:ss", local time), so it survives restarts; the owner
// drives it with Update() every frame. SessionTimer counts game time and stores nothing;
// SessionLocalTimer is its component.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Settings.h"

namespace Vexo {

// Whole days, hours, minutes and seconds of a span; seconds is a whole number as a float.
struct TimeParts {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    float seconds = 0;
};

// Rounds to whole seconds (ties to even) before splitting, so a part never reads 60.
TimeParts SplitSeconds(double totalSeconds);

class GlobalTimer {
public:
    static constexpr std::string_view startTickSavePrefix = "_startTick";
    static constexpr std::string_view endTickSavePrefix = "_endTick";
    static constexpr std::string_view lastTickSavePrefix = "_lastTick";

    // Starts a new timer of the clamped span, replacing any stored one of that name.
    GlobalTimer(std::string timerName, float daySpan, float hoursSpan, float minutesSpan, float secondsSpan);
    // Continues the stored timer; missing or unreadable keys count as now, so a timer without
    // keys ends on its first update with zero spans.
    explicit GlobalTimer(std::string timerName);

    void Update();

    void PassedTime(int& days, int& hours, int& minutes, float& seconds) const;
    void RestTime(int& restDays, int& restHours, int& restMinutes, float& restSeconds) const;
    bool IsTimePassed() const { return timePassed; }
    const std::string& Name() const { return name; }
    double InitTime() const;

    // The tick writes the last-tick key unless turned off (the benchmark measures both ways).
    void SetSaveTicks(bool save) { saveTicks = save; }

    static double GetTimeSpanSeconds(engine::LocalTime dtStart, engine::LocalTime dtEnd);
    static double GetTimeSpanSeconds(std::string_view dtStart, std::string_view dtEnd);

    static bool Exist(std::string_view timerName);
    static void RemoveTimerPrefs(std::string_view timerName);
    // The stored moments, or MinTime() when the timer does not exist.
    static engine::LocalTime GetStartTick(std::string_view timerName);
    static engine::LocalTime GetEndTick(std::string_view timerName);
    static engine::LocalTime GetLastTick(std::string_view timerName);
    static engine::LocalTime MinTime();

    static std::string FormatTime(engine::LocalTime t);
    // Empty text means now; a bad text is logged ("<text>--> Bad Format") and means now too.
    static engine::LocalTime ParseTime(std::string_view text);
    static std::optional<engine::LocalTime> TryParseTime(std::string_view text);

    std::function<void(double)> TickPassedSecondsEvent;
    std::function<void(double)> TickRestSecondsEvent;
    std::function<void(int, int, int, float)> TickPassedDaysHourMinSecEvent;
    std::function<void(int, int, int, float)> TickRestDaysHourMinSecEvent;
    // Seconds from start to end, and from start to now.
    std::function<void(double, double)> TimePassedEvent;

private:
    void SetKeys();
    void ComputeParts();

    std::string name = "timer_default";
    std::string startTickSaveKey;
    std::string endTickSaveKey;
    std::string lastTickSaveKey;
    engine::LocalTime startDT{};
    engine::LocalTime lastDT{};
    engine::LocalTime endDT{};
    engine::LocalTime currentDT{};
    TimeParts passed;
    TimeParts rest;
    double dTimeSec = 0;
    bool timePassed = false;
    bool saveTicks = true;
};

class SessionTimer {
public:
    explicit SessionTimer(float secondsSpan);

    void Start();
    void Pause();
    void Restart();
    // gameTime: the engine's time since start, in seconds.
    void Update(float gameTime);
    void AddTimeSpan(float secondsSpan);

    bool IsTimePassed() const { return passedTime >= initTime; }
    bool IsPaused() const { return pause; }
    float InitTime() const { return initTime; }
    void GetPassedTime(int& days, int& hours, int& minutes, float& seconds) const;
    void GetRestTime(int& days, int& hours, int& minutes, float& seconds) const;

    std::function<void(float)> TickPassedSecondsEvent;
    std::function<void(float)> TickRestSecondsEvent;
    std::function<void(int, int, int, float)> TickPassedDaysHourMinSecEvent;
    std::function<void(int, int, int, float)> TickRestDaysHourMinSecEvent;
    std::function<void()> TimePassedEvent;

private:
    void Tick();

    float lastTime = 0;
    float passedTime = 0;
    float passedTimeOld = 0;
    bool pause = true;
    bool firstUpdate = true;
    float initTime = 0;
    TimeParts passedParts;
    TimeParts restParts;
};

class SessionLocalTimer : public engine::Component {
public:
    float seconds = 0;
    bool autoRestart = false;
    bool autoStart = true;
    bool dontDestroy = false;
    bool singleTon = false;
    bool debugTime = false;
    engine::Event TimePassedEvent;
    std::function<void(float)> TickPassedSecondsEvent;
    std::function<void(float)> TickRestSecondsEvent;
    std::function<void(int, int, int, float)> TickPassedDaysHourMinSecEvent;
    std::function<void(int, int, int, float)> TickRestDaysHourMinSecEvent;

    static void Describe(engine::Settings<SessionLocalTimer>& s);
    static SessionLocalTimer* Instance() { return instance.Get(); }

    SessionLocalTimer() = default;
    SessionLocalTimer(const SessionLocalTimer& other);

    void StartTimer();
    void PauseTimer();
    void RestartTimer();
    bool IsTimePassed() const { return sT && sT->IsTimePassed(); }
    float InitTime() const { return sT ? sT->InitTime() : 0.0f; }
    SessionTimer* Timer() const { return sT.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SessionTimer> sT;
    static inline engine::Ref<SessionLocalTimer> instance;
};

} // namespace Vexo
