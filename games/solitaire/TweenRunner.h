#pragma once
// The stepping of the solitaire's tweens, apart from any scene: each tween reads its start value
// when it begins, moves a 3-vector towards its end over its time with a curve, and calls its
// completion after setting the exact end value. The animator component feeds it frame times.
// A killed tween never calls back; a tween whose target reports gone ends silently.
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TweenRunner {
public:
    using Id = std::uint64_t; // 0 is none
    using Curve = float (*)(float start, float end, float value);

    struct Channel {
        std::function<engine::Vector3()> get;
        std::function<void(engine::Vector3)> set;
        std::function<bool()> alive;  // empty: always alive
        int components = 3;           // 2: x and y only, z kept until the final value
        bool wrapAngles = false;      // the start value is brought into 0..360 per component
    };

    TweenRunner() = default;
    // A copy (a component copied from a template) starts with no tweens.
    TweenRunner(const TweenRunner&) {}
    TweenRunner& operator=(const TweenRunner&) { return *this; }

    // Starts a tween; without a delay its first step runs now with frameDelta.
    Id Run(Channel channel, engine::Vector3 to, float animTime, float delay, Curve curve,
           std::function<void()> onComplete, std::function<void()> onUpdate, float frameDelta);
    // Calls onComplete once animTime seconds have passed (never in the frame it started).
    Id RunTimer(float animTime, std::function<void()> onComplete);
    // Swings x by power x sin(t x speed) around the start point, then puts it back.
    Id RunShake(Channel channel, float animTime, float power, float speed, std::function<void()> onComplete,
                float frameDelta);

    void Kill(Id id);
    bool IsRunning(Id id) const;
    std::size_t RunningCount() const;
    void Step(float deltaTime);
    void Clear();

private:
    enum class Kind { Value, Timer, Shake };
    struct Tween {
        Id id = 0;
        Kind kind = Kind::Value;
        Channel channel;
        engine::Vector3 from, to;
        float animTime = 0.0f;
        float remaining = 0.0f;
        float delay = 0.0f;
        float waited = 0.0f;
        bool started = false;
        bool done = false;
        float power = 0.0f, speed = 0.0f, t = 0.0f;
        Curve curve = nullptr;
        std::function<void()> onComplete, onUpdate;
    };
    Id Add(std::unique_ptr<Tween> tween, float frameDelta, bool stepNow);
    void Begin(Tween& tween);
    // One step; true when the tween has ended.
    bool Advance(Tween& tween, float deltaTime);
    Tween* Find(Id id) const;

    std::vector<std::unique_ptr<Tween>> tweens;
    Id nextId = 1;
};
