/*
 * Wraps engine nodes as get/set/alive channels and hands them to a TweenRunner, which does the
 * interpolation. Update steps the runner by the frame's delta, and the tween starters pass that
 * same delta along so an undelayed tween moves at once. The curve is picked when a tween starts,
 * so changing animationMethod leaves running tweens as they are. The component publishes itself
 * through the static instance between Awake and OnDestroy.
 */
#include "games/solitaire/TweenAnimator.h"

#include "engine/core/World.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Mathfx.h"

using engine::Transform;
using engine::Vector3;

namespace {
// Plain enum values convert to the int that ChannelOf takes. SCALE has no case of its own there
// and is handled by the default branch.
enum ChannelKind { WORLD_POSITION, LOCAL_POSITION, ROTATION, SCALE };
}

void TweenAnimator::Awake() { instance = this; }

// Clearing drops pending tweens and timers without calling their completions. The instance is
// reset only while it still points here, so another animator that has since taken it over stays
// registered.
void TweenAnimator::OnDestroy()
{
    runner.Clear();
    if (instance.Get() == this)
        instance.Reset();
}

void TweenAnimator::Update() { runner.Step(world().time.deltaTime); }

float TweenAnimator::FrameDelta() const { return world().time.deltaTime; }

// Builds the accessors around a Ref captured by value, so they can outlive this call. The runner
// asks alive before it uses get or set, which is what guards the dereferences of ref; keep that
// order when changing either side.
TweenRunner::Channel TweenAnimator::ChannelOf(Transform& target, int kind)
{
    engine::Ref<Transform> ref(&target);
    TweenRunner::Channel channel;
    channel.alive = [ref] { return static_cast<bool>(ref); };
    switch (kind) {
    case WORLD_POSITION:
        channel.get = [ref] { return ref->position(); };
        channel.set = [ref](Vector3 v) { CardTransform::SetPosition(*ref, v); };
        // Only x and y are interpolated. The last step writes the whole end vector, so z jumps to
        // its target there; pass the wanted final z in the move's end point.
        channel.components = 2;
        break;
    case LOCAL_POSITION:
        channel.get = [ref] { return ref->localPosition; };
        channel.set = [ref](Vector3 v) { CardTransform::SetLocalPosition(*ref, v); };
        channel.components = 2;
        break;
    case ROTATION:
        channel.get = [ref] { return ref->localEulerAngles(); };
        channel.set = [ref](Vector3 v) { ref->SetLocalEulerAngles(v); };
        // Only the start angle is wrapped, not the end. A start of -90 is taken as 270, so a tween
        // to 360 turns up by 90 degrees, while one to 0 runs down through 270.
        channel.wrapAngles = true;
        break;
    default:
        channel.get = [ref] { return ref->localScale; };
        channel.set = [ref](Vector3 v) { ref->localScale = v; };
        break;
    }
    return channel;
}

TweenAnimator::Handle TweenAnimator::RunMoveAnimation(Transform& target, Vector3 to, float animTime, float delay,
                                                      Callback onComplete, Callback onUpdate, bool isLocal)
{
    return runner.Run(ChannelOf(target, isLocal ? LOCAL_POSITION : WORLD_POSITION), to, animTime, delay,
                      GetAnimationMethod(), std::move(onComplete), std::move(onUpdate), FrameDelta());
}

TweenAnimator::Handle TweenAnimator::RunRotationAnimation(Transform& target, Vector3 to, float animTime, float delay,
                                                          Callback onComplete, Callback onUpdate)
{
    return runner.Run(ChannelOf(target, ROTATION), to, animTime, delay, GetAnimationMethod(), std::move(onComplete),
                      std::move(onUpdate), FrameDelta());
}

TweenAnimator::Handle TweenAnimator::RunScaleAnimation(Transform& target, Vector3 to, float animTime, float delay,
                                                       Callback onComplete, Callback onUpdate)
{
    return runner.Run(ChannelOf(target, SCALE), to, animTime, delay, GetAnimationMethod(), std::move(onComplete),
                      std::move(onUpdate), FrameDelta());
}

// Carries a single float in the x component of the runner's vector. Since alive checks owner
// alone, whatever the two accessors refer to must stay usable for as long as owner exists.
TweenAnimator::Handle TweenAnimator::RunFadeAnimation(engine::GameObject& owner, std::function<float()> get,
                                                      std::function<void(float)> set, float to, float animTime,
                                                      float delay, Callback onComplete, Callback onUpdate)
{
    engine::Ref<engine::GameObject> ref(&owner);
    TweenRunner::Channel channel;
    channel.alive = [ref] { return static_cast<bool>(ref); };
    // An empty getter makes the fade start from 0; an empty setter below lets the tween run its
    // time and complete without writing anything.
    channel.get = [get = std::move(get)] { return Vector3(get ? get() : 0.0f, 0.0f, 0.0f); };
    channel.set = [set = std::move(set)](Vector3 v) {
        if (set)
            set(v.x);
    };
    channel.components = 1;
    return runner.Run(std::move(channel), Vector3(to, 0.0f, 0.0f), animTime, delay, GetAnimationMethod(),
                      std::move(onComplete), std::move(onUpdate), FrameDelta());
}

// Needs no node and no frame delta: the runner only counts time, so the callback does not depend
// on some object still existing.
TweenAnimator::Handle TweenAnimator::RunTimer(float animTime, Callback onComplete)
{
    return runner.RunTimer(animTime, std::move(onComplete));
}

// Each step writes a position computed from the one read at the start, and the end restores that
// one. A move of the same node during the shake is therefore overwritten or undone. Power and
// speed are copied at the start.
TweenAnimator::Handle TweenAnimator::RunShakeAnimation(Transform& target, float animTime, Callback onComplete)
{
    TweenRunner::Channel channel = ChannelOf(target, WORLD_POSITION);
    channel.components = 3;
    return runner.RunShake(std::move(channel), animTime, shakePower, shakeSpeed, std::move(onComplete), FrameDelta());
}

// A zero handle means no animation, so callers can pass a handle they never filled.
void TweenAnimator::Kill(Handle animation)
{
    if (animation)
        runner.Kill(animation);
}

// Returns a plain function pointer, which the runner stores in the tween. Values without a case,
// lerp included, use Mathfx::Lerp.
TweenAnimator::AnimationDelegate TweenAnimator::GetAnimationMethod() const
{
    switch (animationMethod) {
    case Enums::LerpType::hermite: return Mathfx::Hermite;
    case Enums::LerpType::sinerp: return Mathfx::Sinerp;
    case Enums::LerpType::coserp: return Mathfx::Coserp;
    case Enums::LerpType::berp: return Mathfx::Berp;
    case Enums::LerpType::clerp: return Mathfx::Clerp;
    default: return Mathfx::Lerp;
    }
}
