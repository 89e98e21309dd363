#pragma once
// A delayed call on game time through the solitaire's tween animator; it keeps nothing, so the
// call runs even if the Timer itself is gone. Without an animator the call runs at once.
#include "games/solitaire/TweenAnimator.h"

#include <functional>
#include <utility>

class Timer {
public:
    Timer(float time, std::function<void()> finishAction)
    {
        if (auto* animator = TweenAnimator::instance.Get())
            animator->RunTimer(time, std::move(finishAction));
        else if (finishAction)
            finishAction();
    }
};
