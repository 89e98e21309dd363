/*
 * Converts between instants, calendar fields and ISO 8601 text, and holds the process-wide current
 * clock. Instants are microsecond counts; conversions round down to the day or second, so times
 * before 1970 come out right. Parsing checks the ranges itself and then goes through FromCalendar,
 * which would otherwise carry bad fields over. Local time is UTC plus the offset the clock reports
 * for that same instant.
 */
#include "engine/platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {

SystemClock& SystemInstance() {
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static SystemClock clock;
    return clock;
}

// Null stands for the system clock; the pointer doesn't own what it points to.
Clock* currentClock = nullptr;

// One body serves UTC and local time points: the fields are split the same way and no zone
// conversion takes place here.
template <typename TimePoint>
CalendarTime Split(TimePoint time) {
    using namespace std::chrono;
    // floor, not truncation: half a second before the epoch belongs to day -1 with 23:59:59.5 left
    // over, so the time of day is never negative.
    const auto dayStart = floor<days>(time);
    const year_month_day ymd{dayStart};
    const hh_mm_ss<microseconds> hms{time - dayStart};
    const weekday wd{dayStart};
    const auto yearStart = local_days{ymd.year() / January / 1};
    CalendarTime fields;
    fields.year = static_cast<int>(ymd.year());
    fields.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    fields.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    fields.hour = static_cast<int>(hms.hours().count());
    fields.minute = static_cast<int>(hms.minutes().count());
    fields.second = static_cast<int>(hms.seconds().count());
    // Anything below a millisecond is dropped: 123456 microseconds give 123.
    fields.millisecond = static_cast<int>(duration_cast<milliseconds>(hms.subseconds()).count());
    fields.dayOfWeek = static_cast<int>(wd.c_encoding());
    // The day is recast as local_days so it can be subtracted from yearStart for either kind of
    // time point. 2024-02-29 lies 59 days after 1 January and becomes day 60.
    fields.dayOfYear = static_cast<int>((local_days{dayStart.time_since_epoch()} - yearStart).count()) + 1;
    return fields;
}

} // namespace

LocalTime Clock::LocalNow() const {
    // Read once, so the offset belongs to exactly the instant it is added to.
    const UtcTime utc = UtcNow();
    return LocalTime{utc.time_since_epoch() + UtcOffsetAt(utc)};
}

Clock& Clock::Current() {
    return currentClock ? *currentClock : SystemInstance();
}

Clock* Clock::SetCurrent(Clock* clock) {
    // Never null: with no clock set the system instance is returned, and passing it back to
    // SetCurrent selects the same clock.
    Clock* previous = currentClock ? currentClock : &SystemInstance();
    currentClock = clock;
    return previous;
}

CalendarTime Clock::ToCalendar(UtcTime time) {
    return Split(time);
}

CalendarTime Clock::ToCalendar(LocalTime time) {
    return Split(time);
}

UtcTime Clock::FromCalendar(const CalendarTime& fields) {
    using namespace std::chrono;
    // Day arithmetic through sys_days so months and days past their range carry over.
    const year_month firstOfMonth = year_month{year{fields.year}, January} + months{fields.month - 1};
    // Month 13 of 2026 has already become January 2027; day 0 steps back to the last day of the
    // month before.
    const sys_days day = sys_days{firstOfMonth / 1} + days{fields.day - 1};
    return UtcTime{day.time_since_epoch()} + hours{fields.hour} + minutes{fields.minute} +
           seconds{fields.second} + milliseconds{fields.millisecond};
}

std::int64_t Clock::ToUnixSeconds(UtcTime time) {
    // Rounds down: -4.7 seconds give -5, where a plain cast would give -4.
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

UtcTime Clock::FromUnixSeconds(std::int64_t seconds) {
    return UtcTime{std::chrono::seconds{seconds}};
}

std::string Clock::FormatIso8601(UtcTime time) {
    const CalendarTime f = ToCalendar(time);
    char text[48];
    if (f.millisecond != 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", f.year, f.month, f.day, f.hour,
                      f.minute, f.second, f.millisecond);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.year, f.month, f.day, f.hour,
                      f.minute, f.second);
    }
    return text;
}

namespace {

// Reads exactly count digits at text[at]; advances at.
bool Digits(std::string_view text, std::size_t& at, int count, int& value) {
    // Checking the length first lets the loop index freely. After a failure at may have moved, so
    // callers give up instead of trying something else.
    if (at + static_cast<std::size_t>(count) > text.size()) {
        return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at++];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// Moves on only when the character matches, so alternatives can be chained with ||.
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

} // namespace

std::optional<UtcTime> Clock::ParseIso8601(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    CalendarTime f;
    if (!Digits(text, at, 4, f.year) || !Expect(text, at, '-') || !Digits(text, at, 2, f.month) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, f.day)) {
        return std::nullopt;
    }
    f.dayOfWeek = 0;
    f.dayOfYear = 0;
    microseconds fraction{0};
    seconds offset{0};
    // A bare date skips this block and keeps the default midnight.
    if (at < text.size()) {
        if (!(Expect(text, at, 'T') || Expect(text, at, 't') || Expect(text, at, ' ')) ||
            !Digits(text, at, 2, f.hour) || !Expect(text, at, ':') || !Digits(text, at, 2, f.minute) ||
            !Expect(text, at, ':') || !Digits(text, at, 2, f.second)) {
            return std::nullopt;
        }
        if (Expect(text, at, '.')) {
            int digits = 0;
            std::int64_t micros = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                // Digits past the sixth are consumed but not added, so micros stays below a
                // million: ".1234567" gives 123456.
                if (digits < 6) {
                    micros = micros * 10 + (text[at] - '0');
                }
                ++digits;
                ++at;
            }
            if (digits == 0) {
                return std::nullopt;
            }
            // Scales short fractions up to microseconds: ".5" reads as 5 and becomes 500000.
            for (int i = digits; i < 6; ++i) {
                micros *= 10;
            }
            fraction = microseconds{micros};
        }
        const bool utc = Expect(text, at, 'Z') || Expect(text, at, 'z');
        if (!utc && at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int sign = text[at++] == '-' ? -1 : 1;
            int offsetHours = 0;
            int offsetMinutes = 0;
            if (!Digits(text, at, 2, offsetHours)) {
                return std::nullopt;
            }
            // The result is ignored because the colon is optional: "+02:00" and "+0200" are equal.
            Expect(text, at, ':');
            if (!Digits(text, at, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
                return std::nullopt;
            }
            offset = sign * (hours{offsetHours} + minutes{offsetMinutes});
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // Building the date doesn't check it; ok() does, so 2025-02-29 is refused instead of being
    // carried into March by FromCalendar.
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)},
                              day{static_cast<unsigned>(f.day)}};
    // Seconds up to 60 let a leap second through; it reads as the next second's start.
    if (!date.ok() || f.hour > 23 || f.minute > 59 || f.second > 60) {
        return std::nullopt;
    }
    // The offset is what local time is ahead of UTC, so it is subtracted: 01:58:09-05:30 becomes
    // 07:28:09.
    return FromCalendar(f) + fraction - offset;
}

UtcTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemClock::UtcOffsetAt(UtcTime utc) const {
    const std::time_t t = static_cast<std::time_t>(Clock::ToUnixSeconds(utc));
    std::tm local{};
    // localtime_r fills the caller's own tm rather than a shared one. tm_gmtoff counts seconds
    // east of UTC, daylight saving included; a failed conversion counts as UTC.
    if (localtime_r(&t, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
}

} // namespace engine
