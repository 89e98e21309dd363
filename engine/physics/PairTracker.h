#pragma once
// Which collider pairs touch from one step to the next, turned into enter, stay and exit events,
// and the delivery of those events to both sides. Shared by the 2D and 3D scenes.
// Internal to engine/physics.
#include "engine/core/Ref.h"
#include "engine/physics/HookDispatch.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::detail {

enum class PairPhase { Enter, Stay, Exit };

template <class Contact>
struct PairEvent {
    PairPhase phase = PairPhase::Enter;
    std::uint32_t keyA = 0;
    std::uint32_t keyB = 0;
    bool trigger = false;
    // A copy: hooks may change the simulation, and with it its contact list.
    std::optional<Contact> data;
};

// Contact: a simulation contact with keyA, keyB and trigger.
template <class Contact>
class PairTracker {
public:
    using Event = PairEvent<Contact>;

    static std::uint64_t Id(std::uint32_t a, std::uint32_t b)
    {
        return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
    }

    bool Touching(std::uint32_t a, std::uint32_t b) const { return touching.count(Id(a, b)) != 0; }

    // The events of one step's contacts against the last step's. isLive(key) leaves out pairs
    // with a side the scene no longer knows.
    template <class Contacts, class IsLive>
    std::vector<Event> Step(const Contacts& contacts, IsLive&& isLive)
    {
        std::vector<Event> events;
        std::unordered_map<std::uint64_t, State> now;
        for (const Contact& pair : contacts) {
            if (!isLive(pair.keyA) || !isLive(pair.keyB) || pair.keyA == pair.keyB) {
                continue;
            }
            const std::uint64_t id = Id(pair.keyA, pair.keyB);
            if (!now.emplace(id, State{pair.keyA, pair.keyB, pair.trigger}).second) {
                continue;
            }
            const PairPhase phase = touching.count(id) ? PairPhase::Stay : PairPhase::Enter;
            events.push_back(Event{phase, pair.keyA, pair.keyB, pair.trigger, pair});
        }
        for (const auto& [id, state] : touching) {
            if (!now.count(id)) {
                events.push_back(Event{PairPhase::Exit, state.keyA, state.keyB, state.trigger, std::nullopt});
            }
        }
        touching = std::move(now);
        return events;
    }

    // Forgets every pair with key in it, returning their exits.
    std::vector<Event> End(std::uint32_t key)
    {
        std::vector<Event> ended;
        for (auto it = touching.begin(); it != touching.end();) {
            if (it->second.keyA == key || it->second.keyB == key) {
                ended.push_back(Event{PairPhase::Exit, it->second.keyA, it->second.keyB, it->second.trigger, std::nullopt});
                it = touching.erase(it);
            } else {
                ++it;
            }
        }
        return ended;
    }

private:
    struct State {
        std::uint32_t keyA = 0;
        std::uint32_t keyB = 0;
        bool trigger = false;
    };
    std::unordered_map<std::uint64_t, State> touching;
};

// hook(self, other, side) for side 0 (A hears of B) then side 1. Stops when either collider is
// gone, or when a hook of the first side ended the pair (an exit still reaches both).
template <class Contact, class ColliderOf, class Hook>
void ForEachSide(const PairTracker<Contact>& tracker, const PairEvent<Contact>& e, ColliderOf&& colliderOf, Hook&& hook)
{
    for (int side = 0; side < 2; ++side) {
        auto* self = colliderOf(side == 0 ? e.keyA : e.keyB);
        auto* other = colliderOf(side == 0 ? e.keyB : e.keyA);
        if (!self || !other) {
            return;
        }
        if (e.phase != PairPhase::Exit && !tracker.Touching(e.keyA, e.keyB)) {
            return;
        }
        hook(*self, *other, side);
    }
}

template <class Arg>
struct PhaseHooks {
    void (Component::*enter)(Arg);
    void (Component::*stay)(Arg);
    void (Component::*exit)(Arg);

    void Call(Component& c, PairPhase phase, Arg arg) const
    {
        (c.*(phase == PairPhase::Enter ? enter : phase == PairPhase::Stay ? stay : exit))(arg);
    }
};

// A trigger hook names the other collider, which an earlier receiver may have destroyed.
template <class ColliderT>
void NotifyTrigger(GameObject& object, GameObject* second, PairPhase phase, ColliderT& other,
                   const PhaseHooks<ColliderT&>& hooks)
{
    Ref<ColliderT> otherRef(&other);
    NotifyComponents(object, second, [&](Component& c) {
        if (ColliderT* o = otherRef.Get()) {
            hooks.Call(c, phase, *o);
        }
    });
}

template <class CollisionT>
void NotifyCollision(GameObject& object, GameObject* second, PairPhase phase, const CollisionT& collision,
                     const PhaseHooks<const CollisionT&>& hooks)
{
    NotifyComponents(object, second, [&](Component& c) { hooks.Call(c, phase, collision); });
}

} // namespace engine::detail
