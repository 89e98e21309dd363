/*
 * Drives the band's five texts from coroutines and message handlers. OnEnable checks the texts,
 * restores the resting pulse and starts the clock loop, plus the decay loop and the simulated
 * clock when the settings ask for them; OnDisable stops them all. The counters are shared:
 * handlers and the decay loop change them, then call Update_Steps or Update_Pulse to redraw.
 */
#include "economy/smartband_controller.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/HandleCodecs.h"

namespace {

std::string TwoDigits(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// The * takes the width from the argument, so Digits(42, 5) gives 00042. The width is a minimum: a
// longer number is written in full.
std::string Digits(int v, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, v);
    return buffer;
}

} // namespace

void smartband_controller::CustomTime::Describe(engine::Settings<CustomTime>& s) {
    s.Field("minute", &CustomTime::minute, 0);
    s.Field("hour", &CustomTime::hour, 0);
}

void smartband_controller::CustomDate::Describe(engine::Settings<CustomDate>& s) {
    s.Field("day", &CustomDate::day, 1);
    s.Field("month", &CustomDate::month, 1);
    s.Field("year", &CustomDate::year, 0);
}

void smartband_controller::Describe(engine::Settings<smartband_controller>& s) {
    s.Field("time_type", &smartband_controller::time_type, TIME_TYPE::CURRENT).Names({"CURRENT", "UTC", "CUSTOM"});
    s.Field("time_update_interval", &smartband_controller::time_update_interval, 1.0f).Unit("s");
    s.Field("custom_time_multiplier", &smartband_controller::custom_time_multiplier, std::uint8_t{1});
    s.Field("pulse_degrading", &smartband_controller::pulse_degrading, true);
    s.Field("pulse_deg_speed", &smartband_controller::pulse_deg_speed, 1.0f).Unit("s");
    s.Field("pulse_deg_amnt", &smartband_controller::pulse_deg_amnt, std::uint8_t{1});
    s.Field("pulse_default", &smartband_controller::pulse_default, std::uint16_t{50});
    s.Field("pulse_counter", &smartband_controller::pulse_counter, std::uint16_t{0});
    s.Field("steps_counter", &smartband_controller::steps_counter, std::uint16_t{0});
    s.Field("minute_text", &smartband_controller::minute_text);
    s.Field("hour_text", &smartband_controller::hour_text);
    s.Field("date_text", &smartband_controller::date_text);
    s.Field("steps_text", &smartband_controller::steps_text);
    s.Field("pulse_text", &smartband_controller::pulse_text);
    s.Field("custom_time", &smartband_controller::custom_time);
    s.Field("custom_date", &smartband_controller::custom_date);
}

void smartband_controller::RegisterMessages(engine::MessageTable& table) {
    table.Add("Add_Step", &smartband_controller::Add_Step);
    table.Add("Add_Pulse", &smartband_controller::Add_Pulse);
    table.Add("Reset_Steps", &smartband_controller::Reset_Steps);
    table.Add("Reset_Pulse", &smartband_controller::Reset_Pulse);
    table.Add("Set_Pulse_Degrad_Status", &smartband_controller::Set_Pulse_Degrad_Status);
    table.Add("Update_Steps", &smartband_controller::Update_Steps);
    table.Add("Update_Pulse", &smartband_controller::Update_Pulse);
}

void smartband_controller::OnEnable() {
    // ClockRoutine writes through these refs without checking them, so nothing may start until
    // they are all set. On this return started stays false, which also keeps
    // Set_Pulse_Degrad_Status from starting a decay loop.
    if (!minute_text || !hour_text || !date_text || !steps_text || !pulse_text) {
        engine::Log::Error("ERROR_1: Some field/s are not assigned");
        return;
    }
    started = true;
    // Each enabling begins at the resting pulse and drops whatever pulse_counter held;
    // steps_counter carries on.
    pulse_counter = pulse_default;
    if (pulse_degrading) decay = StartCoroutine(DecayRoutine());
    Update_Steps();
    Update_Pulse();
    StartCoroutine(ClockRoutine());
    // time_type is read once here but on each pass in ClockRoutine, so the simulated clock begins
    // only when the band is enabled with CUSTOM already set.
    if (time_type == TIME_TYPE::CUSTOM) StartCoroutine(CustomClockRoutine());
}

void smartband_controller::OnDisable() {
    StopAllCoroutines();
    // The decay loop has ended with the others, so its handle is dropped: Set_Pulse_Degrad_Status
    // takes an empty handle to mean that no decay runs.
    decay = {};
    started = false;
}

engine::Routine smartband_controller::ClockRoutine() {
    for (;;) {
        // In CUSTOM mode this loop keeps waiting but leaves the texts to DrawCustomClock, so the
        // two do not overwrite each other.
        if (time_type != TIME_TYPE::CUSTOM) {
            const engine::Clock& clock = engine::Clock::Current();
            const engine::CalendarTime now =
                time_type == TIME_TYPE::UTC ? clock.UtcCalendar() : clock.LocalCalendar();
            minute_text->text = TwoDigits(now.minute);
            hour_text->text = TwoDigits(now.hour);
            // Only the last two digits of the year are shown: 5 March 2024 reads 05.03.24.
            date_text->text = TwoDigits(now.day) + "." + TwoDigits(now.month) + "." + TwoDigits(now.year % 100);
        }
        // A wait of zero or less still ends on the next frame: at most one refresh a frame.
        co_await engine::WaitForSecondsRealtime(time_update_interval);
    }
}

