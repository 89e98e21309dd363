/*
 * Measures countdowns in two ways: by the wall clock, with the moments saved as text, and by game
 * time held in memory. In both, an update advances the current time, reports progress at most once
 * per call when a second or more has gone by, and then checks for the end. The wall-clock timer
 * works from absolute start and end moments, so time spent outside the program counts. The
 * game-time timer adds up differences between updates, so paused stretches do not. The component
 * builds its timer in Awake, feeds it the world time and passes its callbacks on.
 */
#include "slot/toolkit/GlobalTimer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"

namespace Vexo {

namespace {

engine::LocalTime Now() { return engine::Clock::Current().LocalNow(); }

// The suffix goes after the name, although the constants are called prefixes: "bonus" and
// "_endTick" give "bonus_endTick".
std::string Key(std::string_view name, std::string_view suffix)
{
    std::string k(name);
    k += suffix;
    return k;
}

// Reads 1..maxDigits digits at pos; false when there are none.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& out)
{
    // When no digit is found, pos stays where it was. A digit beyond maxDigits is left for the
    // next check to reject, so "123/" read with two digits then fails on the slash. Callers ask
    // for at most four digits, which always fit an int.
    std::size_t start = pos;
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' &&
           text[pos] <= '9') {
        ++pos;
    }
    if (pos == start) {
        return false;
    }
    std::from_chars(text.data() + start, text.data() + pos, out);
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

TimeParts SplitSeconds(double totalSeconds)
{
    TimeParts p;
    // Written as a negation so that NaN also returns the zero parts, along with zero and negative
    // spans.
    if (!(totalSeconds > 0)) {
        return p;
    }
    // Rounding comes before the split so that carries work: 59.7 becomes 60 and reads as 1 minute
    // 0 seconds.
    const double whole = std::nearbyint(totalSeconds);
    // Converting a double beyond the range of long long is undefined, so huge or infinite spans
    // are capped first. Even the cap holds more days than an int can, hence the second limit on
    // the next line.
    const auto t = static_cast<long long>(std::min(whole, 9.0e15));
    p.days = static_cast<int>(std::min<long long>(t / 86400, 2147483647LL));
    // Each remainder feeds the next smaller unit: 93784 seconds leave 7384 after 1 day, then 184
    // after 2 hours, which is 3 minutes and 4 seconds.
    long long r = t % 86400;
    p.hours = static_cast<int>(r / 3600);
    r %= 3600;
    p.minutes = static_cast<int>(r / 60);
    p.seconds = static_cast<float>(r % 60);
    return p;
}

GlobalTimer::GlobalTimer(std::string timerName, float daySpan, float hoursSpan, float minutesSpan, float secondsSpan)
    : name(std::move(timerName))
{
    SetKeys();
    RemoveTimerPrefs(name);
    timePassed = false;
    // Each part is clamped by itself and nothing carries over: 90 minutes count as 60, and 30
    // hours as 24. Only the days have no upper limit.
    const double span = std::max(daySpan, 0.0f) * 86400.0 + std::clamp(hoursSpan, 0.0f, 24.0f) * 3600.0 +
                        std::clamp(minutesSpan, 0.0f, 60.0f) * 60.0 + std::clamp(secondsSpan, 0.0f, 60.0f);
    // A single clock reading serves all three moments, so the distance from start to end is
    // exactly the span.
    startDT = lastDT = currentDT = Now();
    endDT = startDT + std::chrono::microseconds(static_cast<long long>(std::llround(span * 1e6)));
    auto& prefs = engine::Prefs::Current();
    // The moments are saved at once, so the timer can be continued even if no update ever runs.
    // The text holds whole seconds, so a fraction in the span is lost when it is read back.
    prefs.SetString(startTickSaveKey, FormatTime(startDT));
    prefs.SetString(endTickSaveKey, FormatTime(endDT));
    prefs.SetString(lastTickSaveKey, FormatTime(lastDT));
    ComputeParts();
    char spanText[32];
    std::snprintf(spanText, sizeof spanText, "%g", span);
    engine::Log::Info("-------------------- new timer: " + name + " ; initTime: " + spanText +
                      " ;startTD: " + FormatTime(startDT) + " ;endTD: " + FormatTime(endDT) +
                      " -----------------------");
}

GlobalTimer::GlobalTimer(std::string timerName) : name(std::move(timerName))
{
    SetKeys();
    auto& prefs = engine::Prefs::Current();
    // The current moment is used rather than the saved last tick, so the time away counts as
    // passed. An overdue timer does not fire here; its first Update does, which leaves the owner
    // time to set the callbacks.
    lastDT = currentDT = Now();
    startDT = ParseTime(prefs.GetString(startTickSaveKey));
    endDT = ParseTime(prefs.GetString(endTickSaveKey));
    ComputeParts();
    engine::Log::Info("-------------------- continue timer: " + name + " ; end time: " + FormatTime(endDT) +
                      " ------------------------");
}

void GlobalTimer::SetKeys()
{
    startTickSaveKey = Key(name, startTickSavePrefix);
    endTickSaveKey = Key(name, endTickSavePrefix);
    lastTickSaveKey = Key(name, lastTickSavePrefix);
}

double GlobalTimer::InitTime() const { return GetTimeSpanSeconds(startDT, endDT); }

void GlobalTimer::Update()
{
    if (timePassed) {
        return;
    }
    currentDT = Now();
    dTimeSec = GetTimeSpanSeconds(lastDT, currentDT);
    // A long gap gives one tick, not one for each missed second. The next interval starts at this
    // reading, so with frames 0.6 s apart ticks come at 1.2 and 2.4. If the clock is set back,
    // ticks wait until it is a second past lastDT again.
    if (dTimeSec >= 1.0) {
        lastDT = currentDT;
        if (saveTicks) {
            engine::Prefs::Current().SetString(lastTickSaveKey, FormatTime(lastDT));
        }
        // Reads lastDT, so it must follow the assignment above and come before the callbacks that
        // pass the parts on.
        ComputeParts();
        // Calling an empty std::function throws, so unset callbacks are skipped.
        if (TickPassedSecondsEvent) {
            TickPassedSecondsEvent(GetTimeSpanSeconds(startDT, currentDT));
        }
        if (TickRestSecondsEvent) {
            TickRestSecondsEvent(currentDT >= endDT ? 0.0 : GetTimeSpanSeconds(currentDT, endDT));
        }
        if (TickPassedDaysHourMinSecEvent) {
            TickPassedDaysHourMinSecEvent(passed.days, passed.hours, passed.minutes, passed.seconds);
        }
        if (TickRestDaysHourMinSecEvent) {
            TickRestDaysHourMinSecEvent(rest.days, rest.hours, rest.minutes, rest.seconds);
        }
    }
    // Tested on every update, outside the one-second block, so the end is not held back until the
    // next tick. A timer ending between ticks may therefore finish without a last tick at zero.
    if (currentDT >= endDT) {
        // The keys go and the flag is set before the callback runs. A handler already sees the
        // timer as passed, and may create a new timer of the same name without its keys being
        // deleted afterwards.
        RemoveTimerPrefs(name);
        timePassed = true;
        if (TimePassedEvent) {
            TimePassedEvent(GetTimeSpanSeconds(startDT, endDT), GetTimeSpanSeconds(startDT, currentDT));
        }
    }
}

// Splits the span at the last tick, held at the end moment, so an overrun gives the full span as
// passed and zero as rest.
void GlobalTimer::ComputeParts()
{
    const bool over = lastDT >= endDT;
    const engine::LocalTime upTo = over ? endDT : lastDT;
    passed = SplitSeconds(GetTimeSpanSeconds(startDT, upTo));
    rest = SplitSeconds(GetTimeSpanSeconds(upTo, endDT));
}

// Returns the split of the last tick or of construction; it does not read the clock.
void GlobalTimer::PassedTime(int& days, int& hours, int& minutes, float& seconds) const
{
    days = passed.days;
    hours = passed.hours;
    minutes = passed.minutes;
    seconds = passed.seconds;
}

void GlobalTimer::RestTime(int& restDays, int& restHours, int& restMinutes, float& restSeconds) const
{
    restDays = rest.days;
    restHours = rest.hours;
    restMinutes = rest.minutes;
    restSeconds = rest.seconds;
}

// Keeps fractions of a second, and is negative when the end lies before the start.
double GlobalTimer::GetTimeSpanSeconds(engine::LocalTime dtStart, engine::LocalTime dtEnd)
{
    return std::chrono::duration<double>(dtEnd - dtStart).count();
}

double GlobalTimer::GetTimeSpanSeconds(std::string_view dtStart, std::string_view dtEnd)
{
    return GetTimeSpanSeconds(ParseTime(dtStart), ParseTime(dtEnd));
}

// All three keys are required, so a partly stored timer counts as absent. Turning off tick saving
// does not affect this, as the constructor writes the last-tick key anyway.
bool GlobalTimer::Exist(std::string_view timerName)
{
    auto& prefs = engine::Prefs::Current();
    return prefs.HasKey(Key(timerName, startTickSavePrefix)) && prefs.HasKey(Key(timerName, endTickSavePrefix)) &&
           prefs.HasKey(Key(timerName, lastTickSavePrefix));
}

void GlobalTimer::RemoveTimerPrefs(std::string_view timerName)
{
    auto& prefs = engine::Prefs::Current();
    for (std::string_view suffix : {startTickSavePrefix, endTickSavePrefix, lastTickSavePrefix}) {
        const std::string k = Key(timerName, suffix);
        if (prefs.HasKey(k)) {
            prefs.DeleteKey(k);
        }
    }
}

engine::LocalTime GlobalTimer::MinTime()
{
    // The earliest moment the stored format can write: 01/01/0001 00:00:00.
    engine::CalendarTime c;
    c.year = 1;
    return engine::LocalTime{engine::Clock::FromCalendar(c).time_since_epoch()};
}

// Missing keys give MinTime, but a stored text that cannot be read gives the current time through
// ParseTime.
engine::LocalTime GlobalTimer::GetStartTick(std::string_view timerName)
{
    return Exist(timerName) ? ParseTime(engine::Prefs::Current().GetString(Key(timerName, startTickSavePrefix)))
                            : MinTime();
}

engine::LocalTime GlobalTimer::GetEndTick(std::string_view timerName)
{
    return Exist(timerName) ? ParseTime(engine::Prefs::Current().GetString(Key(timerName, endTickSavePrefix)))
                            : MinTime();
}

engine::LocalTime GlobalTimer::GetLastTick(std::string_view timerName)
{
    return Exist(timerName) ? ParseTime(engine::Prefs::Current().GetString(Key(timerName, lastTickSavePrefix)))
                            : MinTime();
}

// Writes month before day with a 24-hour clock, such as "03/09/2024 07:05:00" for 9 March.
// TryParseTime reads the same order, so the two must change together.
std::string GlobalTimer::FormatTime(engine::LocalTime t)
{
    const engine::CalendarTime c = engine::Clock::ToCalendar(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                  c.second);
    return buf;
}

std::optional<engine::LocalTime> GlobalTimer::TryParseTime(std::string_view text)
{
    engine::CalendarTime c;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    // The chain stops at the first mismatch. Single digits are accepted, as in "3/9/2024 7:05:00",
    // but exactly one space must separate date and time.
    if (!ReadNumber(text, pos, 2, c.month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, c.day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, c.year) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, 2, c.hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, c.minute) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, c.second)) {
        return std::nullopt;
    }
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    // Anything left after trailing spaces, such as "PM", rejects the whole text.
    if (pos != text.size()) {
        return std::nullopt;
    }
    // February is allowed 29 days here and the leap year is checked below. The month range must be
    // tested before the day, since the month indexes this array. No signs are read, so hours,
    // minutes and seconds need only an upper limit.
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DAYS[c.month - 1] || c.hour > 23 ||
        c.minute > 59 || c.second > 59) {
        return std::nullopt;
    }
    // By the Gregorian rule 2000 is a leap year and 1900 is not.
    const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
    if (c.month == 2 && c.day == 29 && !leap) {
        return std::nullopt;
    }
    return engine::LocalTime{engine::Clock::FromCalendar(c).time_since_epoch()};
}

