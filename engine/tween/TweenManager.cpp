/*
 * Owns the running tweens and advances them once per Tick, while Tween handles refer to them by id
 * and do nothing once the tween is gone. Tweens added during a tick wait in a second list, and
 * finished ones are only marked dead, so the list being walked never moves or shrinks under the
 * loop. Compact then removes the dead and merges the newcomers, which is why it must not run while
 * ticking.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
TweenManager* current = nullptr;
} // namespace

// Without a current manager, tweens go to a shared fallback, which advances only if someone ticks
// it.
TweenManager& TweenManager::Current() {
    static TweenManager fallback;
    return current ? *current : fallback;
}

// Returns the previous manager so that a caller can put it back. The pointer is not owned, so
// clear or replace it before that manager is destroyed.
TweenManager* TweenManager::SetCurrent(TweenManager* manager) {
    TweenManager* previous = current;
    current = manager;
    return previous;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* i = manager ? manager->Find(id) : nullptr) i->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* i = manager ? manager->Find(id) : nullptr) i->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* i = manager ? manager->Find(id) : nullptr) i->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* i = manager ? manager->Find(id) : nullptr) {
        // Zero becomes one loop; a negative count never meets the loops > 0 tests and so runs
        // forever.
        i->loops = count == 0 ? 1 : count;
        i->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* i = manager ? manager->Find(id) : nullptr) i->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::SetId(std::uint64_t groupId) {
    if (auto* i = manager ? manager->Find(id) : nullptr) i->group = groupId;
    return *this;
}
void Tween::Kill(bool complete) {
    if (auto* i = manager ? manager->Find(id) : nullptr) manager->Finish(*i, complete);
}
bool Tween::IsActive() const { return manager && manager->Find(id) != nullptr; }

// Dead items are skipped, so a handle turns inactive the moment its tween ends, even before
// Compact removes the item.
TweenManager::Item* TweenManager::Find(std::uint32_t id) {
    for (auto* list : {&items, &added})
        for (auto& i : *list)
            if (i.id == id && !i.dead) return &i;
    return nullptr;
}
const TweenManager::Item* TweenManager::Find(std::uint32_t id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

Tween TweenManager::Add(Track track) {
    Item item;
    item.id = nextId++;
    // Steps over 0 when the counter wraps.
    if (nextId == 0) nextId = 1;
    item.track = std::move(track);
    (ticking ? added : items).push_back(std::move(item));
    return Tween(this, (ticking ? added : items).back().id);
}

void TweenManager::Finish(Item& item, bool runCompletion) {
    if (item.dead) return;
    // Marked before any callback runs, so a callback that kills the same tween again finds nothing
    // to do.
    item.dead = true;
    const bool alive = !item.track.alive || item.track.alive();
    if (!runCompletion || !alive) return;
    // A tween killed with completion during its delay has not read its start value yet; a yoyo
    // that ends at its start needs it.
    if (!item.started && item.track.begin) item.track.begin();
    if (item.track.apply) {
        // A yoyo with an even loop count ends where it began.
        const bool back = item.loopType == LoopType::Yoyo && item.loops > 0 && item.loops % 2 == 0;
        item.track.apply(back ? 0.0f : 1.0f);
    }
    // The completion may start or kill tweens: take it out of the item first.
    auto done = std::move(item.onComplete);
    if (done) done();
}

void TweenManager::Tick(float scaledSeconds, float unscaledSeconds) {
    ticking = true;
    // Indexes, not iterators: completions may add tweens (they go to `added`).
    for (std::size_t n = 0; n < items.size(); ++n) {
        Item* it = &items[n];
        if (it->dead) continue;
        // A destroyed target ends the tween without a last apply or a completion.
        if (it->track.alive && !it->track.alive()) {
            it->dead = true;
            continue;
        }
        float dt = it->unscaled ? unscaledSeconds : scaledSeconds;
        if (!it->started) {
            it->waited += dt;
            if (it->waited < it->delay) continue;
            // With a delay of 0.5 s, 0.48 s waited and a frame of 0.05 s, the wait reaches 0.53 s
            // and the first loop starts 0.03 s in, so the delay is not rounded up to whole frames.
            dt = it->waited - it->delay; // the part of this frame after the delay
            it->started = true;
            if (it->track.begin) it->track.begin();
            it = &items[n];
            // begin runs outside code, which may have killed this tween.
            if (it->dead) continue;
        }
        it->elapsed += dt;
        const float d = it->track.duration;
        // One pass per loop finished in this frame, so a long frame can cover several short loops.
        for (;;) {
            if (d > 0 && it->elapsed < d) {
                float t = it->elapsed / d;
                // Odd loops of a yoyo run backwards: after one finished loop, 0.25 of the way in
                // gives t = 0.75 before easing.
                if (it->loopType == LoopType::Yoyo && it->loopsDone % 2 == 1) t = 1 - t;
                if (it->track.apply) it->track.apply(Evaluate(it->ease, t));
                break;
            }
            // One loop ended.
            ++it->loopsDone;
            if (it->loops > 0 && it->loopsDone >= it->loops) {
                if (it->track.apply) {
                    // Two yoyo loops end back at 0, three end at 1. The end value is applied
                    // directly, without the ease.
                    const bool back = it->loopType == LoopType::Yoyo && it->loopsDone % 2 == 0;
                    it->track.apply(back ? 0.0f : 1.0f);
                }
                // Dead before the completion runs, so the handle already reads as inactive there
                // and the callback can start a new run.
                it->dead = true;
                auto done = std::move(it->onComplete);
                if (done) done();
                break;
            }
            // Carries the surplus into the next loop: at 1.05 s of a 1 s loop, the next one begins
            // at 0.05 s, so endless loops do not drift.
            it->elapsed = d > 0 ? it->elapsed - d : 0;
            if (d <= 0) { // an endless zero-length loop would spin: one loop a tick
                if (it->track.apply) it->track.apply(1.0f);
                break;
            }
        }
    }
    ticking = false;
    Compact();
}

// Survivors keep their order, and tweens added during the tick follow them, to be advanced from
// the next Tick on.
void TweenManager::Compact() {
    std::erase_if(items, [](const Item& i) { return i.dead; });
    for (auto& a : added)
        if (!a.dead) items.push_back(std::move(a));
    added.clear();
}

int TweenManager::KillId(std::uint64_t groupId, bool complete) {
    int n = 0;
    // Collect ids first: a completion may add or kill tweens.
    std::vector<std::uint32_t> ids;
    for (auto* list : {&items, &added})
        for (auto& i : *list)
            if (!i.dead && i.group == groupId) ids.push_back(i.id);
    // Each id is looked up again because an earlier completion may have killed that tween or moved
    // the list. Only those still alive are finished and counted.
    for (auto id : ids)
        if (auto* i = Find(id)) {
            Finish(*i, complete);
            ++n;
        }
    if (!ticking) Compact();
    return n;
}

// Works on the ids present at the call, so tweens started by the completions survive.
void TweenManager::KillAll(bool complete) {
    std::vector<std::uint32_t> ids;
    for (auto* list : {&items, &added})
        for (auto& i : *list)
            if (!i.dead) ids.push_back(i.id);
    for (auto id : ids)
        if (auto* i = Find(id)) Finish(*i, complete);
    if (!ticking) Compact();
}

// Includes tweens still waiting out their delay and those added during the current tick.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&items, &added})
        for (auto& i : *list) n += i.dead ? 0 : 1;
    return n;
}

} // namespace engine
