/*
 * Queues work from any thread and runs it in batches on the thread that drains the queue.
 */
#include "services/backend/Dispatcher.h"

namespace backend {

Dispatcher ManualDispatcher::AsDispatcher() {
    // The callable holds this, so it must not be used after the object is gone.
    return [this](std::function<void()> work) { Post(std::move(work)); };
}

void ManualDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(work));
}

std::size_t ManualDispatcher::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Swapping lets the work run without the mutex, so it may call Post itself.
        batch.swap(queue);
    }
    for (auto& work : batch) work();
    return batch.size();
}

std::size_t ManualDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

} // namespace backend
