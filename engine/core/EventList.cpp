/*
 * Runs one saved event entry: it resolves the target handle, picks the argument, then dispatches
 * to a built-in name or to the component's registered message table. Failed lookups and unusable
 * arguments end in a warning, so the event can go on to its next entry.
 */
#include "engine/core/EventList.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine::detail {

void InvokePersistent(const PersistentCall& call, const MessageArg* eventArgument) {
    Object* target = call.target.Get();
    if (!target) {
        Log::Warning("Event: the target of '" + call.method + "' no longer exists; the call was skipped");
        return;
    }
    // A constant argument wins over the event's own: with constant 5 and event value 9 the method
    // gets 5.
    const MessageArg* arg = call.argument.has_value() ? &call.argument : eventArgument;
    bool hasArg = arg && arg->has_value();
    if (auto* obj = dynamic_cast<GameObject*>(target)) {
        bool value = false;
        if (call.method == "SetActive" && hasArg && ConvertMessageArg<bool>(*arg, value)) {
            obj->SetActive(value);
            return;
        }
        Log::Warning("Event: object '" + obj->name + "' has no method '" + call.method + "'");
        return;
    }
    auto* component = dynamic_cast<Component*>(target);
    if (!component) return;
    // Without an argument convertible to bool this falls through to the message table, where the
    // class may have registered the same name.
    if (call.method == "SetEnabled") {
        bool value = false;
        if (hasArg && ConvertMessageArg<bool>(*arg, value)) {
            component->SetEnabled(value);
            return;
        }
    }
    const MessageTable::Handler* handler = component->type().messages.Find(call.method);
    if (!handler) {
        Log::Warning("Event: '" + component->type().name + "' has no registered method '" + call.method + "'");
        return;
    }
    static const MessageArg none;
    auto result = handler->call(*component, hasArg ? *arg : none, hasArg);
    if (result == MessageTable::CallResult::MissingArgument || result == MessageTable::CallResult::WrongArgument)
        Log::Warning("Event: '" + component->type().name + "." + call.method + "' got no usable argument");
}

} // namespace engine::detail
