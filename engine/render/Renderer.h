#pragma once
// What every renderer shares: its materials by index and its bounds. A renderer lists shared
// materials (asset names in "materials"); material(i) gives it a copy of slot i of its own, made
// on first use, so a change shows on this renderer only. sharedMaterial(i) is the slot as it is.
// A renderer that lists none has one default material (white, "Standard").
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"

namespace engine {

class GameObject;

class Renderer : public Component {
public:
    std::vector<AssetRef<Material>> materials; // as the document names them
    bool castShadows = true;                    // kept for scenes; nothing casts shadows yet

    static void Describe(Settings<Renderer>& s);

    int materialCount() const;
    // Null (and one warning) when index is not a slot of this renderer.
    std::shared_ptr<Material> sharedMaterial(int index = 0) const;
    Material* material(int index = 0);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void SetSharedMaterial(int index, std::shared_ptr<Material> m);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // Index i of the material list as the front end draws it (a copy when one was made).
    const Material& DrawMaterial(int index) const;

    // World-space box around what it draws (its transform's position when it draws nothing).
    virtual Bounds bounds() const;
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    void Resolve() const;
    mutable std::vector<std::shared_ptr<Material>> slots;
    mutable bool resolved = false;
};

// Sets every material slot of every renderer on root and below (inactive ones too) to m.
void ReplaceChildMaterials(GameObject& root, const std::shared_ptr<Material>& m);

} // namespace engine
