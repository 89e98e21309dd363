/*
 * Runs a snapshot of the step list one step at a time, moving on when the running step calls its
 * done callback. Done checks that the call belongs to the current run and step, Schedule queues
 * the next index, and its loop calls Exec, which starts that step or ends the pass through Finish.
 * Start and StartCycle raise the run number, which makes done calls from earlier runs stale.
 */
#include "slot/toolkit/TweenSeq.h"

#include <algorithm>

#include "slot/toolkit/TweenEngine.h"

namespace Vexo {

struct TweenSeq::State : std::enable_shared_from_this<TweenSeq::State> {
    TweenEngine* engine = nullptr;
    std::vector<std::pair<int, TweenStep>> seqL;
    int nextToken = 1;
    std::function<void()> complCallBack;
    bool breakSeq = false;
    bool isComplete = false;

    // The current run; done calls carry the run they were issued for.
    unsigned run = 0;
    bool cycle = false;
    // The list as it was when the run started: Add, Remove and Clear during a run take effect at
    // the next start, and later passes of a cycle reuse this copy.
    std::shared_ptr<const std::vector<TweenStep>> runSteps;
    // Index of the step whose done is awaited, or -1 when there is none.
    int current = -1;

    // Steps that report done at once are queued here and run by the loop in Schedule.
    bool driving = false;
    bool hasPending = false;
    unsigned pendingRun = 0;
    int pendingIndex = 0;
    // Numbers each outermost loop in Schedule. passDriveId keeps the number under which step 0
    // began, so equal values in Finish mean that no step of the pass waited for a later done.
    unsigned driveId = 0;
    unsigned passDriveId = 0;

    void Snapshot()
    {
        auto steps = std::make_shared<std::vector<TweenStep>>();
        steps->reserve(seqL.size());
        for (auto& s : seqL) {
            steps->push_back(s.second);
        }
        runSteps = std::move(steps);
        current = -1;
    }

    void Schedule(unsigned r, int k)
    {
        pendingRun = r;
        pendingIndex = k;
        hasPending = true;
        if (driving) {
            return;
        }
        auto keep = shared_from_this();
        driving = true;
        ++driveId;
        while (hasPending) {
            hasPending = false;
            if (pendingRun != run || breakSeq) {
                continue;
            }
            Exec(pendingIndex);
        }
        driving = false;
    }

    void Exec(int k)
    {
        // This copy keeps the step list alive while a step runs, since the step may call Break or
        // Start, which drop or replace runSteps.
        auto steps = runSteps;
        if (!steps) {
            return;
        }
        const int n = static_cast<int>(steps->size());
        if (k < n) {
            if (k == 0) {
                passDriveId = driveId;
            }
            // Set before the step is called, because a step may report done before it returns and
            // Done compares against it.
            current = k;
            std::weak_ptr<State> weak = weak_from_this();
            const unsigned r = run;
            (*steps)[static_cast<std::size_t>(k)]([weak, r, k] {
                if (auto s = weak.lock()) {
                    s->Done(r, k);
                }
            });
            return;
        }
        Finish();
    }

    void Done(unsigned r, int k)
    {
        if (r != run || breakSeq || current != k) {
            return;
        }
        current = -1;
        // When step 1 reports done from inside its own call, the loop is already driving, so this
        // only records index 2; step 2 starts after step 1 has returned.
        Schedule(r, k + 1);
    }

    void RunCompletion()
    {
        if (complCallBack) {
            // Called through a copy, so the callback may replace itself through OnComplete while
            // it runs.
            auto cb = complCallBack;
            cb();
        }
    }

    void Finish()
    {
        if (!cycle) {
            isComplete = true;
            if (breakSeq) {
                return;
            }
            RunCompletion();
            return;
        }
        const unsigned r = run;
        if (passDriveId == driveId) {
            // The whole pass ended without waiting: continue on the next tween frame, so a
            // cycle of instant steps cannot hold the frame forever.
            std::weak_ptr<State> weak = weak_from_this();
            engine->Value(TweenOwner{}, 0.0f, 0.0f, 0.0f).AddCompleteCallBack([weak, r] {
                if (auto s = weak.lock()) {
                    s->Schedule(r, 0);
                }
            });
        } else {
            // Starts the next pass before the completion callback. If step 0 reports done at once,
            // step 1 is only queued and runs after that callback.
            Exec(0);
        }
        // Step 0 of the new pass may have called Break or Start; the completion of the old pass is
        // then dropped.
        if (breakSeq || r != run) {
            return;
        }
        RunCompletion();
    }
};

TweenSeq::TweenSeq(TweenEngine& engine) : state(std::make_shared<State>()) { state->engine = &engine; }

TweenSeq::~TweenSeq() = default;

int TweenSeq::Add(TweenStep tweenAction)
{
    int token = state->nextToken++;
    state->seqL.emplace_back(token, std::move(tweenAction));
    return token;
}

bool TweenSeq::Remove(int token)
{
    auto& l = state->seqL;
    auto it = std::find_if(l.begin(), l.end(), [token](const auto& s) { return s.first == token; });
    if (it == l.end()) {
        return false;
    }
    l.erase(it);
    return true;
}

void TweenSeq::Clear() { state->seqL.clear(); }

std::size_t TweenSeq::Count() const { return state->seqL.size(); }

void TweenSeq::OnComplete(std::function<void()> complCallBack) { state->complCallBack = std::move(complCallBack); }

void TweenSeq::Start()
{
    auto s = state;
    s->breakSeq = false;
    s->isComplete = false;
    s->cycle = false;
    ++s->run;
    if (s->seqL.empty()) {
        s->runSteps.reset();
        s->isComplete = true;
        s->RunCompletion();
        return;
    }
    s->Snapshot();
    s->Schedule(s->run, 0);
}

void TweenSeq::StartCycle()
{
    auto s = state;
    if (s->breakSeq || s->seqL.empty()) {
        return;
    }
    s->cycle = true;
    ++s->run;
    s->Snapshot();
    s->Schedule(s->run, 0);
}

void TweenSeq::Break()
{
    // The run number stays as it is: this flag blocks late done calls until Start clears it, and
    // by then Start has raised the number.
    state->breakSeq = true;
    state->seqL.clear();
    state->runSteps.reset();
    state->isComplete = true;
}

bool TweenSeq::IsComplete() const { return state->isComplete; }

bool TweenSeq::IsBroken() const { return state->breakSeq; }

} // namespace Vexo
