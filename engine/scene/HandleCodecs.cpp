/*
 * Turns references between objects into text and back, for event lists and their arguments.
 * LoadPersistentCalls reads names and arguments at once but defers the search for targets, since
 * an object named in a document may not be built yet. Printing walks the live objects instead and
 * writes full paths from the root, even where the document used a relative one. Component names
 * come from the TypeRegistry when there is one and from the class otherwise.
 */
#include "engine/scene/HandleCodecs.h"

#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace engine::detail {

std::string ObjectPath(const GameObject& object) {
    std::vector<const GameObject*> chain;
    // The walk up yields the leaf first, so the path is put together from the back of the chain.
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->name;
    }
    return path;
}

namespace {
// "engine::Button" gives "Button". The result is a view into className and lives no longer than
// that text.
std::string_view ShortName(std::string_view className) {
    auto p = className.rfind("::");
    return p == std::string_view::npos ? className : className.substr(p + 2);
}
} // namespace

std::string ComponentName(const TypeRegistry* types, const Component& component) {
    if (types)
        if (const auto* entry = types->FindComponent(component)) return entry->name;
    return std::string(ShortName(component.type().name));
}

// A registered name is settled by its entry alone, even when that finds nothing. The scan serves a
// null registry or an unregistered name and returns the first component whose own class matches.
Component* FindComponentByName(const TypeRegistry* types, const GameObject& object, std::string_view typeName) {
    if (types)
        if (const auto* entry = types->FindComponent(typeName)) return entry->find(object);
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.GetComponentAt(i);
        if (ShortName(c.type().name) == typeName) return &c;
    }
    return nullptr;
}

// Integers are tested before numbers in general because is_number() accepts both: 2 becomes an
// int, 2.0 a float. A refused value leaves out as it was, while null is accepted and empties it.
bool LoadMessageArg(const Json& j, MessageArg& out) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) {
        int v = 0;
        if (!detail::ReadInts(Json::array({j}), &v, 1)) return false;
        out = v;
    } else if (j.is_number()) {
        float v = 0;
        if (!detail::ReadNumbers(Json::array({j}), &v, 1)) return false;
        out = v;
    }
    else if (j.is_string()) out = j.get<std::string>();
    else if (j.is_null()) out.reset();
    else return false;
    return true;
}

Json PrintMessageArg(const MessageArg& arg) {
    if (!arg.has_value()) return Json();
    // any_cast matches the exact stored type and converts nothing, so each type needs its own
    // test.
    if (auto* b = std::any_cast<bool>(&arg)) return *b;
    if (auto* i = std::any_cast<int>(&arg)) return *i;
    if (auto* f = std::any_cast<float>(&arg)) return *f;
    if (auto* d = std::any_cast<double>(&arg)) return *d;
    if (auto* s = std::any_cast<std::string>(&arg)) return *s;
    return Json();
}

bool LoadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, FieldContext& ctx) {
    if (!j.is_array()) return false;
    // Sized once up front: the deferred steps keep pointers to these slots, so the list must not
    // be resized or destroyed before they run. A bad entry keeps its blank slot, so indexes still
    // match the document.
    calls.clear();
    calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldContext sub = ctx.Sub("[" + std::to_string(i) + "]");
        const Json& e = j[i];
        auto target = e.is_object() ? e.find("target") : e.end();
        auto method = e.is_object() ? e.find("method") : e.end();
        if (!e.is_object() || target == e.end() || !target->is_string() || method == e.end() || !method->is_string()) {
            sub.Error("expected {\"target\": path, \"method\": name}");
            continue;
        }
        calls[i].method = method->get<std::string>();
        if (auto a = e.find("argument"); a != e.end() && !LoadMessageArg(*a, calls[i].argument))
            sub.Error("expected a number, text or true/false as the argument");
        std::string component;
        if (auto c = e.find("component"); c != e.end()) {
            if (!c->is_string()) sub.Error("expected a component type name");
            else component = c->get<std::string>();
        }
        std::string path = target->get<std::string>();
        if (path.empty()) continue; // a call whose target was gone when it was printed
        // The error position and the holding object are captured by value now, because sub ends
        // with this pass of the loop and the current object changes as loading goes on.
        std::string where = sub.document.Where(sub.field);
        GameObject* from = sub.document.CurrentObject();
        PersistentCall* slot = &calls[i];
        const TypeRegistry* types = sub.document.types;
        sub.document.Defer([slot, path, component, where, from, types](HandleScope& scope, LoadContext& doc) {
            GameObject* obj = scope.FindObject(path, from);
            if (!obj) {
                doc.ErrorAt(where, "no object at '" + path + "'");
                return;
            }
            if (component.empty()) {
                slot->target = Ref<Object>(obj);
                return;
            }
            Component* c = FindComponentByName(types, *obj, component);
            if (!c) {
                doc.ErrorAt(where, "object '" + path + "' has no " + component);
                return;
            }
            slot->target = Ref<Object>(c);
        });
    }
    return true;
}

Json PrintPersistentCalls(const std::vector<PersistentCall>& calls) {
    Json out = Json::array();
    for (const auto& call : calls) {
        Json e = Json::object();
        // A target that is gone gives null, fails both casts and is written as "", which loading
        // takes as a call without a target.
        Object* target = call.target.Get();
        if (auto* o = dynamic_cast<GameObject*>(target)) {
            e["target"] = ObjectPath(*o);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            e["target"] = ObjectPath(c->gameObject());
            e["component"] = ComponentName(nullptr, *c);
        } else {
            e["target"] = "";
        }
        e["method"] = call.method;
        if (call.argument.has_value()) e["argument"] = PrintMessageArg(call.argument);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace engine::detail
