#pragma once
// Runs a list of steps one after another. A step receives a "done" callback, starts its work
// (usually a tween whose completion calls done) and returns at once. Done calls from a run that
// was broken or replaced by a newer Start are ignored, and a step reporting done twice counts
// once. Steps that report done at once do not deepen the stack; a cycle whose whole pass ends
// at once continues on the next tween frame instead of looping within one frame. Destroying
// the TweenSeq stops its chain: later done calls do nothing.
#include <functional>
#include <memory>
#include <vector>

namespace Vexo {

class TweenEngine;

using TweenStep = std::function<void(std::function<void()> done)>;

class TweenSeq {
public:
    explicit TweenSeq(TweenEngine& engine);
    ~TweenSeq();
    TweenSeq(const TweenSeq&) = delete;
    TweenSeq& operator=(const TweenSeq&) = delete;

    // Returns a token for Remove.
    int Add(TweenStep tweenAction);
    // Removes the step added with that token; false when it is not in the list.
    bool Remove(int token);
    void Clear();
    std::size_t Count() const;

    void OnComplete(std::function<void()> complCallBack);
    // Runs the steps once; IsComplete turns true after the last (at once without steps).
    void Start();
    // Runs the steps again and again; the completion callback runs after each pass restarted.
    // Without steps, or on a broken sequence, it does nothing.
    void StartCycle();
    // Stops the chain and empties the step list. The running step's tween is not stopped.
    void Break();

    bool IsComplete() const;
    bool IsBroken() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Vexo
