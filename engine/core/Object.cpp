/*
 * Keeps the slot table that Ref handles resolve through, and routes destroy calls to the World
 * their target lives in. Constructing an Object takes a slot, reusing freed ones first; releasing
 * it clears the pointer and raises the generation. All objects share this one table.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace {

struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stays unused so that index 0 means "no handle".
struct HandleTable {
    std::vector<HandleSlot> slots{HandleSlot{}};
    std::vector<std::uint32_t> freeSlots;
};

// Never freed: objects held in statics may be torn down after every other static.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

World* WorldOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return &go->world();
    // A component not yet attached has no world, so the destroy calls do nothing for it.
    if (auto* c = dynamic_cast<Component*>(target)) return c->attached() ? &c->gameObject().world() : nullptr;
    return nullptr;
}

} // namespace

namespace detail {

Object* ResolveHandle(std::uint32_t index, std::uint32_t generation) noexcept {
    const auto& slots = Table().slots;
    if (index >= slots.size()) return nullptr;
    const HandleSlot& s = slots[index];
    // If slot 5 was freed at generation 1 it now holds 2, so an old (5, 1) handle gives nullptr
    // even after reuse.
    return s.generation == generation ? s.object : nullptr;
}

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

} // namespace detail

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeSlots.empty()) {
        handleIndex = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        handleIndex = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    // Taken only after the push_back above, which may move the slots.
    HandleSlot& s = t.slots[handleIndex];
    s.object = this;
    handleGeneration = s.generation;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() noexcept {
    // Index 0 means already released, so the destructor does nothing after an early release.
    if (handleIndex == 0) return;
    HandleTable& t = Table();
    HandleSlot& s = t.slots[handleIndex];
    if (s.object == this) {
        s.object = nullptr;
        // Skip 0 on wrap so a stale handle can never match a fresh slot's first generation.
        if (++s.generation == 0) s.generation = 1;
        t.freeSlots.push_back(handleIndex);
    }
    handleIndex = 0;
}

void Object::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (World* w = WorldOf(target)) w->Destroy(target, delaySeconds);
}

void Object::DestroyImmediate(Object* target) {
    if (!target) return;
    if (World* w = WorldOf(target)) w->DestroyImmediate(target);
}

} // namespace engine
