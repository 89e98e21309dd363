#pragma once
// AsyncOperation: progress of work that completes later on the main thread (scene loads, rebuilds).
// The producer calls SetProgress/Complete; consumers poll isDone(), listen for completion, or
// `co_await` it (a shared_ptr or a reference that outlives the wait) inside a Routine.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return done; }
    // 0..1; 1 once done.
    float progress() const { return done ? 1.0f : progressValue; }
    // Scene loads stop short of activating while this is false (the scene layer reads it).
    bool allowSceneActivation = true;
    int priority = 0;

    void SetProgress(float value) { progressValue = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    // Marks the operation done and calls the completion listeners once, in order.
    void Complete() {
        if (done) return;
        done = true;
        auto listeners = std::move(completed);
        completed.clear();
        for (auto& listener : listeners) listener(*this);
    }
    // Runs at completion; at once when already done.
    void OnCompleted(std::function<void(AsyncOperation&)> listener) {
        if (done) listener(*this);
        else completed.push_back(std::move(listener));
    }

private:
    bool done = false;
    float progressValue = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

} // namespace engine
