/*
 * Runs steps side by side and counts their done reports in a State shared with the callbacks; the
 * report that brings ended up to count fires the completion.
 */
#include "slot/toolkit/ParallelTween.h"

namespace Vexo {

struct ParallelTween::State {
    std::vector<TweenStep> seqL;
    int count = 0;
    int ended = 0;
};

ParallelTween::ParallelTween() : state(std::make_shared<State>()) {}

void ParallelTween::Add(TweenStep tA)
{
    state->seqL.push_back(std::move(tA));
    ++state->count;
}

void ParallelTween::Start(std::function<void()> completeAction)
{
    if (state->seqL.empty()) {
        if (completeAction) {
            completeAction();
        }
        return;
    }
    auto action = std::make_shared<std::function<void()>>(std::move(completeAction));
    // The done callbacks keep the state alive, so a ParallelTween may go out of scope once started.
    auto shared = state;
    // Looping over a copy keeps the iteration valid whatever a step does to seqL.
    auto steps = state->seqL;
    for (auto& step : steps) {
        auto reported = std::make_shared<bool>(false);
        step([shared, action, reported] {
            auto& s = shared;
            if (*reported) {
                return;
            }
            *reported = true;
            ++s->ended;
            // A step may report before the next has started. Since count was fixed by Add, the
            // first of three gives 1 against 3 and completes nothing early.
            if (s->ended == s->count && *action) {
                (*action)();
            }
        });
    }
}

int ParallelTween::Count() const { return state->count; }

int ParallelTween::Ended() const { return state->ended; }

} // namespace Vexo
