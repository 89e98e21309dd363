/*
 * Plays one configured tween on the component's own object and keeps its handle, which is how it
 * knows whether a run is active. Describe exposes the settings to documents, RegisterMessages
 * makes Play and Stop callable by name, and Start and OnDisable tie the run to the object's life.
 * Play picks a tween by animationType, then applies ease, delay and loops in one place.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

void TweenAnimation::Describe(Settings<TweenAnimation>& s) {
    // The names are listed in the order of the enumerators of Kind; keep the two in step when
    // adding one.
    s.Field("animationType", &TweenAnimation::animationType, Kind::LocalRotate)
        .Names({"LocalMove", "LocalRotate", "Scale", "Fade"});
    s.Field("endValue", &TweenAnimation::endValue, Vector3());
    s.Field("relative", &TweenAnimation::relative, false);
    s.Field("duration", &TweenAnimation::duration, 1.0f).Range(0.0f, 3600.0f).Unit("s");
    s.Field("delay", &TweenAnimation::delay, 0.0f).Range(0.0f, 3600.0f).Unit("s");
    std::vector<std::string> eases;
    // InOutBounce bounds the loop as the last enumerator, so an ease added after it needs this
    // bound moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) eases.emplace_back(EaseName(static_cast<Ease>(i)));
    s.Field("ease", &TweenAnimation::ease, Ease::Linear).Names(eases);
    // A count of 0 passes the range, and SetLoops then treats it as 1.
    s.Field("loops", &TweenAnimation::loops, 1).Range(-1, 1000000);
    s.Field("loopType", &TweenAnimation::loopType, LoopType::Restart).Names({"Restart", "Yoyo"});
    s.Field("autoPlay", &TweenAnimation::autoPlay, false);
}

void TweenAnimation::RegisterMessages(MessageTable& table) {
    table.Add("Play", &TweenAnimation::Play);
    table.Add("Stop", &TweenAnimation::Stop);
}

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

void TweenAnimation::OnDisable() { Stop(); }

void TweenAnimation::Play() {
    // A run still waiting out its delay also counts as active, so a second Play cannot stack
    // another tween on the same value.
    if (tween.IsActive() || !isActiveAndEnabled()) return;
    Transform& t = transform();
    switch (animationType) {
    case Kind::LocalMove:
        // Relative ends are worked out anew at each Play: from y = 1 with endValue y = 2 a run
        // ends at 3, and the next one at 5.
        tween = Tweens::MoveLocal(t, relative ? t.localPosition + endValue : endValue, duration);
        break;
    case Kind::LocalRotate: {
        // Angle by angle rather than the shortest way, so a turn of 360 degrees is a full spin.
        const Vector3 from = t.localEulerAngles();
        const Vector3 to = relative ? from + endValue : endValue;
        Ref<Transform> target(&t);
        tween = Tweens::Value(
            0.0f, 1.0f, duration,
            [target, from, to](float k) {
                // Blends the raw angles: from 10 to 370 degrees, k = 0.5 gives 190, half of a full
                // spin.
                if (Transform* tr = target.Get()) tr->SetLocalEulerAngles(from + (to - from) * k);
            },
            [target] { return static_cast<bool>(target); });
        break;
    }
    case Kind::Scale:
        tween = Tweens::Scale(t, relative ? t.localScale + endValue : endValue, duration);
        break;
    case Kind::Fade: {
        Graphic* graphic = GetComponent<Graphic>();
        if (!graphic) {
            Log::Warning("TweenAnimation on '" + name() + "': a fade needs a Graphic on the object");
            // Leaving here skips the count below, so a failed fade is not recorded as a play.
            return;
        }
        tween = Tweens::Fade(*graphic, endValue.x, duration);
        break;
    }
    }
    tween.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType);
    ++plays;
}

// Kill acts only on a live tween, so calling this while idle changes nothing.
void TweenAnimation::Stop() {
    tween.Kill();
    tween = Tween();
}

} // namespace engine
