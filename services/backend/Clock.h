#pragma once
// The service's clock. Tests and the headless runner use ManualClock to fix "now".
#include <atomic>
#include <chrono>

#include "services/backend/ClientModels.h"

namespace backend {

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    }
};

// Follows the system clock until Set is called, then stands still except for Advance.
// Safe to use from several threads.
class ManualClock final : public Clock {
public:
    TimePoint Now() const override {
        if (!isSet.load()) return SystemClock().Now();
        return TimePoint(std::chrono::milliseconds(millis.load()));
    }
    void Set(TimePoint time) {
        millis.store(time.time_since_epoch().count());
        isSet.store(true);
    }
    void Advance(std::chrono::milliseconds delta) {
        if (!isSet.load()) Set(SystemClock().Now());
        millis.fetch_add(delta.count());
    }

private:
    std::atomic<bool> isSet{false};
    std::atomic<long long> millis{0};
};

} // namespace backend
