#pragma once
// Component: the base of every behaviour on a GameObject.
//
// Hooks (all optional, override what you need):
//   Awake      once, when the object is first active (at AddComponent when it already is)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, at the start of the first frame after it became enabled
//   FixedUpdate / Update / LateUpdate   each frame (fixed step) while enabled and active
//   OnDisable  when disabled, deactivated or destroyed (before OnDestroy)
//   OnDestroy  when destroyed, if it was ever awake
//   OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit
//   OnValidate after settings were loaded (called by the scene layer)
//   physics contact/trigger hooks and mouse hooks: called by engine/physics and the input layer
//
// Only components whose class overrides Update, FixedUpdate or LateUpdate are ticked; the check
// happens in AddComponent<T>.
// Constructors run before the component is attached: gameObject() is not available there.
//
// Components are copied for Instantiate through their copy constructor; a component type that
// is not copy-constructible cannot be instantiated from a template (an error is logged).
// Handles (Ref<T>) held in fields, and event lists' persistent calls, still point at the
// template's objects after the copy; override RemapReferences to point them at the new copy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MessageTable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Component;
class ObjectRemap;

// Argument types of the physics hooks, defined by engine/physics.
class Collision;
class Collision2D;
class Collider;
class Collider2D;
class ControllerColliderHit;

// Per-class facts gathered at AddComponent<T>.
struct ComponentType {
    std::string name;  // readable class name, for messages
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    MessageTable messages;
    std::uint8_t ticks = 0;  // TICK_* bits
};

inline constexpr std::uint8_t TICK_UPDATE = 1;
inline constexpr std::uint8_t TICK_FIXED_UPDATE = 2;
inline constexpr std::uint8_t TICK_LATE_UPDATE = 4;

// Identifies a pending Invoke started with a callable, for CancelInvoke.
struct InvokeHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(InvokeHandle, InvokeHandle) = default;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    // False only inside the constructor, before AddComponent attached it.
    bool attached() const { return owner != nullptr; }
    Transform& transform() const;
    World& world() const;
    // The object's name and tag.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    const ComponentType& type() const { return *typeInfo; }

    // Shortcuts to the same calls on gameObject().
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    void SendMessage(std::string_view message) const;
    void SendMessage(std::string_view message, const MessageArg& arg) const;
    void BroadcastMessage(std::string_view message) const;
    void BroadcastMessage(std::string_view message, const MessageArg& arg) const;

    // Routines. Starting on an inactive object is refused (logged, empty handle).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

    // Delayed calls on scaled time, with the routines' timing rules; cancelled on destroy.
    // A member of this component's class:
    template <class C> void Invoke(void (C::*method)(), float delaySeconds);
    template <class C> void InvokeRepeating(void (C::*method)(), float delaySeconds, float repeatRateSeconds);
    template <class C> void CancelInvoke(void (C::*method)());
    template <class C> bool IsInvoking(void (C::*method)()) const;
    // A message name registered by this component's class (no-argument handler):
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatRateSeconds);
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Any callable:
    InvokeHandle Invoke(std::function<void()> call, float delaySeconds);
    InvokeHandle InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatRateSeconds);
    void CancelInvoke(InvokeHandle handle);
    bool IsInvoking(InvokeHandle handle) const;
    // Every pending call of this component:
    void CancelInvoke();
    bool IsInvoking() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnValidate() {}

    // Physics hooks (3D and 2D). The argument is valid only during the call.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Character controller hit (engine/physics).
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Mouse hooks on objects with colliders, called by the input layer.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}  // released over the object it was pressed on
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}

    // Renderer visibility, called by the render layer.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Called on the copy made by Instantiate, before its Awake: map handles that pointed into
    // the template to the copy (remap(ref) does it for one handle).
    virtual void RemapReferences(const ObjectRemap& /*remap*/) {}

protected:
    Component() = default;
    // Copies the enabled flag only; the copy is unattached.
    Component(const Component& other) : Object(other), enabledSelf(other.enabledSelf) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;

    void ScheduleInvoke(std::function<void()> call, std::string key, float delaySeconds, float repeatSeconds,
                        InvokeHandle* handleOut);
    void CancelInvokeKey(std::string_view key);
    bool IsInvokingKey(std::string_view key) const;
    template <class C> static std::string MethodKey(void (C::*method)());

    GameObject* owner = nullptr;
    const ComponentType* typeInfo = nullptr;
    bool enabledSelf = true;
    bool awoken = false;
    bool hooksOn = false;  // between OnEnable and OnDisable
    bool inAwake = false;
    bool started = false;
    bool destroyQueued = false;  // Destroy was called; the end of the frame removes it
    bool destroying = false;     // teardown has begun
    // Positions in the world's start and tick lists; -1 when absent.
    std::int32_t startIndex = -1;
    std::int32_t tickIndex[3] = {-1, -1, -1};
    std::vector<std::uint32_t> routineSlots;
    std::vector<std::uint32_t> invokeSlots;
};

// Maps objects of an Instantiate template to their copies.
class ObjectRemap {
public:
    virtual ~ObjectRemap() = default;
    // The copy of original, or original itself when it lies outside the template.
    virtual Object* Map(Object* original) const = 0;
    template <class T>
    void operator()(Ref<T>& ref) const {
        if (T* target = ref.Get()) ref = Ref<T>(static_cast<T*>(Map(target)));
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& r : refs) (*this)(r);
    }
    // An event list: the targets of its persistent calls (runtime listeners are not copied).
    template <class List>
        requires requires(List& l) { l.persistentCalls().front().target; }
    void operator()(List& list) const {
        for (auto& call : list.persistentCalls()) (*this)(call.target);
    }
};

template <class C>
std::string Component::MethodKey(void (C::*method)()) {
    std::string key("m:");
    key.append(reinterpret_cast<const char*>(&method), sizeof(method));
    return key;
}

template <class C>
void Component::Invoke(void (C::*method)(), float delaySeconds) {
    C* self = static_cast<C*>(this);
    ScheduleInvoke([self, method] { (self->*method)(); }, MethodKey(method), delaySeconds, 0.0f, nullptr);
}

template <class C>
void Component::InvokeRepeating(void (C::*method)(), float delaySeconds, float repeatRateSeconds) {
    C* self = static_cast<C*>(this);
    ScheduleInvoke([self, method] { (self->*method)(); }, MethodKey(method), delaySeconds, repeatRateSeconds,
                   nullptr);
}

template <class C>
void Component::CancelInvoke(void (C::*method)()) {
    CancelInvokeKey(MethodKey(method));
}

template <class C>
bool Component::IsInvoking(void (C::*method)()) const {
    return IsInvokingKey(MethodKey(method));
}

} // namespace engine

// Transform and GameObject complete the picture (their headers include this one first).
#include "engine/core/Transform.h"
