/*
 * Connects the suspension points of a coroutine to its RoutineScheduler. The promise carries a
 * scheduler and a slot, and each wait, child start or finish is reported with that slot.
 * Exceptions leaving a body are logged here and do not reach the code that resumed it.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (!p.scheduler) return std::noop_coroutine();
    // Control transfers straight to the handle Finished returns, without growing the stack.
    return p.scheduler->Finished(p.slot);
}

void Routine::promise_type::unhandled_exception() const noexcept {
    try {
        // Rethrows the exception in flight to learn its type; valid because the coroutine calls
        // this inside its catch handler.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = parent.promise();
    if (!p.scheduler) return false;
    // Awaiting an empty Routine costs one frame.
    if (!child) {
        p.scheduler->WaitNextFrame(p.slot);
        return true;
    }
    // The exchange gives the child handle away; a false result resumes the parent immediately.
    return p.scheduler->StartChild(p.slot, std::exchange(child, {}));
}

namespace detail {

// Routines driven outside a scheduler (never started) simply do not suspend on these waits.
void WaitNextFrame(Routine::Handle h) noexcept {
    if (auto* s = h.promise().scheduler) s->WaitNextFrame(h.promise().slot);
}
void WaitEndOfFrame(Routine::Handle h) noexcept {
    if (auto* s = h.promise().scheduler) s->WaitEndOfFrame(h.promise().slot);
}
void WaitFixedUpdate(Routine::Handle h) noexcept {
    if (auto* s = h.promise().scheduler) s->WaitFixedUpdate(h.promise().slot);
}
void WaitSeconds(Routine::Handle h, float seconds, bool realtime) noexcept {
    if (auto* s = h.promise().scheduler) s->WaitSeconds(h.promise().slot, seconds, realtime);
}
// For WaitUntil and WaitWhile, context is the awaiter inside the suspended coroutine frame, so it
// must not be polled after that frame is destroyed.
void WaitPredicate(Routine::Handle h, bool (*predicate)(const void*), const void* context, bool invert) noexcept {
    if (auto* s = h.promise().scheduler) s->WaitPredicate(h.promise().slot, predicate, context, invert);
}

} // namespace detail

} // namespace engine
