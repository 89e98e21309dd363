#pragma once
// Singleton<T>: base of a scene component of which one instance is reached from everywhere.
// The first T to be created registers itself; a later one destroys its own object at creation
// (it gets no Start). Instance() never searches or creates and reads nullptr once the registered
// object is destroyed, until a new T registers.
//
// A class that needs set-up at creation overrides Awake and calls Singleton<T>::Awake() first.
//
// SingletonBlock<T>: the same registration, but Instance() finds a T in the loaded scenes or
// creates an object named "Controller" with a T when there is none.
#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance.Get(); }
    // Destroys the object carrying this component (at the end of the frame).
    void DestroyObject() { engine::Object::Destroy(&gameObject()); }

    void Awake() override {
        if (!instance) {
            instance = engine::Ref<T>(static_cast<T*>(this));
            return;
        }
        if (instance.Get() != static_cast<T*>(this)) engine::Object::Destroy(&gameObject());
    }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> instance;
};

template <class T>
class SingletonBlock : public engine::Component {
public:
    static T* Instance() {
        if (T* existing = instance.Get()) return existing;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        if (T* found = world->FindObjectOfType<T>()) {
            instance = engine::Ref<T>(found);
            return found;
        }
        T& created = world->CreateObject("Controller").template AddComponent<T>();
        instance = engine::Ref<T>(&created);
        return &created;
    }

    void Awake() override {
        if (!instance) {
            instance = engine::Ref<T>(static_cast<T*>(this));
            return;
        }
        if (instance.Get() != static_cast<T*>(this)) engine::Object::Destroy(&gameObject());
    }

protected:
    SingletonBlock() = default;

private:
    static inline engine::Ref<T> instance;
};
