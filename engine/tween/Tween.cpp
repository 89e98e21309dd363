/*
 * Builds tweens as tracks of small callbacks and hands them to the current TweenManager, which
 * decides when each one runs. Most helpers go through Run, which needs only a getter for the start
 * value and a setter that blends from start to end. Targets are held through Ref and looked up
 * again at every use, so a destroyed one is skipped. The same target handle also gives the group
 * key that Kill searches for.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine::Tweens {
namespace {

// Tweens are grouped by their target's handle slot so Kill(target) finds them.
std::uint64_t GroupOf(const Object& target) {
    // The slot index fills the high 32 bits and the generation the low 32: index 3 with generation
    // 2 gives 0x0000000300000002. Handles that differ in either part get different groups.
    return (static_cast<std::uint64_t>(target.HandleIndex()) << 32) | target.HandleGeneration();
}

template <class T>
std::function<bool()> AliveTest(T& target) {
    Ref<T> ref(&target);
    return [ref] { return static_cast<bool>(ref); };
}

// get runs once, when the tween begins; set runs at each step with the start value, the end value
// and the eased progress e. Since e can leave 0..1 with Back and Elastic, setters should blend
// unclamped or the overshoot is lost.
template <class T, class V, class Get, class Set>
Tween Run(T& target, V to, float seconds, Get get, Set set) {
    Ref<T> ref(&target);
    // begin and apply are separate closures, so the start value lives in shared storage: what
    // begin writes is what apply reads. Captured by value, apply would keep its own default copy.
    auto from = std::make_shared<V>();
    TweenManager::Track track;
    track.duration = seconds;
    track.alive = [ref] { return static_cast<bool>(ref); };
    track.begin = [ref, from, get] {
        if (T* t = ref.Get()) *from = get(*t);
    };
    track.apply = [ref, from, to, set](float e) {
        if (T* t = ref.Get()) set(*t, *from, to, e);
    };
    return TweenManager::Current().Add(std::move(track)).SetId(GroupOf(target));
}

} // namespace

// Only the alpha is written, so a color change made elsewhere during the fade keeps its red, green
// and blue.
Tween Fade(Graphic& graphic, float toAlpha, float seconds) {
    return Run(graphic, toAlpha, seconds, [](Graphic& g) { return g.color.a; },
               [](Graphic& g, float a, float b, float e) { g.color.a = Mathf::LerpUnclamped(a, b, e); });
}

Tween Fade(CanvasGroup& group, float toAlpha, float seconds) {
    // The blend may overshoot, but the stored alpha is clamped to 0..1, so an overshooting ease
    // rests at the limit for a moment.
    return Run(group, toAlpha, seconds, [](CanvasGroup& g) { return g.alpha; },
               [](CanvasGroup& g, float a, float b, float e) { g.alpha = Mathf::Clamp01(Mathf::LerpUnclamped(a, b, e)); });
}

Tween ColorTo(Graphic& graphic, Color to, float seconds) {
    return Run(graphic, to, seconds, [](Graphic& g) { return g.color; },
               [](Graphic& g, Color a, Color b, float e) { g.color = Color::LerpUnclamped(a, b, e); });
}

Tween Move(Transform& transform, Vector3 to, float seconds) {
    return Run(transform, to, seconds, [](Transform& t) { return t.position(); },
               [](Transform& t, Vector3 a, Vector3 b, float e) { t.SetPosition(Vector3::LerpUnclamped(a, b, e)); });
}

Tween MoveLocal(Transform& transform, Vector3 to, float seconds) {
    return Run(transform, to, seconds, [](Transform& t) { return t.localPosition; },
               [](Transform& t, Vector3 a, Vector3 b, float e) { t.localPosition = Vector3::LerpUnclamped(a, b, e); });
}

Tween MoveAnchored(RectTransform& rect, Vector2 to, float seconds) {
    return Run(rect, to, seconds, [](RectTransform& r) { return r.anchoredPosition; },
               [](RectTransform& r, Vector2 a, Vector2 b, float e) { r.anchoredPosition = Vector2::LerpUnclamped(a, b, e); });
}

Tween Scale(Transform& transform, Vector3 to, float seconds) {
    return Run(transform, to, seconds, [](Transform& t) { return t.localScale; },
               [](Transform& t, Vector3 a, Vector3 b, float e) { t.localScale = Vector3::LerpUnclamped(a, b, e); });
}

Tween Scale(Transform& transform, float to, float seconds) { return Scale(transform, Vector3(to, to, to), seconds); }

// The ends are orientations, not angles, so whole turns in toEuler are lost: 450 degrees about one
// axis arrives at the same place as 90.
Tween RotateLocal(Transform& transform, Vector3 toEuler, float seconds) {
    const Quaternion target = Quaternion::Euler(toEuler);
    return Run(transform, target, seconds, [](Transform& t) { return t.localRotation; },
               [](Transform& t, Quaternion a, Quaternion b, float e) { t.localRotation = Quaternion::SlerpUnclamped(a, b, e); });
}

Tween Rotate(Transform& transform, Vector3 toEuler, float seconds) {
    const Quaternion target = Quaternion::Euler(toEuler);
    return Run(transform, target, seconds, [](Transform& t) { return t.rotation(); },
               [](Transform& t, Quaternion a, Quaternion b, float e) { t.SetRotation(Quaternion::SlerpUnclamped(a, b, e)); });
}

// There is no begin step because the caller supplies from. No group is set either, so Kill(target)
// does not reach this tween; stop it through the returned handle, or chain SetId. An empty alive
// means it runs until it finishes or is killed.
Tween Value(float from, float to, float seconds, std::function<void(float)> setter, std::function<bool()> alive) {
    TweenManager::Track track;
    track.duration = seconds;
    track.alive = std::move(alive);
    track.apply = [from, to, setter = std::move(setter)](float e) { setter(Mathf::LerpUnclamped(from, to, e)); };
    return TweenManager::Current().Add(std::move(track));
}

Tween DelayedCall(float seconds, std::function<void()> call, const Object* owner) {
    TweenManager::Track track;
    // With zero length the tween completes in the same tick its delay runs out, so the delay alone
    // sets the time of the call.
    track.duration = 0;
    if (owner) {
        Ref<Object> ref(const_cast<Object*>(owner));
        track.alive = [ref] { return static_cast<bool>(ref); };
    }
    Tween t = TweenManager::Current().Add(std::move(track)).SetDelay(seconds).OnComplete(std::move(call));
    // Grouping by owner lets Kill(owner) cancel the pending call too; with complete set, it makes
    // the call at once instead.
    if (owner) t.SetId(GroupOf(*owner));
    return t;
}

int Kill(const Object& target, bool complete) { return TweenManager::Current().KillId(GroupOf(target), complete); }

} // namespace engine::Tweens
