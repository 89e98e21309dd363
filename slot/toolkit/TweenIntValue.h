#pragma once
// Animates a displayed integer (balance and win counters) at a rate in value per second,
// bounded by a minimum and a maximum duration. The last update lands exactly on the target,
// whatever its size; intermediate values saturate at the 32-bit range.
#include <functional>
#include <memory>

#include "slot/toolkit/TweenOwner.h"

namespace Vexo {

class TweenEngine;

class TweenIntValue {
public:
    TweenIntValue(TweenEngine& engine, TweenOwner g, int initValue, float minTweenTime, float maxTweenTime,
                  bool onlyPositive, std::function<void(int)> onUpdate);
    ~TweenIntValue();
    TweenIntValue(const TweenIntValue&) = delete;
    TweenIntValue& operator=(const TweenIntValue&) = delete;

    // Replaces any running animation, starting from the value shown now.
    void Tween(int newValue, float valuePerSecond);

    int Value() const;
    // ID of the running (or last) tween; 0 when none was started.
    int TweenId() const;
    float MinTweenTime() const;
    float MaxTweenTime() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Vexo
