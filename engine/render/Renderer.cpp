/*
 * Turns the material names a scene lists into a list of slots on first use, then hands the slots
 * out shared or as private copies. The accessors call Resolve first, so they find at least one
 * slot; SetSharedMaterials replaces the whole list and marks it resolved itself. Drawing reads the
 * same slots, so a copy made by material() is what gets drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

void Renderer::Describe(Settings<Renderer>& s) {
    s.Field("materials", &Renderer::materials);
    s.Field("castShadows", &Renderer::castShadows, true);
}

void Renderer::Resolve() const {
    // Runs once: later edits to materials no longer reach the slots.
    if (resolved) return;
    resolved = true;
    slots.clear();
    for (const auto& ref : materials) slots.push_back(ref.Shared() ? ref.Shared() : Material::Create(ref.Name()));
    if (slots.empty()) slots.push_back(Material::Create("Default"));
}

int Renderer::materialCount() const {
    Resolve();
    return static_cast<int>(slots.size());
}

std::shared_ptr<Material> Renderer::sharedMaterial(int index) const {
    Resolve();
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
        Log::Warning("renderer on '" + gameObject().name + "' has no material " + std::to_string(index) + " (it has " +
                     std::to_string(slots.size()) + ")");
        return nullptr;
    }
    return slots[static_cast<std::size_t>(index)];
}

Material* Renderer::material(int index) {
    auto m = sharedMaterial(index);
    if (!m) return nullptr;
    // The owner mark tells this renderer's copy from a shared material. The slot keeps the copy
    // alive, so replacing the slot can end the returned pointer.
    if (m->owner != this) {
        auto copy = std::make_shared<Material>(*m);
        copy->owner = this;
        slots[static_cast<std::size_t>(index)] = copy;
        return copy.get();
    }
    return m.get();
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    Resolve();
    return slots;
}

void Renderer::SetSharedMaterial(int index, std::shared_ptr<Material> m) {
    Resolve();
    if (index < 0 || !m) return;
    // Growing fills the gap with m as well: index 3 on a one-slot list sets slots 1 to 3.
    if (static_cast<std::size_t>(index) >= slots.size()) slots.resize(static_cast<std::size_t>(index) + 1, m);
    slots[static_cast<std::size_t>(index)] = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    resolved = true;
    // Later entries move down: {a, null, b} becomes {a, b}.
    std::erase(list, nullptr);
    slots = std::move(list);
    if (slots.empty()) slots.push_back(Material::Create("Default"));
}

const Material& Renderer::DrawMaterial(int index) const {
    Resolve();
    if (index < 0) index = 0;
    // Sub-meshes past the list reuse the last material, as they would with too few slots.
    const std::size_t i = std::min(static_cast<std::size_t>(index), slots.size() - 1);
    return *slots[i];
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), {}); }

void ReplaceChildMaterials(GameObject& root, const std::shared_ptr<Material>& m) {
    if (!m) return;
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true)) {
        const int n = r->materialCount();
        std::vector<std::shared_ptr<Material>> list(static_cast<std::size_t>(n), m);
        r->SetSharedMaterials(std::move(list));
    }
}

} // namespace engine