engine::Routine smartband_controller::CustomClockRoutine() {
    for (;;) {
        // A multiplier of 0 stops the simulated clock.
        if (custom_time_multiplier == 0) {
            // Waiting here avoids a division by zero below; continue then works out the wait from
            // the new multiplier.
            co_await engine::WaitUntil([this] { return custom_time_multiplier != 0; });
            continue;
        }
        // One wait is one simulated minute: an interval of 1 s with a multiplier of 4 ticks every
        // 0.25 s.
        co_await engine::WaitForSeconds(time_update_interval / static_cast<float>(custom_time_multiplier));
        // The multiplier may have been set to 0 during the wait; that minute is then not counted.
        if (custom_time_multiplier != 0) TickCustomClock();
    }
}

void smartband_controller::TickCustomClock() {
    CustomTime& t = custom_time;
    CustomDate& d = custom_date;
    t.minute += 1;
    if (t.minute >= 60) {
        t.minute = 0;
        t.hour += 1;
    }
    if (t.hour > 23) {
        t.hour = 0;
        d.day += 1;
    }
    if (d.day > 30) {
        d.day = 1;
        d.month += 1;
    }
    if (d.month > 12) {
        d.month = 1;
        d.year += 1;
        if (d.year >= 100) d.year = 0;
    }
    // The carries above do not cover values that were out of range from the start, which settings
    // or Set_Custom_Time can supply: a year of 150 becomes 0, a day or month of 0 becomes 1.
    if (d.year >= 100) d.year = 0;
    if (d.day == 0) d.day = 1;
    if (d.month == 0) d.month = 1;
    DrawCustomClock();
}

// Each text is checked here because TickCustomClock is public and can be called without OnEnable
// having passed its check.
void smartband_controller::DrawCustomClock() {
    if (engine::Text* m = minute_text.Get()) m->text = TwoDigits(custom_time.minute);
    if (engine::Text* h = hour_text.Get()) h->text = TwoDigits(custom_time.hour);
    if (engine::Text* dt = date_text.Get())
        dt->text = TwoDigits(custom_date.day) + "." + TwoDigits(custom_date.month) + "." + TwoDigits(custom_date.year);
}

engine::Routine smartband_controller::DecayRoutine() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(pulse_deg_speed);
        // The subtraction is done in int because the unsigned counter would wrap below zero. With
        // a rest of 50 and a step of 3, a pulse of 52 gives 49 and is held at 50; a pulse already
        // below rest is lifted to it.
        const int next = static_cast<int>(pulse_counter) - static_cast<int>(pulse_deg_amnt);
        pulse_counter = static_cast<std::uint16_t>(std::clamp(next, static_cast<int>(pulse_default), PULSE_MAX));
        Update_Pulse();
    }
}

// An existing handle blocks a second loop, so switching on twice changes nothing. While the band
// is not started only the flag is stored, and OnEnable acts on it later.
void smartband_controller::Set_Pulse_Degrad_Status(bool on) {
    pulse_degrading = on;
    if (!on) {
        if (decay) StopCoroutine(decay);
        decay = {};
    } else if (!decay && started) {
        decay = StartCoroutine(DecayRoutine());
    }
}

void smartband_controller::Add_Step() {
    // The count stops at 65535, where another increment would wrap the 16-bit counter to 0.
    if (steps_counter < STEPS_MAX) ++steps_counter;
    Update_Steps();
}

void smartband_controller::Add_Pulse(int amount) {
    // The sum is made in long long so that no int amount can overflow it. A result outside 0 to
    // 150 is dropped whole, not clamped: at 140, adding 10 gives 150 but adding 20 leaves 140.
    const long long next = static_cast<long long>(pulse_counter) + amount;
    if (next <= PULSE_MAX && next >= 0) pulse_counter = static_cast<std::uint16_t>(next);
    Update_Pulse();
}

void smartband_controller::Reset_Steps() {
    steps_counter = 0;
    Update_Steps();
}

void smartband_controller::Reset_Pulse() {
    pulse_counter = pulse_default;
    Update_Pulse();
}

void smartband_controller::Set_Custom_Time(std::uint8_t hours, std::uint8_t minutes, std::uint8_t day,
                                           std::uint8_t month, std::uint8_t year) {
    // Values are stored unchecked and nothing is drawn; the next TickCustomClock brings them into
    // range and shows them.
    custom_time.minute = minutes;
    custom_time.hour = hours;
    custom_date.day = day;
    custom_date.month = month;
    custom_date.year = year;
}

void smartband_controller::Update_Steps() {
    if (engine::Text* t = steps_text.Get()) t->text = Digits(steps_counter, 5);
}

void smartband_controller::Update_Pulse() {
    if (engine::Text* t = pulse_text.Get()) t->text = Digits(pulse_counter, 3);
}
