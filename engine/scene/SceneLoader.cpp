/*
 * Turns JSON scene and object documents into live GameObjects, and prints objects back as JSON.
 * Build walks the entries recursively, creating objects and loading their settings, while work
 * that needs the whole document collects in a Pending. Finish then resolves handles, validates
 * components and activates the top objects, in that order. Mistakes in a document are reported
 * through the LoadContext and loading carries on with what is left.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"

namespace engine {
namespace {

// Both a level of children and a step into a template add one. Top entries start at 0, so depth 64
// is still built and 65 is refused.
constexpr int MAX_DEPTH = 64; // templates that contain themselves stop here

// With several children of the same name, the first in child order wins.
GameObject* ChildNamed(const GameObject& obj, std::string_view name) {
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        if (obj.GetChild(i).name == name) return &obj.GetChild(i);
    return nullptr;
}

// Walks '/'-separated segments from a start object; ".." goes up, "." stays.
GameObject* Walk(GameObject* at, std::string_view rest) {
    // An empty path returns the start object, and empty segments are skipped, so "A//B" means
    // "A/B". A step that finds nothing ends the walk with null.
    while (at && !rest.empty()) {
        auto slash = rest.find('/');
        std::string_view seg = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (seg.empty() || seg == ".") continue;
        at = seg == ".." ? at->parent() : ChildNamed(*at, seg);
    }
    return at;
}

template <class V>
void ReadValue(const Json& j, std::string_view key, V& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    FieldContext fc{ctx, std::string(key), nullptr};
    // The codec works on a copy, so a value of the wrong kind is reported and the old one stays
    // whole. A missing key is no error and also leaves out unchanged.
    V value = out;
    if (FieldCodec<V>::Load(value, *it, fc)) out = value;
    else fc.Error(std::string("expected ") + FieldCodec<V>::EXPECTED);
}

} // namespace

// Work put off until every object of the document exists. One Pending is shared by all nested
// templates, so their components are validated together with the rest. The pointers are borrowed,
// so nothing listed may be destroyed before Finish is done.
struct SceneLoader::Pending {
    struct Validate {
        Component* component;
        const FieldTable* fields;
    };
    struct Activate {
        GameObject* object;
        bool active;
    };
    // The successfully built top entries in document order; also the level that handle paths
    // starting with "/" are searched from.
    std::vector<GameObject*> tops;
    std::vector<Validate> validate;
    std::vector<Activate> activate; // tops, built inactive
};

namespace {
// Resolves handle paths among the objects just built, so a path starting with "/" looks only at
// this document's tops and not at other roots in the world.
class DocumentScope final : public HandleScope {
public:
    explicit DocumentScope(const std::vector<GameObject*>& tops) : tops(tops) {}
    GameObject* FindObject(std::string_view path, GameObject* from) override {
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            auto slash = path.find('/');
            std::string_view first = path.substr(0, slash);
            std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            // Goes on to the next top of the same name if the rest of the path fails. With two
            // tops called "A" where only the second has a child "B", "/A/B" finds the second.
            for (GameObject* top : tops)
                if (top->name == first)
                    if (GameObject* found = Walk(top, rest)) return found;
            return nullptr;
        }
        // ".." above a top object reaches the document level, where the tops are siblings.
        GameObject* at = from;
        // Set while the path stands above the tops, where no object represents the position. From
        // a top "Table", "../Pile/C" sets it at "..", picks the sibling "Pile" and clears it, then
        // steps down to "C".
        bool atDocument = false;
        while (!path.empty()) {
            auto slash = path.find('/');
            std::string_view seg = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (seg.empty() || seg == ".") continue;
            if (atDocument) {
                // Nothing lies above the document level, so a second ".." fails.
                if (seg == "..") return nullptr;
                at = nullptr;
                for (GameObject* top : tops)
                    if (top->name == seg) {
                        at = top;
                        break;
                    }
                atDocument = false;
            } else if (!at) {
                return nullptr;
            } else if (seg == "..") {
                // A top given a parent through LoadObject does not lead to that parent here; ".."
                // goes to the document level instead.
                const bool isTop = std::find(tops.begin(), tops.end(), at) != tops.end();
                if (isTop) atDocument = true;
                else at = at->parent();
            } else {
                at = Walk(at, seg);
            }
            if (!at && !atDocument) return nullptr;
        }
        // A path that ends at the document level, such as ".." from a top, names no object.
        return atDocument ? nullptr : at;
    }

private:
    // Refers to the list inside Pending, so the scope must not outlive it.
    const std::vector<GameObject*>& tops;
};
} // namespace

// All three are borrowed and must outlive the loader. resources may be null; "instance" entries
// are then reported as errors.
SceneLoader::SceneLoader(World& w, const TypeRegistry& t, Resources* r) : world(w), types(t), resources(r) {}

// Returns the top objects in document order. Without an "objects" list the result is empty and an
// error is reported, while a single bad entry is only skipped.
std::vector<GameObject*> SceneLoader::LoadScene(const Json& document, LoadContext& ctx) {
    ctx.types = &types;
    ctx.resources = resources;
    Pending pending;
    if (!document.is_object()) {
        ctx.ObjectError("expected {\"objects\": [...]}");
        return {};
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        ctx.Error("objects", "expected a list");
        return {};
    }
    for (const Json& entry : *objects)
        if (GameObject* obj = Build(entry, nullptr, ctx, pending, 0, true)) pending.tops.push_back(obj);
    // Clears the current object, so that errors about the document's own keys are not blamed on
    // the last object built.
    ctx.SetObject({}, nullptr);
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") ctx.Error(it.key(), "no such setting");
    std::vector<GameObject*> roots = pending.tops;
    Finish(pending, ctx);
    return roots;
}

// Always returns an object: if the entry is not a JSON object, the error is reported and a plain
// "GameObject" is made under parent instead.
GameObject* SceneLoader::LoadObject(const Json& object, GameObject* parent, LoadContext& ctx) {
    ctx.types = &types;
    ctx.resources = resources;
    Pending pending;
    GameObject* obj = Build(object, parent, ctx, pending, 0, true);
    if (!obj) obj = &world.CreateObject("GameObject", parent);
    else pending.tops.push_back(obj);
    Finish(pending, ctx);
    return obj;
}

// Layers settings in a fixed order: the template if there is one, then this entry's own fields and
// components, its children, and last "set". Later layers win. top marks an object whose activation
// Finish must do.
GameObject* SceneLoader::Build(const Json& j, GameObject* parent, LoadContext& ctx, Pending& pending, int depth,
                              bool top) {
    if (!j.is_object()) {
        ctx.ObjectError("expected an object entry");
        return nullptr;
    }
    if (depth > MAX_DEPTH) {
        ctx.ObjectError("objects nest too deeply (a template that contains itself?)");
        return nullptr;
    }
    std::string name = "GameObject";
    ReadValue(j, "name", name, ctx);
    ctx.SetObject(name, nullptr);

    GameObject* obj = nullptr;
    if (auto inst = j.find("instance"); inst != j.end()) {
        std::shared_ptr<Template> t;
        if (!inst->is_string()) ctx.Error("instance", "expected a template path");
        else if (!resources) ctx.Error("instance", "templates cannot be looked up here");
        else if (!(t = resources->GetTemplate(inst->get<std::string>())))
            ctx.Error("instance", "no template '" + inst->get<std::string>() + "'");
        // Passing top on means the template's root makes the one activation record for this entry.
        // If there is no usable template, obj stays null and a plain object is made below, so the
        // entry's other settings still apply.
        if (t) obj = Build(t->Document(), parent, ctx, pending, depth + 1, top);
        // Without a "name" of its own the instance keeps the template's name, not the "GameObject"
        // default.
        if (obj && j.contains("name")) obj->name = name;
    }
    // An object under a rect parent gets a rect too, even if its entry does not ask for one.
    const bool wantRect = j.contains("rect") || (parent && dynamic_cast<RectTransform*>(&parent->transform()));
    if (!obj) {
        obj = wantRect ? &world.CreateRectObject(name, parent) : &world.CreateObject(name, parent);
        // Nested objects need no record: the inactive top above them already holds their Awake
        // back.
        if (top) {
            // Built inactive: Awake must see loaded settings and resolved handles.
            pending.activate.push_back({obj, true});
            obj->SetActive(false);
        }
    }
    // Building a template has moved the context on to other objects, so errors are pointed back at
    // this one. The same is done after the children.
    ctx.SetObject(obj->name, obj);
    ApplyObjectFields(*obj, j, ctx, pending);

    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            ctx.Error("children", "expected a list");
        } else {
            for (const Json& c : *children) Build(c, obj, ctx, pending, depth + 1, false);
            ctx.SetObject(obj->name, obj);
        }
    }
    // Changes components that are already there and never adds any. Defaults are not applied
    // again, so {"Card": {"rank": 12}} leaves the template's other Card settings as they were.
    if (auto set = j.find("set"); set != j.end()) {
        if (!set->is_object()) ctx.Error("set", "expected {type: settings}");
        else
            for (auto it = set->begin(); it != set->end(); ++it) {
                const auto* entry = types.FindComponent(it.key());
                Component* c = entry ? entry->find(*obj) : nullptr;
                if (!c) {
                    ctx.Error("set." + it.key(), "the object has no such component");
                    continue;
                }
                entry->fields->Load(c, *it, ctx);
            }
    }
    // A new key handled in Build or ApplyObjectFields must be listed here too, or it will work and
    // still be reported as unknown.
    static const char* const KNOWN[] = {"name", "active", "tag", "layer", "position", "rotation", "scale",
                                        "rect", "components", "children", "instance", "set"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : KNOWN) known = known || it.key() == k;
        if (!known) ctx.Error(it.key(), "no such setting");
    }
    return obj;
}

void SceneLoader::ApplyObjectFields(GameObject& obj, const Json& j, LoadContext& ctx, Pending& pending) {
    bool active = obj.activeSelf();
    // A top is switched off while it is being built, so activeSelf() would say false. The wanted
    // state is taken from its record, which lets an instance entry without "active" keep what its
    // template asked for.
    for (auto& a : pending.activate)
        if (a.object == &obj) active = a.active;
    ReadValue(j, "active", active, ctx);
    bool isTop = false;
    for (auto& a : pending.activate)
        if (a.object == &obj) {
            a.active = active;
            isTop = true;
        }
    if (!isTop) obj.SetActive(active);
    ReadValue(j, "tag", obj.tag, ctx);
    ReadValue(j, "layer", obj.layer, ctx);
    Transform& t = obj.transform();
    ReadValue(j, "position", t.localPosition, ctx);
    ReadValue(j, "rotation", t.localRotation, ctx);
    ReadValue(j, "scale", t.localScale, ctx);
    if (auto rect = j.find("rect"); rect != j.end()) {
        auto* rt = dynamic_cast<RectTransform*>(&t);
        // Reached when an instance entry adds a "rect" to a template built without one; a new
        // object with "rect" already has its RectTransform.
        if (!rt) rt = &obj.EnsureRectTransform();
        if (!rect->is_object()) {
            ctx.Error("rect", "expected an object");
        } else {
            static const char* const KEYS[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "size"};
            ReadValue(*rect, "anchorMin", rt->anchorMin, ctx);
            ReadValue(*rect, "anchorMax", rt->anchorMax, ctx);
            ReadValue(*rect, "pivot", rt->pivot, ctx);
            ReadValue(*rect, "anchoredPosition", rt->anchoredPosition, ctx);
            ReadValue(*rect, "size", rt->sizeDelta, ctx);
            for (auto it = rect->begin(); it != rect->end(); ++it) {
                bool known = false;
                for (const char* k : KEYS) known = known || it.key() == k;
                if (!known) ctx.Error("rect." + it.key(), "no such setting");
            }
        }
    }
    auto comps = j.find("components");
    if (comps == j.end()) return;
    auto addOne = [&](const std::string& typeName, const Json& settings) {
        const auto* entry = types.FindComponent(typeName);
        if (!entry) {
            ctx.ObjectError("unknown component type '" + typeName + "'");
            return;
        }
        Component& c = entry->add(obj);
        // Defaults go in before the document's settings, so a setting the document leaves out gets
        // the default from its table.
        entry->fields->ApplyDefaults(&c);
        entry->fields->Load(&c, settings, ctx, {}, {"type", "enabled"});
        if (auto en = settings.find("enabled"); en != settings.end()) {
            if (en->is_boolean()) c.SetEnabled(en->get<bool>());
            else ctx.Error("enabled", "expected true or false");
        }
        // Checked only in Finish, when "set" has been applied and handles are resolved.
        pending.validate.push_back({&c, entry->fields});
    };
    if (comps->is_array()) {
        for (const Json& c : *comps) {
            // For an entry that is no object, end() stands for "no type", so one test covers both
            // mistakes.
            auto type = c.is_object() ? c.find("type") : c.end();
            if (type == c.end() || !type->is_string()) {
                ctx.Error("components", "expected {\"type\": name, ...settings}");
                continue;
            }
            addOne(type->get<std::string>(), c);
        }
    } else if (comps->is_object()) {
        // The short form {"Button": {...}, "Image": {...}}.
        for (auto it = comps->begin(); it != comps->end(); ++it) {
            // Keys name the types here, so two components of one type need the list form.
            if (!it->is_object()) {
                ctx.Error("components." + it.key(), "expected an object");
                continue;
            }
            addOne(it.key(), *it);
        }
    } else {
        ctx.Error("components", "expected a list");
    }
}

// The order is the contract: OnValidate sees resolved handles and clamped values, and no top is
// activated until every component has been validated. A top whose entry says "active": false
// simply stays off.
void SceneLoader::Finish(Pending& pending, LoadContext& ctx) {
    DocumentScope scope(pending.tops);
    ctx.ResolveAll(scope);
    for (auto& v : pending.validate) {
        v.fields->Clamp(v.component);
        v.component->OnValidate();
    }
    for (auto& a : pending.activate) a.object->SetActive(a.active);
}

// A component of an unregistered type prints its type name but no settings, as there is no field
// table to read. "enabled" appears only when false.
Json PrintComponent(const Component& component, const TypeRegistry& types) {
    Json out = Json::object();
    const auto* entry = types.FindComponent(component);
    out["type"] = entry ? entry->name : detail::ComponentName(&types, component);
    if (!component.enabled()) out["enabled"] = false;
    if (entry) {
        Json fields = entry->fields->Print(&component);
        for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    }
    return out;
}

// Writes the keys Build reads, leaving out an active state, tag or layer that has its usual value.
// Links to templates are not kept: an instance is printed in full with its components and
// children.
Json PrintObject(const GameObject& obj, const TypeRegistry& types) {
    Json out = Json::object();
    out["name"] = obj.name;
    if (!obj.activeSelf()) out["active"] = false;
    if (obj.tag != "Untagged") out["tag"] = obj.tag;
    if (obj.layer != 0) out["layer"] = obj.layer;
    const Transform& t = obj.transform();
    out["position"] = FieldCodec<Vector3>::Print(t.localPosition);
    out["rotation"] = FieldCodec<Quaternion>::Print(t.localRotation);
    out["scale"] = FieldCodec<Vector3>::Print(t.localScale);
    if (auto* rt = dynamic_cast<const RectTransform*>(&t)) {
        out["rect"] = Json{{"anchorMin", FieldCodec<Vector2>::Print(rt->anchorMin)},
                           {"anchorMax", FieldCodec<Vector2>::Print(rt->anchorMax)},
                           {"pivot", FieldCodec<Vector2>::Print(rt->pivot)},
                           {"anchoredPosition", FieldCodec<Vector2>::Print(rt->anchoredPosition)},
                           {"size", FieldCodec<Vector2>::Print(rt->sizeDelta)}};
    }
    Json comps = Json::array();
    for (std::size_t i = 1; i < obj.componentCount(); ++i) {
        const Component& c = obj.GetComponentAt(i);
        // Unregistered types are dropped, since loading them back would only report an unknown
        // component type.
        if (types.FindComponent(c)) comps.push_back(PrintComponent(c, types));
    }
    if (!comps.empty()) out["components"] = std::move(comps);
    if (obj.childCount() > 0) {
        Json children = Json::array();
        for (std::size_t i = 0; i < obj.childCount(); ++i) children.push_back(PrintObject(obj.GetChild(i), types));
        out["children"] = std::move(children);
    }
    return out;
}

// The result has the shape LoadScene expects, with an empty list for no roots. The pointers must
// not be null.
Json PrintScene(const std::vector<GameObject*>& roots, const TypeRegistry& types) {
    Json objects = Json::array();
    for (const GameObject* r : roots) objects.push_back(PrintObject(*r, types));
    return Json{{"objects", std::move(objects)}};
}

} // namespace engine
