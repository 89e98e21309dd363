#pragma once
// RoutineScheduler: the world's table of running routines and their waits. Used by World and
// Component; game code talks to it only through StartCoroutine/StopCoroutine and the awaitables.
// Waiting routines cost nothing per frame until due: timed waits sit in a heap by due time,
// frame waits in double-buffered lists; only WaitUntil/WaitWhile polls run every frame.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes routine over and runs it to its first wait. Empty handle when routine is empty.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const { return running; }

    // Frame points, called by World.
    void ResumeFixed();
    void ResumeFrame();  // timed waits, next-frame waits, polls
    void ResumeEndOfFrame();

    // Awaitable entry points.
    void WaitNextFrame(std::uint32_t slot);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitFixedUpdate(std::uint32_t slot);
    void WaitSeconds(std::uint32_t slot, float seconds, bool realtime);
    void WaitPredicate(std::uint32_t slot, bool (*predicate)(const void*), const void* context, bool invert);
    bool StartChild(std::uint32_t parentSlot, Routine::Handle child);
    std::coroutine_handle<> Finished(std::uint32_t slot) noexcept;

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t seq = 0;
        std::int64_t waitFrame = 0;  // frame the current wait began
        std::uint32_t generation = 1;
        std::uint32_t parent = 0;    // slot waiting for this one, 0 = none
        std::uint32_t parentGeneration = 0;
        std::uint32_t child = 0;     // slot this one waits for, 0 = none
        bool live = false;
        bool executing = false;
        bool stopRequested = false;
    };
    struct Ticket {
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t frame;  // frame the wait began
    };
    struct Timed {
        double due;
        std::uint64_t seq;
        std::int64_t frame;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Poll {
        bool (*predicate)(const void*);
        const void* context;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t frame;
        bool invert;
    };

    Ticket TicketFor(std::uint32_t slot) const;
    bool Valid(const Ticket& t) const;
    void Resume(std::uint32_t slot);
    void ResumeAll(std::vector<Ticket>& due);
    void StopSlot(std::uint32_t slot);
    void DestroySlot(std::uint32_t slot);
    std::uint32_t AllocateSlot(Component* owner);
    void ReleaseSlot(std::uint32_t slot);
    std::int64_t Frame() const;
    void CollectTimed(std::vector<Timed>& heap, double now, std::vector<Ticket>& due);

    World& world;
    std::vector<Slot> slots;  // slot 0 unused
    std::vector<std::uint32_t> freeSlots;
    std::size_t running = 0;
    std::uint64_t nextSeq = 0;

    std::vector<Timed> scaledHeap;
    std::vector<Timed> realtimeHeap;
    std::vector<Timed> carry;
    std::vector<Ticket> nextFrame, nextFrameSwap;
    std::vector<Ticket> endOfFrame, endOfFrameSwap;
    std::vector<Ticket> fixedWaits, fixedWaitsSwap;
    std::vector<Poll> polls, pollsSwap;
    std::vector<Ticket> due;
};

} // namespace engine
