#pragma once
// Object: the base of GameObject and of every component. It owns a handle slot, so Ref<T> can tell
// whether it still exists, and offers the destroy calls game code uses unqualified.
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Object {
public:
    virtual ~Object();

    std::uint32_t HandleIndex() const noexcept { return handleIndex; }
    std::uint32_t HandleGeneration() const noexcept { return handleGeneration; }

    // Destroys target at the end of the frame (after delaySeconds of scaled time when given).
    // A GameObject takes its children along; nullptr and already-destroyed targets are ignored.
    static void Destroy(Object* target, float delaySeconds = 0.0f);
    static void Destroy(Object& target, float delaySeconds = 0.0f) { Destroy(&target, delaySeconds); }
    // Destroys now, running OnDisable/OnDestroy first. For editor-like tools and tests.
    static void DestroyImmediate(Object* target);
    static void DestroyImmediate(Object& target) { DestroyImmediate(&target); }

protected:
    Object();
    // A copy is a new object with its own handle.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

private:
    friend class World;
    // Frees the handle slot early, so handles read empty while the object is torn down.
    void ReleaseHandle() noexcept;

    std::uint32_t handleIndex = 0;
    std::uint32_t handleGeneration = 0;
};

} // namespace engine
