#pragma once
// GameObject: a named object in the world with a Transform, ordered children and components in
// attachment order. Created and destroyed through World; held across frames as Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
class RectTransform;

namespace detail {
std::string DemangleTypeName(const char* mangled);

// Whether T overrides a tick hook. A hook T declares non-public cannot be named from here, and
// since the base's is public that alone shows T declares (so overrides) it.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else return true;
}

template <class T>
ComponentType MakeComponentType() {
    ComponentType t;
    t.name = DemangleTypeName(typeid(T).name());
    if constexpr (std::is_copy_constructible_v<T>) {
        t.clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    if constexpr (requires(MessageTable& m) { T::RegisterMessages(m); }) T::RegisterMessages(t.messages);
    if constexpr (OverridesUpdate<T>()) t.ticks |= TICK_UPDATE;
    if constexpr (OverridesFixedUpdate<T>()) t.ticks |= TICK_FIXED_UPDATE;
    if constexpr (OverridesLateUpdate<T>()) t.ticks |= TICK_LATE_UPDATE;
    return t;
}

// One per component class, built on first use.
template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType info = MakeComponentType<T>();
    return info;
}
} // namespace detail

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Scene the object belongs to, kept by the scene layer (0 = none). Children follow their root.
    std::uint32_t sceneId = 0;

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }
    // nullptr for a root.
    GameObject* parent() const;
    std::size_t childCount() const { return transform_->childCount(); }
    GameObject& GetChild(std::size_t index) const { return transform_->GetChild(index).gameObject(); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // True from Destroy until the object is gone at the end of the frame.
    bool destroyPending() const { return destroyQueued; }

    // Adds a component constructed from args. On an active object its Awake and OnEnable run
    // before this returns; on an inactive one they wait until the object becomes active.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_base_of_v<Transform, T>, "every object has its Transform already");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        Attach(std::move(component), detail::ComponentTypeOf<T>());
        return result;
    }

    // First component of type T (or derived) in attachment order, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in child order; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent())
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    std::size_t componentCount() const { return components.size(); }
    // Index 0 is the Transform.
    Component& GetComponentAt(std::size_t index) const { return *components.at(index); }

    // Calls the handler registered under message on every component of this object (nothing
    // happens on an inactive object or when nobody handles it). The recipients are fixed before
    // the first call; one destroyed meanwhile is skipped.
    void SendMessage(std::string_view message) const;
    void SendMessage(std::string_view message, const MessageArg& arg) const;
    template <class V>
        requires(!std::is_same_v<std::decay_t<V>, MessageArg>)
    void SendMessage(std::string_view message, V&& value) const {
        SendMessage(message, detail::MakeMessageArg(std::forward<V>(value)));
    }
    // The same on this object and its active descendants, in hierarchy order.
    void BroadcastMessage(std::string_view message) const;
    void BroadcastMessage(std::string_view message, const MessageArg& arg) const;
    template <class V>
        requires(!std::is_same_v<std::decay_t<V>, MessageArg>)
    void BroadcastMessage(std::string_view message, V&& value) const {
        BroadcastMessage(message, detail::MakeMessageArg(std::forward<V>(value)));
    }

    // Replaces the Transform with a RectTransform keeping place, children and local values
    // (handles to the old Transform read empty). Returns the existing one when already rect.
    RectTransform& EnsureRectTransform();

    struct CreateKey {
    private:
        friend class World;
        CreateKey() = default;
    };
    GameObject(CreateKey, World& world, std::string name);

private:
    friend class World;
    friend class Component;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    void Deliver(std::string_view message, const MessageArg* arg, bool broadcast) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued = false;
    bool destroying = false;
    std::size_t storageIndex = 0;
};

// Component shortcuts, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

} // namespace engine
