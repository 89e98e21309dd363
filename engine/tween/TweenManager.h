#pragma once
// The value tweens of the platform: a tween runs a setter from progress 0 to 1 over a duration,
// after an optional delay, through an ease, on scaled or unscaled frame time. Games start them
// through the helpers of Tween.h (fades, moves, scales, delayed calls); this is the engine side.
//
// Timing: a tween added during a frame first advances on the next tick. The start value of a
// move or fade is read when the delay ends, so a delayed tween starts from where its target is
// then. A tween whose target is gone (its `alive` test fails) ends silently, without completion.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

enum class LoopType { Restart, Yoyo };

// A small value naming one tween; calls on a finished or killed tween do nothing.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, std::uint32_t id) : manager(manager), id(id) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Ignores the time scale (pause menus, slow motion).
    Tween& SetUnscaled(bool unscaled = true);
    // count -1 repeats for ever; completion comes after the last loop.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Groups tweens so KillId can stop them together (often the target's object id).
    Tween& SetId(std::uint64_t groupId);

    // Stops it; with complete, first jumps to the end value and runs the completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    std::uint32_t Id() const { return id; }

private:
    TweenManager* manager = nullptr;
    std::uint32_t id = 0;
};

class TweenManager {
public:
    struct Track {
        float duration = 0;                          // seconds
        std::function<void()> begin;                 // when the delay ends: read start values
        std::function<void(float eased)> apply;      // eased progress, 0..1 (may overshoot)
        std::function<bool()> alive;                 // empty: always alive
    };

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween Add(Track track);
    // Advances every tween; scaled is the frame's delta time, unscaled its real delta.
    void Tick(float scaledSeconds, float unscaledSeconds);

    // Kills every tween of a group; returns how many.
    int KillId(std::uint64_t groupId, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;

    // The manager that Tween.h's helpers use. Each World owns one and makes it current; tests
    // may make their own current.
    static TweenManager& Current();
    static TweenManager* SetCurrent(TweenManager* manager);

private:
    friend class Tween;
    struct Item {
        std::uint32_t id = 0;
        Track track;
        Ease ease = Ease::OutQuad;
        float delay = 0;
        float elapsed = 0; // time since the delay ended
        float waited = 0;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        std::uint64_t group = 0;
        std::function<void()> onComplete;
    };
    Item* Find(std::uint32_t id);
    const Item* Find(std::uint32_t id) const;
    void Finish(Item& item, bool runCompletion);
    void Compact();

    std::vector<Item> items;
    std::vector<Item> added; // started during a tick; joins after it
    std::uint32_t nextId = 1;
    bool ticking = false;
};

} // namespace engine
