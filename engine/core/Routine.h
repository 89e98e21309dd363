#pragma once
// Resumable routines on C++20 coroutines. A routine is a member coroutine returning Routine,
// started with Component::StartCoroutine, and belongs to that component:
//
//     engine::Routine Blink() {
//         while (true) {
//             renderer->enabled = !renderer->enabled;
//             co_await engine::WaitForSeconds(0.5f);
//         }
//     }
//     ...  StartCoroutine(Blink());
//
// Starting runs the body at once up to its first wait. Waits:
//   co_await engine::NextFrame{};                 resume next frame, after Update
//   co_await engine::WaitForSeconds(s);           scaled time; first frame whose time passed s
//   co_await engine::WaitForSecondsRealtime(s);   unscaled time
//   co_await engine::WaitForEndOfFrame{};         after LateUpdate
//   co_await engine::WaitForFixedUpdate{};        after the next fixed step
//   co_await engine::WaitUntil([&] { return ready; });  polled once a frame after Update
//   co_await engine::WaitWhile([&] { return busy; });
//   co_await OtherRoutine();                      runs it as a child; resumes when it ends
//   co_await asyncOperation;                      an AsyncOperation (shared_ptr or reference)
// Rules: a wait never ends in the frame it began (so loops of instant waits cannot hang a frame),
// except the end-of-frame and fixed-step waits, which end at the next such point even if it comes
// later in the same frame; a child that ends in a later frame resumes its parent at once;
// routines due in one frame resume in the order they were started; a routine ends when its
// component is destroyed or its object deactivated (disabling the component alone does not stop
// it), and never resumes into a destroyed owner.
// Coroutine frames are allocated when a routine starts; waiting and resuming allocate nothing.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Logs the exception; the routine ends.
        void unhandled_exception() const noexcept;
    };

    // Starts the awaited routine as a child of the awaiting one, with the same owner.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{std::exchange(handle, {})}; }
    // Hands the coroutine over (to the scheduler); this Routine becomes empty.
    Handle Release() noexcept { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() noexcept {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies a started routine for StopCoroutine. Empty when the start was refused.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
void WaitNextFrame(Routine::Handle h) noexcept;
void WaitEndOfFrame(Routine::Handle h) noexcept;
void WaitFixedUpdate(Routine::Handle h) noexcept;
void WaitSeconds(Routine::Handle h, float seconds, bool realtime) noexcept;
// predicate(context) is polled once a frame; the routine resumes when it returns !invert.
void WaitPredicate(Routine::Handle h, bool (*predicate)(const void*), const void* context, bool invert) noexcept;
} // namespace detail

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitNextFrame(h); }
};

struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitEndOfFrame(h); }
};

struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitFixedUpdate(h); }
};

struct WaitForSeconds : WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitSeconds(h, seconds, false); }
};

struct WaitForSecondsRealtime : WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitSeconds(h, seconds, true); }
};

template <class F>
struct WaitUntil : WaitBase {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitPredicate(h, &Poll, this, false); }
    static bool Poll(const void* self) { return static_cast<bool>(static_cast<const WaitUntil*>(self)->predicate()); }
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

template <class F>
struct WaitWhile : WaitBase {
    F predicate;
    explicit WaitWhile(F f) : predicate(std::move(f)) {}
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitPredicate(h, &Poll, this, true); }
    static bool Poll(const void* self) { return static_cast<bool>(static_cast<const WaitWhile*>(self)->predicate()); }
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

struct AsyncOperationAwaiter : WaitBase {
    std::shared_ptr<AsyncOperation> keep;  // holds a shared operation alive during the wait
    const AsyncOperation* operation;
    void await_suspend(Routine::Handle h) const noexcept { detail::WaitPredicate(h, &Poll, this, false); }
    // A null operation counts as done.
    static bool Poll(const void* self) {
        const AsyncOperation* op = static_cast<const AsyncOperationAwaiter*>(self)->operation;
        return !op || op->isDone();
    }
};

inline AsyncOperationAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) noexcept {
    return AsyncOperationAwaiter{{}, op, op.get()};
}
inline AsyncOperationAwaiter operator co_await(const AsyncOperation& op) noexcept {
    return AsyncOperationAwaiter{{}, nullptr, &op};
}

} // namespace engine
