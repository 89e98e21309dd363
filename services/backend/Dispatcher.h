#pragma once
// Moves a callable to the main thread: the engine's completion queue, or a ManualDispatcher in
// tests. It must accept calls from any thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace backend {

using Dispatcher = std::function<void(std::function<void()>)>;

// A queue drained by hand: what Post adds while a drain runs waits for the next drain, so a
// reply posted from a callback arrives "in a later frame".
class ManualDispatcher {
public:
    Dispatcher AsDispatcher();
    void Post(std::function<void()> work);
    // Runs what was queued before the call; returns how many ran.
    std::size_t RunPending();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex;
    std::deque<std::function<void()>> queue;
};

} // namespace backend