engine::LocalTime GlobalTimer::ParseTime(std::string_view text)
{
    if (text.empty()) {
        return Now();
    }
    if (auto t = TryParseTime(text)) {
        return *t;
    }
    engine::Log::Info(std::string(text) + "--> Bad Format");
    return Now();
}

// ---- SessionTimer ----------------------------------------------------------------------------

SessionTimer::SessionTimer(float secondsSpan) : initTime(std::max(secondsSpan, 0.0f)) {}

// Resumes a paused timer but does nothing once the time has run out; only Restart sets that back.
// A timer of zero length cannot be started this way.
void SessionTimer::Start()
{
    if (passedTime < initTime) {
        pause = false;
    }
}

void SessionTimer::Pause() { pause = true; }

void SessionTimer::Restart()
{
    passedTime = passedTimeOld = 0;
    pause = false;
    // Makes the next Update take its game time as the new base, so the time since the last update
    // is not counted, and report a tick at zero.
    firstUpdate = true;
}

// Extends only a timer that is still short of its end; a negative span adds nothing.
void SessionTimer::AddTimeSpan(float secondsSpan)
{
    if (passedTime < initTime) {
        initTime += std::max(secondsSpan, 0.0f);
    }
}

void SessionTimer::Tick()
{
    // Unlike SplitSeconds this does not round: 90.5 gives 1 minute and 30.5 seconds.
    auto split = [](float t) {
        TimeParts p;
        p.days = static_cast<int>(t / 86400.0f);
        float r = t - static_cast<float>(p.days) * 86400.0f;
        p.hours = static_cast<int>(r / 3600.0f);
        r -= static_cast<float>(p.hours) * 3600.0f;
        p.minutes = static_cast<int>(r / 60.0f);
        p.seconds = r - static_cast<float>(p.minutes) * 60.0f;
        return p;
    };
    // Counts from the whole seconds of the last tick: a span of 10.5 at 3 leaves 7.5. A long frame
    // can carry the timer past its end, hence the floor at zero.
    const float restTime = std::max(initTime - passedTimeOld, 0.0f);
    passedParts = split(passedTimeOld);
    restParts = split(restTime);
    if (TickPassedSecondsEvent) {
        TickPassedSecondsEvent(passedTimeOld);
    }
    if (TickRestSecondsEvent) {
        TickRestSecondsEvent(restTime);
    }
    if (TickPassedDaysHourMinSecEvent) {
        TickPassedDaysHourMinSecEvent(passedParts.days, passedParts.hours, passedParts.minutes, passedParts.seconds);
    }
    if (TickRestDaysHourMinSecEvent) {
        TickRestDaysHourMinSecEvent(restParts.days, restParts.hours, restParts.minutes, restParts.seconds);
    }
}

