/*
 * Stores and looks up the types a document may name, keeping components and assets in two separate
 * lists. Lookups walk a list from the front by name or by class and return a pointer into it, or
 * nullptr when nothing matches. Those pointers last only until the next registration in that list,
 * which may move its entries.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/log/Log.h"

namespace engine {

// Both lists are searched for the name and the class, so a component and an asset cannot share
// either.
void TypeRegistry::CheckNew(const std::string& name, const std::type_info& type) const {
    if (FindComponent(name) || FindAsset(name)) Log::Fatal("type '" + name + "' is registered twice");
    if (FindComponent(std::type_index(type)) || FindAsset(std::type_index(type)))
        Log::Fatal("the class of type '" + name + "' is already registered under another name");
}

const TypeRegistry::ComponentEntry* TypeRegistry::FindComponent(std::string_view name) const {
    for (const auto& e : components)
        if (e.name == name) return &e;
    return nullptr;
}

const TypeRegistry::ComponentEntry* TypeRegistry::FindComponent(const Component& component) const {
    // typeid on a polymorphic reference yields the object's runtime class, so a derived component
    // never matches its base's entry.
    return FindComponent(std::type_index(typeid(component)));
}

const TypeRegistry::ComponentEntry* TypeRegistry::FindComponent(std::type_index type) const {
    for (const auto& e : components)
        if (e.type == type) return &e;
    return nullptr;
}

const TypeRegistry::AssetEntry* TypeRegistry::FindAsset(std::string_view name) const {
    for (const auto& e : assets)
        if (e.name == name) return &e;
    return nullptr;
}

const TypeRegistry::AssetEntry* TypeRegistry::FindAsset(std::type_index type) const {
    for (const auto& e : assets)
        if (e.type == type) return &e;
    return nullptr;
}

} // namespace engine
