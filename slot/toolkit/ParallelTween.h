#pragma once
// Starts a set of steps together and reports once when all have reported done. Used once:
// the finished count is never reset. A step that reports done twice counts once. Once started
// it may go out of scope: the pending done callbacks keep it alive.
#include <functional>
#include <memory>
#include <vector>

#include "slot/toolkit/TweenSeq.h"

namespace Vexo {

class ParallelTween {
public:
    ParallelTween();
    void Add(TweenStep tA);
    // Without steps completeAction runs at once.
    void Start(std::function<void()> completeAction);
    int Count() const;
    int Ended() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Vexo
