#pragma once
// Settings that name other objects: Ref<GameObject>, Ref<SomeComponent> and editor-bound event
// lists. They are written as object paths ("/Canvas/Panel" from the document's top, "Child/Sub",
// "." or ".." from the object holding the setting) and resolved once the whole document exists.
//
// An event list is written as
//   [{"target": "/Canvas/Form", "component": "LoginForm", "method": "Login", "argument": 2}]
// "component" picks a component of the target by type (without it the call goes to the object
// itself, which answers "SetActive"); "argument" is an optional number, text or true/false.
#include <string>
#include <type_traits>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"

namespace engine {

namespace detail {
// "/Root/Child/Leaf" of an object in the world.
std::string ObjectPath(const GameObject& object);
// The component of `object` whose registered (or class) name is typeName.
Component* FindComponentByName(const TypeRegistry* types, const GameObject& object, std::string_view typeName);
std::string ComponentName(const TypeRegistry* types, const Component& component);
bool LoadMessageArg(const Json& j, MessageArg& out);
Json PrintMessageArg(const MessageArg& arg);
bool LoadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, FieldContext& ctx);
Json PrintPersistentCalls(const std::vector<PersistentCall>& calls);
} // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* EXPECTED = "an object path";
    static bool Load(Ref<T>& v, const Json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        if (!j.is_string()) return false;
        std::string path = j.get<std::string>();
        v.Reset();
        if (path.empty()) return true;
        std::string where = ctx.document.Where(ctx.field);
        GameObject* from = ctx.document.CurrentObject();
        Ref<T>* slot = &v;
        ctx.document.Defer([slot, path, where, from](HandleScope& scope, LoadContext& doc) {
            GameObject* target = scope.FindObject(path, from);
            if (!target) {
                doc.ErrorAt(where, "no object at '" + path + "'");
                return;
            }
            if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
                *slot = Ref<T>(target);
            } else {
                T* component = target->GetComponent<T>();
                if (!component) {
                    doc.ErrorAt(where, "object '" + path + "' has no such component");
                    return;
                }
                *slot = Ref<T>(component);
            }
        });
        return true;
    }
    static Json Print(const Ref<T>& v) {
        T* target = v.Get();
        if (!target) return Json();
        if constexpr (std::is_same_v<T, GameObject>) return detail::ObjectPath(*target);
        else if constexpr (std::is_same_v<T, Object>) {
            if (auto* o = dynamic_cast<GameObject*>(target)) return detail::ObjectPath(*o);
            if (auto* c = dynamic_cast<Component*>(target)) return detail::ObjectPath(c->gameObject());
            return Json();
        } else return detail::ObjectPath(target->gameObject());
    }
};

template <class... Args>
struct FieldCodec<EventList<Args...>> {
    static constexpr const char* EXPECTED = "a list of calls";
    static bool Load(EventList<Args...>& v, const Json& j, FieldContext& ctx) {
        return detail::LoadPersistentCalls(v.persistentCalls(), j, ctx);
    }
    static Json Print(const EventList<Args...>& v) { return detail::PrintPersistentCalls(v.persistentCalls()); }
};

} // namespace engine
