#pragma once
// World: owns every GameObject and runs the frame loop. Tests drive it by hand with Step(dt) or
// Advance(seconds); the front end steps it with real frame times.
//
// One frame, in order:
//   1. queued completions from Post()            5. Update, then FramePhase::Update callbacks
//   2. FramePhase::Input callbacks                6. delayed calls, then routines due on time or
//   3. Start for components not yet started          next frame, and WaitUntil/WaitWhile polls
//   4. fixed steps (accumulator; each: FixedUpdate, 7. LateUpdate, FramePhase::LateUpdate callbacks
//      FramePhase::FixedStep callbacks such as    8. WaitForEndOfFrame routines, FramePhase::EndOfFrame
//      physics and its contact hooks, then        9. destroys that are due (OnDisable, OnDestroy)
//      WaitForFixedUpdate routines)              10. FramePhase::SceneActivation callbacks
// Main thread only, except Post(), which any thread may call.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class RoutineScheduler;

struct FrameTime {
    float deltaTime = 0.0f;          // scaled seconds of this frame (fixedDeltaTime inside fixed steps)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float fixedDeltaTime = 0.02f;    // seconds per fixed step
    float time = 0.0f;               // scaled seconds since start (fixedTime inside fixed steps)
    float unscaledTime = 0.0f;
    float fixedTime = 0.0f;          // scaled time of the last fixed step
    float realtimeSinceStartup = 0.0f;
    float timeScale = 1.0f;          // 0 stops scaled time, waits and fixed steps
    std::int64_t frameCount = 0;     // frames begun so far
    int targetFrameRate = -1;        // frames per second the front end aims at; -1 = as fast as allowed
    int maxFixedStepsPerFrame = 8;   // beyond this the fixed clock drops time rather than spiral
    bool inFixedTimeStep = false;

    // Exact clocks behind the float fields, for timers that must not drift.
    double timeExact = 0.0;
    double unscaledTimeExact = 0.0;
    double realtimeExact = 0.0;
};

