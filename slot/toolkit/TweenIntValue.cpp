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
    const std::int64_t delta = static_cast<std::int64_t>(newValue) - from;
    if (delta <= 0 && s->onlyPositive) {
        s->Show(newValue);
        return;
    }
    const double rate = valuePerSecond >= 2.0f ? static_cast<double>(valuePerSecond) : 1.0;
    double duration = static_cast<double>(delta < 0 ? -delta : delta) / rate;
    if (duration < s->minTweenTime) {
        duration = s->minTweenTime;
    } else if (duration > s->maxTweenTime) {
        duration = s->maxTweenTime;
    }
    // The tween runs over the progress 0..1 and the value is computed in double, so large
    // values stay exact and the end step (progress exactly 1) shows newValue itself.
    std::weak_ptr<State> weak = s;
    auto t = s->engine->Value(s->g, 0.0f, 1.0f, static_cast<float>(duration));
    t.SetOnUpdate([weak, from, delta, newValue](float progress) {
        auto st = weak.lock();
        if (!st) {
            return;
        }
        if (progress >= 1.0f) {
            st->Show(newValue);
            return;
        }
        double v = std::trunc(static_cast<double>(from) + static_cast<double>(delta) * progress);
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