void SessionTimer::Update(float gameTime)
{
    // Runs even while paused, so listeners get the starting values before the countdown moves.
    if (firstUpdate) {
        firstUpdate = false;
        lastTime = gameTime;
        Tick();
    }
    if (pause) {
        // Keeps the base moving during a pause; otherwise the first update after Start would add
        // the whole pause.
        lastTime = gameTime;
        return;
    }
    passedTime += gameTime - lastTime;
    lastTime = gameTime;
    if (passedTime - passedTimeOld >= 1.0f) {
        // Storing the whole second instead of the exact time prevents drift: a tick at 2.3 stores
        // 2, so the next is due at 3, not 3.3.
        passedTimeOld = std::floor(passedTime);
        Tick();
    }
    if (passedTime >= initTime) {
        // Set before the callback, so a handler that calls Restart leaves the timer running.
        pause = true;
        if (TimePassedEvent) {
            TimePassedEvent();
        }
    }
}

void SessionTimer::GetPassedTime(int& days, int& hours, int& minutes, float& seconds) const
{
    days = passedParts.days;
    hours = passedParts.hours;
    minutes = passedParts.minutes;
    seconds = passedParts.seconds;
}

void SessionTimer::GetRestTime(int& days, int& hours, int& minutes, float& seconds) const
{
    days = restParts.days;
    hours = restParts.hours;
    minutes = restParts.minutes;
    seconds = restParts.seconds;
}

