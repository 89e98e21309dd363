#pragma once
// Builds objects from documents and prints them back.
//
// A scene document:  {"objects": [OBJECT, ...]}
// A template:        {"template": OBJECT}
// OBJECT:
//   {"name": "LoginButton", "active": true, "tag": "Untagged", "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],   (local)
//    "rect": {"anchorMin": [..], "anchorMax": [..], "pivot": [..],
//             "anchoredPosition": [..], "size": [..]},   (makes it an interface object)
//    "components": [{"type": "Button", ...settings}, ...],
//    "children": [OBJECT, ...]}
// or an instance of a template, which takes the template's tree and then this entry's name,
// active flag, transform and rect values, extra components and children, and
//    {"instance": "templates/Card", "set": {"Card": {...settings of its first Card}}}
//
// Order of a load: every object is built inactive, every setting is loaded, handles are
// resolved, ranges clamped and OnValidate called; then the objects become active as the
// document says, so Awake sees its settings and its handles.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Document.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class SceneLoader {
public:
    SceneLoader(World& world, const TypeRegistry& types, Resources* resources);

    // Builds the objects of a scene document as roots. Errors are logged with ctx's naming and
    // counted there; what can be built is built.
    std::vector<GameObject*> LoadScene(const Json& document, LoadContext& ctx);
    // Builds one OBJECT entry (and its subtree) under parent; it is activated before this returns.
    GameObject* LoadObject(const Json& object, GameObject* parent, LoadContext& ctx);

private:
    struct Pending;
    GameObject* Build(const Json& object, GameObject* parent, LoadContext& ctx, Pending& pending, int depth, bool top);
    void ApplyObjectFields(GameObject& obj, const Json& object, LoadContext& ctx, Pending& pending);
    void Finish(Pending& pending, LoadContext& ctx);

    World& world;
    const TypeRegistry& types;
    Resources* resources;
};

// The document of an object tree, in the format above (every setting printed, so a load of the
// print gives the same print).
Json PrintObject(const GameObject& object, const TypeRegistry& types);
// {"objects": [...]} of the given roots.
Json PrintScene(const std::vector<GameObject*>& roots, const TypeRegistry& types);
// One component: {"type": "Button", ...settings}.
Json PrintComponent(const Component& component, const TypeRegistry& types);

} // namespace engine
