#pragma once
// A tween laid out in a scene document and started later by code or a button: it moves, turns
// or scales its own object in local space, or fades its Graphic. Play() while it runs does
// nothing, so a caller may play it whenever it wants it running; it ends with its object.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine {

template <class T>
class Settings;

class TweenAnimation : public Component {
public:
    enum class Kind { LocalMove, LocalRotate, Scale, Fade };

    Kind animationType = Kind::LocalRotate;
    Vector3 endValue;      // local position, Euler degrees or scale; Fade reads x as the alpha
    bool relative = false; // endValue is added to the value at the start
    float duration = 1.0f; // seconds of one loop
    float delay = 0.0f;    // seconds before the first loop
    Ease ease = Ease::Linear;
    int loops = 1;         // -1 forever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = false; // plays when the object starts

    static void Describe(Settings<TweenAnimation>& s);
    static void RegisterMessages(MessageTable& table);
    void Start() override;
    void OnDisable() override;

    void Play();
    // Stops where it is.
    void Stop();
    bool IsPlaying() const { return tween.IsActive(); }
    // Times Play started a run (a Play while running does not count).
    int playCount() const { return plays; }

private:
    Tween tween;
    int plays = 0;
};

} // namespace engine
