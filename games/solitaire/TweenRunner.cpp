/*
 * Keeps a list of heap-held tweens and drives each through the same path: Add gives it an id,
 * Begin reads its start value, Advance moves it one step and Step removes the finished ones. Value
 * tweens and shakes write through their channel; timers only wait. Ending is marked with the done
 * flag and the erasing is left to the end of Step, so callbacks may add or kill tweens while the
 * list is being walked.
 */
#include "games/solitaire/TweenRunner.h"

#include "games/solitaire/Mathfx.h"

#include <cmath>
#include <utility>

using engine::Vector3;

namespace {
// fmod keeps the sign of its input, so negatives need the extra turn: -90 becomes 270 and 450
// becomes 90.
float Wrap360(float angle)
{
    float a = std::fmod(angle, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
} // namespace

TweenRunner::Id TweenRunner::Run(Channel channel, Vector3 to, float animTime, float delay, Curve curve,
                                 std::function<void()> onComplete, std::function<void()> onUpdate, float frameDelta)
{
    auto tween = std::make_unique<Tween>();
    tween->kind = Kind::Value;
    tween->channel = std::move(channel);
    tween->to = to;
    tween->animTime = animTime;
    tween->delay = delay;
    tween->curve = curve ? curve : Mathfx::Lerp;
    tween->onComplete = std::move(onComplete);
    tween->onUpdate = std::move(onUpdate);
    // With a delay nothing is read or written yet; Step begins the tween once enough time has been
    // waited.
    return Add(std::move(tween), frameDelta, delay <= 0.0f);
}

// The time goes into delay, not animTime, so the waiting counter in Step does all the work. Not
// stepping now means that even a time of 0 fires in a later Step and not inside this call.
TweenRunner::Id TweenRunner::RunTimer(float animTime, std::function<void()> onComplete)
{
    auto tween = std::make_unique<Tween>();
    tween->kind = Kind::Timer;
    tween->delay = animTime;
    tween->onComplete = std::move(onComplete);
    return Add(std::move(tween), 0.0f, false);
}

TweenRunner::Id TweenRunner::RunShake(Channel channel, float animTime, float power, float speed,
                                      std::function<void()> onComplete, float frameDelta)
{
    auto tween = std::make_unique<Tween>();
    tween->kind = Kind::Shake;
    tween->channel = std::move(channel);
    tween->animTime = animTime;
    tween->power = power;
    tween->speed = speed;
    tween->onComplete = std::move(onComplete);
    return Add(std::move(tween), frameDelta, true);
}

// The id is returned even if the first step already ended the tween; IsRunning is then false for
// it.
TweenRunner::Id TweenRunner::Add(std::unique_ptr<Tween> tween, float frameDelta, bool stepNow)
{
    Id id = nextId++;
    tween->id = id;
    // The reference is to the heap object, so it stays valid when the push below, or one made by a
    // callback, reallocates the vector.
    Tween& added = *tween;
    tweens.push_back(std::move(tween));
    if (stepNow) {
        Begin(added);
        // The completion may add or kill tweens; look the tween up again afterwards.
        if (Advance(added, frameDelta))
            added.done = true;
    }
    return id;
}

// The start value is read here and not in Run, so a delayed tween leaves from wherever its target
// is once the delay is over. A target already gone is not read; the Advance that follows ends the
// tween.
void TweenRunner::Begin(Tween& tween)
{
    tween.started = true;
    if (tween.kind == Kind::Timer || (tween.channel.alive && !tween.channel.alive()))
        return;
    tween.from = tween.channel.get ? tween.channel.get() : Vector3{};
    if (tween.channel.wrapAngles)
        tween.from = {Wrap360(tween.from.x), Wrap360(tween.from.y), Wrap360(tween.from.z)};
    tween.remaining = tween.animTime;
    tween.t = 0.0f;
}

bool TweenRunner::Advance(Tween& tween, float deltaTime)
{
    if (tween.kind != Kind::Timer && tween.channel.alive && !tween.channel.alive())
        return true;
    // done is set before the callback runs, so the callback sees its own tween as ended and a Kill
    // on it does nothing. The callable is moved out first, so it is held by this call while it
    // runs.
    auto finish = [&](std::function<void()>& callback) {
        tween.done = true;
        auto run = std::move(callback);
        if (run)
            run();
        return true;
    };
    switch (tween.kind) {
    case Kind::Timer:
        return finish(tween.onComplete);
    case Kind::Shake:
        // Tested before t grows, so the start position is put back one step after the time is used
        // up.
        if (tween.t >= tween.animTime) {
            tween.channel.set(tween.from);
            return finish(tween.onComplete);
        }
        tween.t += deltaTime;
        tween.channel.set(tween.from + Vector3::right() * (tween.power * std::sin(tween.t * tween.speed)));
        return false;
    case Kind::Value:
        break;
    }
    // The exact end value gets a step of its own, after the interpolated ones. A time of 0 arrives
    // here on the first step, which also keeps the division by animTime below from seeing zero.
    if (tween.remaining <= 0.0f) {
        tween.channel.set(tween.to);
        return finish(tween.onComplete);
    }
    tween.remaining -= deltaTime;
    // The fraction counts down from 1 to 0, which is why the curve gets the end first and the
    // start second. From 0 to 10 in 1 s, a 0.25 s step leaves 0.75, and Lerp(10, 0, 0.75) is 2.5.
    // An easing curve is thus run from its far end.
    float t = tween.remaining / tween.animTime;
    Vector3 value = tween.from;
    for (int i = 0; i < tween.channel.components; ++i)
        value[i] = tween.curve(tween.to[i], tween.from[i], t);
    tween.channel.set(value);
    if (tween.onUpdate)
        tween.onUpdate();
    return false;
}

void TweenRunner::Step(float deltaTime)
{
    // Tweens added by callbacks wait for the next step; the vector may grow meanwhile.
    std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens[i].get();
        if (tween->done)
            continue;
        // A delay of 0.5 with steps of 0.3 waits through the first step and begins in the second,
        // at 0.6. The tween then also advances in that same step by the full deltaTime.
        if (!tween->started) {
            tween->waited += deltaTime;
            if (tween->waited < tween->delay)
                continue;
            Begin(*tween);
            if (tween->kind == Kind::Timer) {
                Advance(*tween, deltaTime);
                // The timer has just fired, so it must not reach the second Advance below.
                continue;
            }
        }
        if (Advance(*tween, deltaTime))
            tween->done = true;
    }
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return t->done; });
}

TweenRunner::Tween* TweenRunner::Find(Id id) const
{
    for (const auto& tween : tweens)
        if (tween->id == id && !tween->done)
            return tween.get();
    return nullptr;
}

// Only marks the tween and drops its completion; the next Step erases it. An unknown or finished
// id is ignored, since Find skips done tweens.
void TweenRunner::Kill(Id id)
{
    if (Tween* tween = Find(id)) {
        tween->done = true;
        tween->onComplete = nullptr;
    }
}

bool TweenRunner::IsRunning(Id id) const { return Find(id) != nullptr; }

// Counts delayed tweens as well, but not ended ones still waiting to be erased.
std::size_t TweenRunner::RunningCount() const
{
    std::size_t count = 0;
    for (const auto& tween : tweens)
        count += !tween->done;
    return count;
}

void TweenRunner::Clear() { tweens.clear(); }
