/*
 * Keeps running coroutines in a table of reusable slots and resumes them at three points of a
 * frame. A wait doesn't hold the coroutine itself; it queues a ticket or entry with the slot, its
 * generation and the frame the wait began, and anything stale is dropped when its queue is
 * processed. The Resume methods gather what is due into one list and run it in start order.
 * Stopping a routine destroys its frame at once if it is suspended, or sets a flag that Resume
 * acts on if it is on the stack. Parents and children are linked by slot index, so both ends are
 * checked before use.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
struct LaterDue {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};
} // namespace

RoutineScheduler::RoutineScheduler(World& w) : world(w) {
    // Slot 0 is a placeholder, which lets index 0 mean "no parent", "no child" and "no routine".
    slots.resize(1);
    due.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    // A frame may be destroyed only while suspended, so executing slots are passed over. The flag
    // is cleared first, so destructors run by the frame already find the slot dead.
    for (std::uint32_t i = 1; i < slots.size(); ++i)
        if (slots[i].live && !slots[i].executing) {
            slots[i].live = false;
            slots[i].handle.destroy();
        }
}

std::int64_t RoutineScheduler::Frame() const { return world.time.frameCount; }

std::uint32_t RoutineScheduler::AllocateSlot(Component* owner) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    s.owner = owner;
    // Slot indices are reused but seq just grows, so seq is what orders routines by start.
    s.seq = ++nextSeq;
    s.waitFrame = Frame();
    s.parent = s.child = 0;
    s.parentGeneration = 0;
    s.live = true;
    s.executing = false;
    s.stopRequested = false;
    if (owner) owner->routineSlots.push_back(index);
    ++running;
    return index;
}

void RoutineScheduler::ReleaseSlot(std::uint32_t index) {
    Slot& s = slots[index];
    if (s.owner) {
        auto& mine = s.owner->routineSlots;
        mine.erase(std::remove(mine.begin(), mine.end(), index), mine.end());
    }
    s.owner = nullptr;
    s.live = false;
    s.handle = {};
    // A new generation makes all handles and tickets to the old routine invalid. The free list
    // hands out the last released slot first, so reuse can follow at once. Zero is skipped when
    // the counter wraps.
    if (++s.generation == 0) s.generation = 1;
    freeSlots.push_back(index);
    --running;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t index = AllocateSlot(&owner);
    slots[index].handle = h;
    h.promise().scheduler = this;
    h.promise().slot = index;
    // Built before Resume, because the routine may run to its end there and release the slot. The
    // caller then gets a handle for which IsRunning is false.
    RoutineHandle result{index, slots[index].generation};
    Resume(index);
    return result;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot != 0 && handle.slot < slots.size() && slots[handle.slot].live &&
           slots[handle.slot].generation == handle.generation && !slots[handle.slot].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) StopSlot(handle.slot);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Works on a copy, since stopping a routine erases its entry from owner.routineSlots. Stopping
    // a parent can also end a child further down the copy, hence the check of live and owner for
    // each entry.
    std::vector<std::uint32_t> mine = owner.routineSlots;
    for (std::uint32_t index : mine) {
        Slot& s = slots[index];
        if (!s.live || s.owner != &owner) continue;
        StopSlot(index);
    }
    // Routines still on the stack end when they next suspend; they no longer belong to owner.
    for (std::uint32_t index : owner.routineSlots) slots[index].owner = nullptr;
    owner.routineSlots.clear();
}

void RoutineScheduler::StopSlot(std::uint32_t index) {
    Slot& s = slots[index];
    if (!s.live || s.stopRequested) return;
    // A routine on the stack can't be destroyed under its own feet. It is flagged, and Resume
    // destroys it once control comes back.
    if (s.executing) {
        s.stopRequested = true;
        if (s.child && slots[s.child].live) StopSlot(s.child);
        return;
    }
    DestroySlot(index);
}

void RoutineScheduler::DestroySlot(std::uint32_t index) {
    Slot& s = slots[index];
    if (!s.live) return;
    // Copied out first, because ReleaseSlot clears the handle and puts the slot up for reuse.
    std::uint32_t child = s.child;
    std::uint32_t parent = s.parent;
    std::uint32_t parentGeneration = s.parentGeneration;
    Routine::Handle h = s.handle;
    ReleaseSlot(index);
    if (child && slots[child].live && slots[child].parent == index) {
        // Cutting the link keeps the child's own destruction from trying to wake this routine
        // again.
        slots[child].parent = 0;
        StopSlot(child);
    }
    // A parent whose child was stopped alone carries on next frame rather than wait forever.
    if (parent && slots[parent].live && slots[parent].generation == parentGeneration && slots[parent].child == index) {
        slots[parent].child = 0;
        if (!slots[parent].stopRequested) WaitNextFrame(parent);
    }
    // Comes last, when the table is consistent again, as destructors in the frame may call back
    // into the scheduler.
    if (h) h.destroy();
}

void RoutineScheduler::Resume(std::uint32_t index) {
    Routine::Handle h = slots[index].handle;
    std::uint32_t generation = slots[index].generation;
    slots[index].executing = true;
    h.resume();
    // The slot table may have grown during the call; index again.
    Slot& after = slots[index];
    // The routine may have finished during the call and its slot may already hold another one. The
    // generation tells them apart, so a successor's flags are left alone.
    if (after.live && after.generation == generation) {
        after.executing = false;
        if (after.stopRequested) DestroySlot(index);
    }
}

std::coroutine_handle<> RoutineScheduler::Finished(std::uint32_t index) noexcept {
    Slot& s = slots[index];
    std::uint32_t parent = s.parent;
    std::uint32_t parentGeneration = s.parentGeneration;
    bool stopped = s.stopRequested;
    Routine::Handle h = s.handle;
    ReleaseSlot(index);
    h.destroy();
    if (!stopped && parent && slots[parent].live && slots[parent].generation == parentGeneration &&
        !slots[parent].stopRequested) {
        Slot& p = slots[parent];
        p.child = 0;
        // A parent that awaited in frame 4 and whose child ends in frame 4 is queued for frame 5;
        // if the child ends in frame 7, the parent resumes right away. This also avoids resuming a
        // parent that is still inside StartChild.
        if (p.waitFrame >= Frame()) WaitNextFrame(parent);  // ended in the frame it was awaited
        else Resume(parent);
    }
    return std::noop_coroutine();
}

bool RoutineScheduler::StartChild(std::uint32_t parentSlot, Routine::Handle child) {
    Component* owner = slots[parentSlot].owner;
    // StopAll leaves a routine on the stack without an owner, and such a routine gets no new
    // children. The child is destroyed before it runs.
    if (!owner || slots[parentSlot].stopRequested) {
        child.destroy();
        return true;
    }
    std::uint32_t index = AllocateSlot(owner);
    Slot& c = slots[index];
    c.handle = child;
    c.parent = parentSlot;
    c.parentGeneration = slots[parentSlot].generation;
    child.promise().scheduler = this;
    child.promise().slot = index;
    // Both fields must be set before Resume: the child may finish inside it, and Finished then
    // reads waitFrame and clears child.
    slots[parentSlot].child = index;
    slots[parentSlot].waitFrame = Frame();
    Resume(index);
    return true;
}

RoutineScheduler::Ticket RoutineScheduler::TicketFor(std::uint32_t index) const {
    return {slots[index].seq, index, slots[index].generation, Frame()};
}

bool RoutineScheduler::Valid(const Ticket& t) const {
    const Slot& s = slots[t.slot];
    return s.live && s.generation == t.generation && !s.stopRequested;
}

void RoutineScheduler::WaitNextFrame(std::uint32_t index) {
    slots[index].waitFrame = Frame();
    nextFrame.push_back(TicketFor(index));
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t index) {
    slots[index].waitFrame = Frame();
    endOfFrame.push_back(TicketFor(index));
}

void RoutineScheduler::WaitFixedUpdate(std::uint32_t index) {
    slots[index].waitFrame = Frame();
    fixedWaits.push_back(TicketFor(index));
}

void RoutineScheduler::WaitSeconds(std::uint32_t index, float seconds, bool realtime) {
    Slot& s = slots[index];
    s.waitFrame = Frame();
    double start = realtime ? world.time.realtimeExact : world.time.timeExact;
    // Zero, negative and NaN seconds all give a due time of now. Scaled and real time run at
    // different rates, so each clock has a heap of its own.
    double dueTime = start + (seconds > 0.0f ? static_cast<double>(seconds) : 0.0);
    auto& heap = realtime ? realtimeHeap : scaledHeap;
    heap.push_back({dueTime, s.seq, Frame(), index, s.generation});
    std::push_heap(heap.begin(), heap.end(), LaterDue{});
}

void RoutineScheduler::WaitPredicate(std::uint32_t index, bool (*predicate)(const void*), const void* context,
                                     bool invert) {
    Slot& s = slots[index];
    s.waitFrame = Frame();
    polls.push_back({predicate, context, s.seq, index, s.generation, Frame(), invert});
}

void RoutineScheduler::CollectTimed(std::vector<Timed>& heap, double now, std::vector<Ticket>& out) {
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterDue{});
        Timed t = heap.back();
        heap.pop_back();
        Ticket ticket{t.seq, t.slot, t.generation, t.frame};
        if (!Valid(ticket)) continue;
        // A zero-second wait begun in this frame is due already but has to last until the next
        // one. It is set aside in carry and put back after the loop; pushed back at once, it would
        // come up again without end.
        if (t.frame >= Frame()) carry.push_back(t);
        else out.push_back(ticket);
    }
    for (const Timed& t : carry) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), LaterDue{});
    }
    carry.clear();
}

void RoutineScheduler::ResumeAll(std::vector<Ticket>& list) {
    // Sorting by seq gives start order across timed waits, frame waits and polls alike. Valid is
    // asked again just before each resume, since a routine earlier in the list may have stopped a
    // later one.
    std::sort(list.begin(), list.end(), [](const Ticket& a, const Ticket& b) { return a.seq < b.seq; });
    for (const Ticket& t : list)
        if (Valid(t)) Resume(t.slot);
    list.clear();
}

void RoutineScheduler::ResumeFrame() {
    const std::int64_t frame = Frame();
    due.clear();
    CollectTimed(scaledHeap, world.time.timeExact, due);
    CollectTimed(realtimeHeap, world.time.realtimeExact, due);

    // The list is swapped out before it is walked, so tickets too young to resume can be put back
    // into nextFrame without disturbing the loop.
    nextFrameSwap.swap(nextFrame);
    for (const Ticket& t : nextFrameSwap) {
        if (!Valid(t)) continue;
        if (t.frame < frame) due.push_back(t);
        else nextFrame.push_back(t);
    }
    nextFrameSwap.clear();

    if (!polls.empty()) {
        pollsSwap.swap(polls);
        for (const Poll& p : pollsSwap) {
            Ticket t{p.seq, p.slot, p.generation, p.frame};
            if (!Valid(t)) continue;
            // The predicate lives in the routine's frame, so it is only read while the routine lives.
            if (p.frame < frame && p.predicate(p.context) != p.invert) due.push_back(t);
            else polls.push_back(p);
        }
        pollsSwap.clear();
    }
    ResumeAll(due);
}

void RoutineScheduler::ResumeFixed() {
    if (fixedWaits.empty()) return;
    // There is no frame check here, so a wait begun earlier in the same frame ends at this point.
    // A routine that waits again lands in the emptied list and is left for the next call.
    fixedWaitsSwap.swap(fixedWaits);
    due.clear();
    for (const Ticket& t : fixedWaitsSwap)
        if (Valid(t)) due.push_back(t);
    fixedWaitsSwap.clear();
    ResumeAll(due);
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame.empty()) return;
    endOfFrameSwap.swap(endOfFrame);
    due.clear();
    for (const Ticket& t : endOfFrameSwap)
        if (Valid(t)) due.push_back(t);
    endOfFrameSwap.clear();
    ResumeAll(due);
}

} // namespace engine