// ---- SessionLocalTimer -----------------------------------------------------------------------

void SessionLocalTimer::Describe(engine::Settings<SessionLocalTimer>& s)
{
    s.Field("seconds", &SessionLocalTimer::seconds, 0.0f).Min(0.0f).Unit("s");
    s.Field("autoRestart", &SessionLocalTimer::autoRestart, false);
    s.Field("autoStart", &SessionLocalTimer::autoStart, true);
    s.Field("dontDestroy", &SessionLocalTimer::dontDestroy, false);
    s.Field("singleTon", &SessionLocalTimer::singleTon, false);
    s.Field("debugTime", &SessionLocalTimer::debugTime, false);
    s.Field("TimePassedEvent", &SessionLocalTimer::TimePassedEvent);
}

// The timer and the tick callbacks are not copied. The timer's callbacks capture the component
// they were made for, so a copy builds its own in Awake.
SessionLocalTimer::SessionLocalTimer(const SessionLocalTimer& other)
    : engine::Component(other), seconds(other.seconds), autoRestart(other.autoRestart), autoStart(other.autoStart),
      dontDestroy(other.dontDestroy), singleTon(other.singleTon), debugTime(other.debugTime),
      TimePassedEvent(other.TimePassedEvent)
{
}

void SessionLocalTimer::Awake()
{
    // A second singleton removes its object and returns before a timer exists. This is why the
    // other methods test sT first.
    if (singleTon && instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    if (singleTon) {
        instance = engine::Ref<SessionLocalTimer>(this);
    }
    if (dontDestroy) {
        if (auto* scenes = engine::SceneManager::Current()) {
            scenes->DontDestroyOnLoad(gameObject());
        }
    }
    sT = std::make_unique<SessionTimer>(std::max(seconds, 0.0f));
    // The forwarding callbacks look up the component's own ones at each tick, so those can be set
    // or replaced after Awake.
    sT->TickPassedSecondsEvent = [this](float s) {
        if (debugTime) {
            engine::Log::Info("Passed full seconds: " + std::to_string(static_cast<int>(s)));
        }
        if (TickPassedSecondsEvent) {
            TickPassedSecondsEvent(s);
        }
    };
    sT->TickRestSecondsEvent = [this](float s) {
        if (debugTime) {
            engine::Log::Info("Rest full seconds: " + std::to_string(static_cast<int>(s)));
        }
        if (TickRestSecondsEvent) {
            TickRestSecondsEvent(s);
        }
    };
    sT->TickPassedDaysHourMinSecEvent = [this](int d, int h, int m, float s) {
        if (debugTime) {
            engine::Log::Info("Passed days: " + std::to_string(d) + " ;hours: " + std::to_string(h) +
                              " ;minutes: " + std::to_string(m) + " ;seconds: " + std::to_string(s));
        }
        if (TickPassedDaysHourMinSecEvent) {
            TickPassedDaysHourMinSecEvent(d, h, m, s);
        }
    };
    sT->TickRestDaysHourMinSecEvent = [this](int d, int h, int m, float s) {
        if (debugTime) {
            engine::Log::Info("Rest days: " + std::to_string(d) + " ;hours: " + std::to_string(h) +
                              " ;minutes: " + std::to_string(m) + " ;seconds: " + std::to_string(s));
        }
        if (TickRestDaysHourMinSecEvent) {
            TickRestDaysHourMinSecEvent(d, h, m, s);
        }
    };
    sT->TimePassedEvent = [this] {
        if (debugTime) {
            engine::Log::Info("Time full passed");
        }
        // Restarts before the listeners are told, so a listener that calls PauseTimer has the last
        // word.
        if (autoRestart) {
            sT->Restart();
        }
        TimePassedEvent.Invoke();
    };
}

void SessionLocalTimer::Start()
{
    if (sT && autoStart) {
        sT->Start();
    }
}

void SessionLocalTimer::Update()
{
    if (sT) {
        // Called during pauses too, since the timer needs the current time to leave them out.
        sT->Update(world().time.time);
    }
}

void SessionLocalTimer::StartTimer()
{
    if (sT) {
        sT->Start();
    }
}

void SessionLocalTimer::PauseTimer()
{
    if (sT) {
        sT->Pause();
    }
}

// Sets the timer running from zero, even if it was paused or autoStart is off.
void SessionLocalTimer::RestartTimer()
{
    if (sT) {
        sT->Restart();
    }
}

void SessionLocalTimer::OnDestroy()
{
    // The callbacks capture this component; the timer goes with it.
    sT.reset();
    // Only the registered instance clears the reference; a rejected duplicate being destroyed
    // leaves it alone.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

} // namespace Vexo
