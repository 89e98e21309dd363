#pragma once
// The ordered table of every type a document may name: components (the "type" of an entry in
// an object's "components") and data assets (the "type" of an asset document). Nothing registers
// itself: the application calls RegisterEngineComponents and then each game's own
// RegisterXxxComponents, so the table is explicit and cannot silently miss a member.
//
//     void RegisterSolitaireComponents(engine::TypeRegistry& types) {
//         types.AddComponent<Card>("Card");
//         types.AddAsset<DeckTheme>("DeckTheme");
//     }
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Settings.h"

namespace engine {

class TypeRegistry {
public:
    struct ComponentEntry {
        std::string name;
        std::type_index type;
        const FieldTable* fields;
        Component& (*add)(GameObject&);
        Component* (*find)(const GameObject&); // first component of this type (or derived)
        bool (*is)(const Component&);
    };
    struct AssetEntry {
        std::string name;
        std::type_index type;
        const FieldTable* fields;
        std::shared_ptr<void> (*make)(); // default-constructed, table defaults applied
        void (*validate)(void*);         // ranges, then OnValidate() when the type has one
    };

    // Registering a name or a class twice is a programmer error (it would hide one of them).
    template <class T>
    void AddComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        CheckNew(name, typeid(T));
        components.push_back(ComponentEntry{
            std::move(name), std::type_index(typeid(T)), &TableOf<T>(),
            [](GameObject& o) -> Component& { return o.AddComponent<T>(); },
            [](const GameObject& o) -> Component* { return o.GetComponent<T>(); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
    }

    template <class T>
    void AddAsset(std::string name) {
        CheckNew(name, typeid(T));
        assets.push_back(AssetEntry{std::move(name), std::type_index(typeid(T)), &TableOf<T>(),
                                    []() -> std::shared_ptr<void> {
                                        auto p = std::make_shared<T>();
                                        TableOf<T>().ApplyDefaults(p.get());
                                        return p;
                                    },
                                    [](void* p) {
                                        TableOf<T>().Clamp(p);
                                        if constexpr (requires(T& t) { t.OnValidate(); })
                                            static_cast<T*>(p)->OnValidate();
                                    }});
    }

    const ComponentEntry* FindComponent(std::string_view name) const;
    // The entry of the component's exact class; nullptr for an unregistered class.
    const ComponentEntry* FindComponent(const Component& component) const;
    const ComponentEntry* FindComponent(std::type_index type) const;
    const AssetEntry* FindAsset(std::string_view name) const;
    const AssetEntry* FindAsset(std::type_index type) const;

    const std::vector<ComponentEntry>& Components() const { return components; }
    const std::vector<AssetEntry>& Assets() const { return assets; }

private:
    void CheckNew(const std::string& name, const std::type_info& type) const;

    std::vector<ComponentEntry> components;
    std::vector<AssetEntry> assets;
};

// Every component type of the engine layer (interface, audio, rendering data).
void RegisterEngineComponents(TypeRegistry& types);

} // namespace engine