enum class FramePhase { Input, FixedStep, Update, LateUpdate, EndOfFrame, SceneActivation };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being stepped, else the most recently created one still alive.
    static World* Current();

    FrameTime time;
    // Scene stamped on new root objects (kept by the scene layer).
    std::uint32_t activeSceneId = 0;

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& CreateRectObject(std::string name, GameObject* parent = nullptr);
    void Destroy(Object* target, float delaySeconds = 0.0f);
    void Destroy(Object& target, float delaySeconds = 0.0f) { Destroy(&target, delaySeconds); }
    void DestroyImmediate(Object* target);
    void DestroyImmediate(Object& target) { DestroyImmediate(&target); }
    // Destroys every object now (scene teardown, world shutdown), with their hooks.
    void DestroyAll();

    // Copies original and its children (components through their copy constructors), with
    // "(Clone)" after the copy's name. The copy's Awake/OnEnable run before this returns.
    // Without a position the copy keeps original's local values under parent.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, GameObject* parent, Vector3 position, Quaternion rotation);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
        return Instantiate(original, nullptr, position, rotation);
    }
    // The same for the object of a component; returns the copy's matching component.
    template <class T>
    T& Instantiate(const T& original, GameObject* parent = nullptr) {
        return CopyOf(original, Instantiate(original.gameObject(), parent));
    }
    template <class T>
    T& Instantiate(const T& original, GameObject* parent, Vector3 position, Quaternion rotation) {
        return CopyOf(original, Instantiate(original.gameObject(), parent, position, rotation));
    }

    // Finding, over the roots in order and their children depth-first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* r : rootObjects)
            if (T* t = r->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* r : rootObjects) {
            auto part = r->gameObject().GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // First active object with the tag.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by path "Root/Child/Grandchild" ("/Root/..." anchors at a root).
    GameObject* Find(std::string_view nameOrPath) const;
    const std::vector<Transform*>& roots() const { return rootObjects; }
    std::size_t objectCount() const { return objectsAlive; }

    // Frames.
    // Source of realtimeSinceStartup (seconds); without one it advances by each Step's delta.
    void SetRealtimeClock(std::function<double()> secondsSinceStart) { realtimeClock = std::move(secondsSinceStart); }
    void Step(float deltaSeconds);
    // Steps frames of dt until at least seconds have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);

    // Runs completion on the main thread at the start of the next frame. Thread-safe.
    void Post(std::function<void()> completion);
    // Extension points for other layers. Callbacks run in registration order.
    int AddPhaseCallback(FramePhase phase, std::function<void()> callback);
    void RemovePhaseCallback(int id);

    // Application events, broadcast to enabled components of active objects on real changes only.
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    bool applicationPaused() const { return paused; }
    // Calls OnApplicationQuit once and raises quitRequested() for the front end.
    void Quit();
    bool quitRequested() const { return quitting; }

    RoutineScheduler& routines() { return *scheduler; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Object;
    friend class RoutineScheduler;

    template <class T>
    static T& CopyOf(const T& original, GameObject& copy) {
        const GameObject& source = original.gameObject();
        for (std::size_t i = 0; i < source.componentCount(); ++i)
            if (&source.GetComponentAt(i) == &original) return static_cast<T&>(copy.GetComponentAt(i));
        return *copy.GetComponent<T>();
    }

    GameObject& NewObject(std::string name, GameObject* parent, bool rect, bool startInactive);
    GameObject& CloneTree(const GameObject& original, GameObject* parent, bool isRoot,
                          std::vector<std::pair<Object*, Object*>>& map, std::vector<Component*>& cloned);
    InvokeHandle AddInvoke(Component& owner, std::function<void()> call, std::string key, float delaySeconds,
                           float repeatSeconds);
    void CancelInvokeSlot(std::uint32_t slot);
    bool InvokeLive(InvokeHandle handle) const;
    void DrainPosted();
    void AttachRoot(Transform& t, int index = -1);
    void DetachRoot(Transform& t);
    void OnComponentAttached(Component& c);
    void RefreshActive(GameObject& root);
    void ActivateComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void DestroyObjectNow(GameObject& obj);
    void DestroyComponentNow(Component& c);
    void QueueDestroy(Object& target);
    void RunTick(int list);
    void RunStarts();
    void RunPhase(FramePhase phase);
    void FlushDestroys();
    void CompactLists();
    void RunInvokes();
    void CancelInvokes(Component& c);
    void FixedSteps();
    void StopRoutines(Component& c);
    void Broadcast(const std::function<void(Component&)>& call);

    std::unique_ptr<RoutineScheduler> scheduler;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> rootObjects;
    std::size_t objectsAlive = 0;

    std::vector<Component*> startList;
    std::vector<Component*> tickLists[3];
    bool listHoles = false;
    int walking = 0;

    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    std::vector<Ref<Object>> destroyQueue;
    std::vector<PendingDestroy> delayedDestroys;

    struct InvokeEntry {
        std::function<void()> call;
        std::string key;
        Component* owner = nullptr;
        double due = 0.0;
        double repeat = 0.0;
        std::int64_t frame = 0;
        std::uint64_t seq = 0;
        std::uint32_t generation = 1;
        bool live = false;
    };
    std::vector<InvokeEntry> invokes;  // slot 0 unused
    std::vector<std::uint32_t> freeInvokes;
    struct TimedInvoke {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t frame;
    };
    std::vector<TimedInvoke> invokeHeap;
    std::vector<TimedInvoke> invokeCarry;
    std::uint64_t nextSeq = 0;

    struct PhaseCallback {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed;
    };
    std::vector<PhaseCallback> phaseCallbacks;
    int phaseWalking = 0;
    int nextCallbackId = 0;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> draining;

    std::function<double()> realtimeClock;
    double fixedAccumulator = 0.0;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
};

} // namespace engine
