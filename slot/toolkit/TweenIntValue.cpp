/*
 * Turns a change of an integer into a float tween and reports its updates to a callback as whole
 * numbers. Tween cancels the previous tween, derives a duration from distance and rate, and starts
 * a new one whose updates go through State::Show. The engine must outlive the object, because the
 * destructor still cancels through it.
 */
#include "slot/toolkit/TweenIntValue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "slot/toolkit/TweenEngine.h"

namespace Vexo {

struct TweenIntValue::State {
    TweenEngine* engine = nullptr;
    TweenOwner g;
    int value = 0;
    int tweenId = 0;
    float minTweenTime = 0;
    float maxTweenTime = 0;
    bool onlyPositive = false;
    std::function<void(int)> onUpdate;

    void Show(int v)
    {
        value = v;
        if (onUpdate) {
            onUpdate(v);
        }
    }
};

TweenIntValue::TweenIntValue(TweenEngine& engine, TweenOwner g, int initValue, float minTweenTime, float maxTweenTime,
                             bool onlyPositive, std::function<void(int)> onUpdate)
    : state(std::make_shared<State>())
{
    state->engine = &engine;
    state->g = g;
    state->value = initValue;
    state->maxTweenTime = std::max(0.0f, maxTweenTime);
    state->minTweenTime = minTweenTime < 0 ? 0.0f : std::min(minTweenTime, maxTweenTime);
    state->onlyPositive = onlyPositive;
    state->onUpdate = std::move(onUpdate);
}

TweenIntValue::~TweenIntValue()
{
    // The counter's callback must not outlive it; the tween reports into an expired state.
    state->onUpdate = nullptr;
    state->engine->Cancel(state->tweenId, false);
}

void TweenIntValue::Tween(int newValue, float valuePerSecond)
{
    auto s = state;
    s->engine->Cancel(s->tweenId, false);
    const std::int64_t from = s->value;
    // Computed in 64 bits, since the distance between two ints can exceed the int range.
    const std::int64_t delta = static_cast<std::int64_t>(newValue) - from;
    if (delta <= 0 && s->onlyPositive) {
        s->Show(newValue);
        return;
    }
    // Rates below 2, zero and negative ones included, count as 1 per second, so the division never
    // meets a zero: 1000 to 1002 at rate 0 takes 2 s.
    const double rate = valuePerSecond >= 2.0f ? static_cast<double>(valuePerSecond) : 1.0;
    double duration = static_cast<double>(delta < 0 ? -delta : delta) / rate;
    // With bounds 1 and 3, going from 1000 to 1010 at 300 per second is raised from 0.03 s to 1 s,
    // and 1000 to 9000 at 10 is cut from 800 s to 3 s.
    if (duration < s->minTweenTime) {
        duration = s->minTweenTime;
    } else if (duration > s->maxTweenTime) {
        duration = s->maxTweenTime;
    }
    // The tween runs over the value itself, so a cancel that names a value ends on it. A float
    // cannot hold every 32-bit value: its two ends show the exact integers they stand for.
    std::weak_ptr<State> weak = s;
    const int start = static_cast<int>(from);
    const float startF = static_cast<float>(start);
    const float endF = static_cast<float>(newValue);
    auto t = s->engine->Value(s->g, startF, endF, static_cast<float>(duration));
    t.SetOnUpdate([weak, start, startF, newValue, endF](float value) {
        auto st = weak.lock();
        if (!st) {
            return;
        }
        // The end is tested first: from 16777216 to 16777217 both ends are the same float, and the
        // target must win.
        if (value == endF) {
            st->Show(newValue);
            return;
        }
        if (value == startF) {
            st->Show(start);
            return;
        }
        double v = std::trunc(static_cast<double>(value));
        // Clamped before the cast, because a float such as 2147483648 does not fit an int and
        // converting it is undefined.
        v = std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
        st->Show(static_cast<int>(v));
    });
    s->tweenId = t.ID();
}

int TweenIntValue::Value() const { return state->value; }

int TweenIntValue::TweenId() const { return state->tweenId; }

float TweenIntValue::MinTweenTime() const { return state->minTweenTime; }

float TweenIntValue::MaxTweenTime() const { return state->maxTweenTime; }

} // namespace Vexo
