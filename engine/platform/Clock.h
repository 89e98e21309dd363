#pragma once
// Wall clock: local and UTC now, behind an interface so tests can set the date and time.
// Game time (delta time, frame count) belongs to the frame loop, not here.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

// Calendar fields of one instant, in whatever zone it was read in.
struct CalendarTime {
    int year = 1970;
    int month = 1;       // 1..12
    int day = 1;         // 1..31
    int hour = 0;        // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;   // 0 = Sunday
    int dayOfYear = 1;   // 1..366

    bool operator==(const CalendarTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime UtcNow() const = 0;
    // Offset of local time from UTC at the given instant (daylight saving may change it).
    virtual std::chrono::seconds UtcOffsetAt(UtcTime utc) const = 0;

    LocalTime LocalNow() const;
    CalendarTime UtcCalendar() const { return ToCalendar(UtcNow()); }
    CalendarTime LocalCalendar() const { return ToCalendar(LocalNow()); }

    // The clock games read. A SystemClock unless a test or tool set another.
    static Clock& Current();
    // Makes clock current (nullptr restores the system clock) and returns the previous one.
    // The caller keeps ownership and must outlive its use.
    static Clock* SetCurrent(Clock* clock);

    static CalendarTime ToCalendar(UtcTime time);
    static CalendarTime ToCalendar(LocalTime time);
    // Fields read as UTC; dayOfWeek and dayOfYear are ignored. Out-of-range fields carry over.
    static UtcTime FromCalendar(const CalendarTime& fields);
    static std::int64_t ToUnixSeconds(UtcTime time);
    static UtcTime FromUnixSeconds(std::int64_t seconds);
    // "2026-12-30T07:08:09Z", with ".123" when milliseconds are set.
    static std::string FormatIso8601(UtcTime time);
    // Reads "2026-12-30", "2026-12-30T07:08:09", with ".5" to ".123456" fractions, and "Z" or
    // "+02:00" / "-0530" offsets (no offset means UTC). Nothing for any other text or a field
    // out of range.
    static std::optional<UtcTime> ParseIso8601(std::string_view text);
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
public:
    UtcTime UtcNow() const override;
    std::chrono::seconds UtcOffsetAt(UtcTime utc) const override;
};

// A clock that stands still until told: tests set and advance it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(UtcTime start = Clock::FromUnixSeconds(0),
                         std::chrono::seconds utcOffset = std::chrono::seconds{0})
        : now(start), offset(utcOffset) {}

    UtcTime UtcNow() const override { return now; }
    std::chrono::seconds UtcOffsetAt(UtcTime) const override { return offset; }

    void Set(UtcTime utc) { now = utc; }
    void Advance(std::chrono::microseconds by) { now += by; }
    void SetUtcOffset(std::chrono::seconds utcOffset) { offset = utcOffset; }

private:
    UtcTime now;
    std::chrono::seconds offset;
};

// Makes a clock current for one scope, then restores the previous one.
class ClockOverride {
public:
    explicit ClockOverride(Clock& clock) : previous(Clock::SetCurrent(&clock)) {}
    ~ClockOverride() { Clock::SetCurrent(previous); }
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    Clock* previous;
};

} // namespace engine
