#pragma once
// EventList<Args...>: an editor-bound event (a button's click list, a timer's pass event).
// Two kinds of entries:
//   - persistent calls: data loaded with the scene (target handle + registered message name +
//     optional constant argument). A call without a constant argument gets the event's own
//     argument when the event has exactly one.
//   - runtime listeners: callables added by code, each with a Connection to remove it.
// Invoke calls the persistent calls first, then the listeners, in the order they were added.
// RemoveAllListeners removes only runtime listeners. Listeners added during Invoke wait for the
// next Invoke; listeners removed during Invoke are skipped. Copying copies persistent calls only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/MessageTable.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

struct PersistentCall {
    Ref<Object> target;     // a component (calls its registered message) or a GameObject
    std::string method;     // registered message name; a GameObject also answers "SetActive"
    MessageArg argument;    // constant argument; empty for none
};

namespace detail {

struct ListenerStateBase {
    virtual ~ListenerStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

// Calls one persistent entry; a gone target or unknown method logs a warning and is skipped.
void InvokePersistent(const PersistentCall& call, const MessageArg* eventArgument);

} // namespace detail

// Handle of one runtime listener. Plain value: dropping it leaves the listener connected.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerStateBase> state_, std::uint64_t id_) : state(std::move(state_)), id(id_) {}
    void Disconnect() {
        if (auto s = state.lock()) s->Remove(id);
        state.reset();
    }
    bool connected() const {
        auto s = state.lock();
        return s && s->Contains(id);
    }

private:
    std::weak_ptr<detail::ListenerStateBase> state;
    std::uint64_t id = 0;
};

// Disconnects when it goes out of scope: tie a subscription to its owner's lifetime.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : connection(std::exchange(o.connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            connection.Disconnect();
            connection = std::exchange(o.connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection.Disconnect(); }
    void Disconnect() { connection.Disconnect(); }
    bool connected() const { return connection.connected(); }

private:
    Connection connection;
};

template <class... Args>
class EventList {
public:
    using Listener = std::function<void(Args...)>;

    EventList() = default;
    EventList(const EventList& o) : persistent(o.persistent) {}
    EventList& operator=(const EventList& o) {
        if (this != &o) persistent = o.persistent;
        return *this;
    }
    EventList(EventList&&) noexcept = default;
    EventList& operator=(EventList&&) noexcept = default;

    Connection AddListener(Listener listener) {
        State& s = EnsureState();
        std::uint64_t id = ++s.nextId;
        s.entries.push_back({id, std::move(listener)});
        return Connection(state, id);
    }
    void RemoveAllListeners() {
        if (!state) return;
        for (auto& e : state->entries) e.fn = nullptr;
        state->dirty = true;
        state->Compact();
    }
    std::size_t listenerCount() const {
        if (!state) return 0;
        std::size_t n = 0;
        for (auto& e : state->entries) n += e.fn ? 1 : 0;
        return n;
    }

    void AddPersistentCall(PersistentCall call) { persistent.push_back(std::move(call)); }
    void AddPersistentCall(Ref<Object> target, std::string method, MessageArg argument = {}) {
        persistent.push_back({target, std::move(method), std::move(argument)});
    }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent; }
    std::vector<PersistentCall>& persistentCalls() { return persistent; }
    std::size_t GetPersistentEventCount() const { return persistent.size(); }

    void Invoke(Args... args) {
        if (!persistent.empty()) {
            if constexpr (sizeof...(Args) == 1) {
                MessageArg eventArg(std::get<0>(std::forward_as_tuple(args...)));
                for (std::size_t i = 0; i < persistent.size(); ++i) detail::InvokePersistent(persistent[i], &eventArg);
            } else {
                for (std::size_t i = 0; i < persistent.size(); ++i) detail::InvokePersistent(persistent[i], nullptr);
            }
        }
        if (!state) return;
        // Keep the state alive even if a listener destroys the event's owner.
        std::shared_ptr<State> keep = state;
        ++keep->invoking;
        std::size_t n = keep->entries.size();
        for (std::size_t i = 0; i < n && i < keep->entries.size(); ++i) {
            if (keep->entries[i].fn) {
                Listener fn = keep->entries[i].fn;  // copy: the entry may be removed mid-call
                fn(args...);
            }
        }
        --keep->invoking;
        keep->Compact();
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
    };
    struct State final : detail::ListenerStateBase {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        int invoking = 0;
        bool dirty = false;
        void Remove(std::uint64_t id) override {
            for (auto& e : entries)
                if (e.id == id) {
                    e.fn = nullptr;
                    dirty = true;
                }
            Compact();
        }
        bool Contains(std::uint64_t id) const override {
            for (auto& e : entries)
                if (e.id == id && e.fn) return true;
            return false;
        }
        void Compact() {
            if (invoking > 0 || !dirty) return;
            std::erase_if(entries, [](const Entry& e) { return !e.fn; });
            dirty = false;
        }
    };
    State& EnsureState() {
        if (!state) state = std::make_shared<State>();
        return *state;
    }

    std::vector<PersistentCall> persistent;
    std::shared_ptr<State> state;
};

using Event = EventList<>;

} // namespace engine
