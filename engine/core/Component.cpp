/*
 * Forwards a component's shortcuts to its object and world, and guards the starting of routines
 * and delayed calls. Calls scheduled by member pointer, message name or callable all pass through
 * ScheduleInvoke, which hands them to the world with a text key. Cancelling or querying by method
 * rebuilds that key and compares it with the component's own slots, while callables have an empty
 * key and are tracked by handle.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

// These forwarders dereference owner unchecked, so they need an attached component; inside a
// constructor owner is still null.
Transform& Component::transform() const { return owner->transform(); }
World& Component::world() const { return owner->world(); }
const std::string& Component::name() const { return owner->name; }
bool Component::CompareTag(std::string_view tag) const { return owner->tag == tag; }

bool Component::isActiveAndEnabled() const {
    // The owner test comes first so that an unattached component gives false rather than a null
    // dereference.
    return owner && enabledSelf && owner->activeInHierarchy() && !destroying;
}

void Component::SendMessage(std::string_view message) const { owner->SendMessage(message); }
void Component::SendMessage(std::string_view message, const MessageArg& arg) const { owner->SendMessage(message, arg); }
void Component::BroadcastMessage(std::string_view message) const { owner->BroadcastMessage(message); }
void Component::BroadcastMessage(std::string_view message, const MessageArg& arg) const {
    owner->BroadcastMessage(message, arg);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner) {
        Log::Error("StartCoroutine: the component is not attached to an object yet");
        return {};
    }
    // The component's own enabled flag is not tested, so a disabled component on an active object
    // can still start routines.
    if (!owner->activeInHierarchy() || destroying) {
        Log::Error("StartCoroutine: '" + owner->name + "' is inactive or being destroyed; the routine was not started");
        return {};
    }
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle routine) {
    if (owner) world().routines().Stop(routine);
}

void Component::StopAllCoroutines() {
    if (owner) world().routines().StopAll(*this);
}

// The handle is written only on success; after a refusal the caller's handle keeps its default
// slot 0 and tests false.
void Component::ScheduleInvoke(std::function<void()> call, std::string key, float delaySeconds, float repeatSeconds,
                               InvokeHandle* handleOut) {
    if (!owner || destroying) {
        Log::Error("Invoke: the component is not attached or is being destroyed");
        return;
    }
    // Zero passes because the single-call Invoke forms use it to mean no repeat.
    if (repeatSeconds < 0.0f) {
        Log::Error("InvokeRepeating: the repeat rate must be positive");
        return;
    }
    InvokeHandle h = world().AddInvoke(*this, std::move(call), std::move(key), delaySeconds, repeatSeconds);
    if (handleOut) *handleOut = h;
}

void Component::CancelInvokeKey(std::string_view key) {
    if (!owner) return;
    // Works on a copy, so the loop does not depend on invokeSlots staying unchanged while slots
    // are being cancelled.
    std::vector<std::uint32_t> mine = invokeSlots;
    World& w = world();
    for (std::uint32_t slot : mine)
        if (w.invokes[slot].key == key) w.CancelInvokeSlot(slot);
}

bool Component::IsInvokingKey(std::string_view key) const {
    if (!owner) return false;
    const World& w = world();
    for (std::uint32_t slot : invokeSlots)
        if (w.invokes[slot].live && w.invokes[slot].key == key) return true;
    return false;
}

namespace {
// The prefix keeps name keys apart from the "m:" keys of member pointers: "Fire" becomes "n:Fire",
// so a call scheduled by name is not found through its member pointer.
std::string NameKey(std::string_view method) { return "n:" + std::string(method); }
} // namespace

void Component::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0.0f); }

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatRateSeconds) {
    // The name is resolved now, not when the call is due, so a bad name is reported at once.
    // typeInfo is null until the component is attached.
    const MessageTable::Handler* handler = typeInfo ? typeInfo->messages.Find(method) : nullptr;
    if (!handler || handler->takesArgument) {
        Log::Error("Invoke: '" + (typeInfo ? typeInfo->name : std::string("component")) + "' has no registered method '" +
                   std::string(method) + "' without arguments");
        return;
    }
    // The lambda holds raw pointers to the component and its handler, so the pending call must be
    // cancelled before either goes away.
    ScheduleInvoke([this, handler] { handler->call(*this, MessageArg{}, false); }, NameKey(method), delaySeconds,
                   repeatRateSeconds, nullptr);
}

void Component::CancelInvoke(std::string_view method) { CancelInvokeKey(NameKey(method)); }
bool Component::IsInvoking(std::string_view method) const { return IsInvokingKey(NameKey(method)); }

InvokeHandle Component::Invoke(std::function<void()> call, float delaySeconds) {
    InvokeHandle h;
    ScheduleInvoke(std::move(call), std::string(), delaySeconds, 0.0f, &h);
    return h;
}

InvokeHandle Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatRateSeconds) {
    InvokeHandle h;
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!(repeatRateSeconds > 0.0f)) {
        Log::Error("InvokeRepeating: the repeat rate must be positive");
        return h;
    }
    ScheduleInvoke(std::move(call), std::string(), delaySeconds, repeatRateSeconds, &h);
    return h;
}

void Component::CancelInvoke(InvokeHandle handle) {
    // Liveness is checked before the slot is indexed, and the owner comparison keeps one component
    // from cancelling another's call.
    if (owner && world().InvokeLive(handle) && world().invokes[handle.slot].owner == this)
        world().CancelInvokeSlot(handle.slot);
}

bool Component::IsInvoking(InvokeHandle handle) const {
    return owner && world().InvokeLive(handle) && world().invokes[handle.slot].owner == this;
}

void Component::CancelInvoke() {
    if (owner) world().CancelInvokes(*this);
}

bool Component::IsInvoking() const { return !invokeSlots.empty(); }

} // namespace engine
