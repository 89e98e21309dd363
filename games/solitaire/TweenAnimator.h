#pragma once
// The solitaire's own tweens of scene nodes (move, rotate, scale, fade, delayed calls, shake),
// stepped once a frame on game time. Handles stay valid after the tween ends (Kill then does
// nothing); a tween whose node is destroyed ends without its completion.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "games/solitaire/Enums.h"
#include "games/solitaire/TweenRunner.h"

#include <functional>

class TweenAnimator : public engine::Component {
public:
    using Handle = TweenRunner::Id;
    using Callback = std::function<void()>;
    using AnimationDelegate = TweenRunner::Curve;

    inline static engine::Ref<TweenAnimator> instance;

    Enums::LerpType animationMethod = Enums::LerpType::lerp;
    float shakePower = 6.0f;  // world units
    float shakeSpeed = 60.0f; // radians per second

    static void Describe(engine::Settings<TweenAnimator>& s)
    {
        s.Field("animationMethod", &TweenAnimator::animationMethod)
            .Names({"hermite", "sinerp", "coserp", "berp", "clerp", "lerp"});
        s.Field("shakePower", &TweenAnimator::shakePower).Min(0.0f);
        s.Field("shakeSpeed", &TweenAnimator::shakeSpeed).Min(0.0f);
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    Handle RunMoveAnimation(engine::Transform& target, engine::Vector3 to, float animTime, float delay,
                            Callback onComplete = {}, Callback onUpdate = {}, bool isLocal = false);
    // Local rotation as Euler angles in degrees.
    Handle RunRotationAnimation(engine::Transform& target, engine::Vector3 to, float animTime, float delay,
                                Callback onComplete = {}, Callback onUpdate = {});
    Handle RunScaleAnimation(engine::Transform& target, engine::Vector3 to, float animTime, float delay,
                             Callback onComplete = {}, Callback onUpdate = {});
    // Alpha through the given accessors (an interface group's alpha); alive follows owner.
    Handle RunFadeAnimation(engine::GameObject& owner, std::function<float()> get, std::function<void(float)> set,
                            float to, float animTime, float delay, Callback onComplete = {}, Callback onUpdate = {});
    Handle RunTimer(float animTime, Callback onComplete);
    Handle RunShakeAnimation(engine::Transform& target, float animTime, Callback onComplete = {});
    void Kill(Handle animation);
    bool IsRunning(Handle animation) const { return runner.IsRunning(animation); }

    AnimationDelegate GetAnimationMethod() const;

private:
    TweenRunner::Channel ChannelOf(engine::Transform& target, int kind);
    float FrameDelta() const;

    TweenRunner runner;
};
