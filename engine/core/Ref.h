#pragma once
// Ref<T>: a weak handle to a GameObject or a component, a slot index plus a generation (0 = none).
// It reads as empty once its target has been destroyed, so `if (ref)` means "still exists".
// Holding one costs two integers; resolving it is one table look-up.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// The live object in a handle slot, or nullptr when the slot was freed or reused.
Object* ResolveHandle(std::uint32_t index, std::uint32_t generation) noexcept;
} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object (nullptr gives an empty handle).
    Ref(T* target) {
        if (target) {
            index = target->HandleIndex();
            generation = target->HandleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : index(other.RawIndex()), generation(other.RawGeneration()) {}

    // nullptr once the target is gone.
    T* Get() const {
        if (index == 0) return nullptr;
        return static_cast<T*>(detail::ResolveHandle(index, generation));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { index = generation = 0; }

    // Same slot and generation (two empty-by-destroy handles of one target stay equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.index == b.index && a.generation == b.generation; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    std::uint32_t RawIndex() const { return index; }
    std::uint32_t RawGeneration() const { return generation; }

private:
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (static_cast<std::size_t>(r.RawIndex()) << 32) ^ r.RawGeneration();
    }
};
