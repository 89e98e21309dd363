#pragma once
// Starting value tweens on engine objects. Each returns a Tween to chain ease, delay, loops and
// completion on, and ends silently when its target is destroyed. Start values are read when the
// tween starts (after its delay). Tweens run on the current TweenManager (the Runtime's).
//
//     Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::InQuad).OnComplete([this] { Hide(); });
#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::Tweens {

Tween Fade(Graphic& graphic, float toAlpha, float seconds);
Tween Fade(CanvasGroup& group, float toAlpha, float seconds);
Tween ColorTo(Graphic& graphic, Color to, float seconds);
Tween Move(Transform& transform, Vector3 toWorld, float seconds);
Tween MoveLocal(Transform& transform, Vector3 toLocal, float seconds);
Tween MoveAnchored(RectTransform& rect, Vector2 to, float seconds);
Tween Scale(Transform& transform, Vector3 toLocalScale, float seconds);
Tween Scale(Transform& transform, float toUniform, float seconds);
// Rotates the local rotation to the given Euler angles (degrees) along the shortest way.
Tween RotateLocal(Transform& transform, Vector3 toEulerDegrees, float seconds);
Tween Rotate(Transform& transform, Vector3 toEulerDegrees, float seconds);
// A float from..to handed to setter each frame; alive, when given, tells the target exists.
Tween Value(float from, float to, float seconds, std::function<void(float)> setter,
            std::function<bool()> alive = {});
// Calls call after seconds (scaled time unless SetUnscaled); owner, when given, cancels it
// when destroyed.
Tween DelayedCall(float seconds, std::function<void()> call, const Object* owner = nullptr);
// Kills every tween started on target (by the helpers above); returns how many.
int Kill(const Object& target, bool complete = false);

} // namespace engine::Tweens
