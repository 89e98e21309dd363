#pragma once
// The ease curves of the slot tween engine. The numbering of EaseAnim is stored in scene data
// (reel and wheel settings), so members must never be renumbered or reordered.
#include <string>

namespace Vexo {

enum class EaseAnim : int {
    EaseLinear = 0,
    EaseInSine = 1,
    EaseOutSine = 2,
    EaseInOutSine = 3,
    EaseInQuad = 4,
    EaseOutQuad = 5,
    EaseInOutQuad = 6,
    EaseInCubic = 7,
    EaseOutCubic = 8,
    EaseInOutCubic = 9,
    EaseInQuart = 10,
    EaseOutQuart = 11,
    EaseInOutQuart = 12,
    EaseInQuint = 13,
    EaseOutQuint = 14,
    EaseInOutQuint = 15,
    EaseInExpo = 16,
    EaseOutExpo = 17,
    EaseInOutExpo = 18,
    EaseInCirc = 19,
    EaseOutCirc = 20,
    EaseInOutCirc = 21,
    EaseInBack = 22,
    EaseOutBack = 23,
    EaseInOutBack = 24,
    EaseInElastic = 25,
    EaseOutElastic = 26,
    EaseInOutElastic = 27,
    EaseInBounce = 28,
    EaseOutBounce = 29,
    EaseInOutBounce = 30,
};

inline constexpr int EASE_ANIM_COUNT = 31;

// f(t, c, d): the offset from the start value after t of d seconds for a total change c.
// The tween engine calls it only with 0 <= t < d.
using EaseFunction = float (*)(float t, float c, float d);

// The curve of that name; a value outside 1..30 gives the linear curve.
EaseFunction GetEaseFunction(EaseAnim ease);
float Ease(EaseAnim ease, float t, float c, float d);

// Name as written in documents ("EaseOutBounce"); empty for values outside 0..30.
std::string EaseAnimName(EaseAnim ease);
// False when name is not one of the 31 curves.
bool EaseAnimFromName(const std::string& name, EaseAnim& out);

} // namespace Vexo
