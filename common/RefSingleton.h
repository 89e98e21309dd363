#pragma once
// RefSingleton<T>: base of a scene component that is found, not registered. Instance() looks the
// T up in the loaded scenes the first time it is asked for (and again once the found object is
// gone, so a reloaded scene gets its new one) and never creates one. The search logs which
// instance it took, or an error when the scene holds more than one T.
#include <mutex>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"

template <class T>
class RefSingleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) {
            engine::World* world = engine::World::Current();
            _instance = engine::Ref<T>(world ? world->FindObjectOfType<T>() : nullptr);
            if (world && world->FindObjectsOfType<T>().size() > 1) {
                engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 "
                                   "singleton! Reopenning the scene might fix it.\n");
            } else if (T* found = _instance.Get()) {
                engine::Log::Info("[Singleton] Using instance already created: " + found->gameObject().name + "\n");
            }
        }
        return _instance.Get();
    }
    static void DestorySingleton() {
        std::lock_guard<std::mutex> guard(_lock);
        _instance.Reset();
    }
    // Set once any instance has been destroyed; nothing reads it.
    static bool ApplicationIsQuitting() { return applicationIsQuitting; }

    void OnDestroy() override { applicationIsQuitting = true; }

protected:
    RefSingleton() = default;

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};
