#pragma once
// A reel tile: the symbol it shows, and which sprite the front end draws for it. Each frame it
// measures its speed and shows the blur sprite while it moves faster than BLUR_SPEED.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "slot/engine/IconSpriteDeformerMesh.h"
#include "slot/engine/SlotMachineConfig.h"

namespace Vexo {

class SlotSymbol : public engine::Component {
public:
    static constexpr float BLUR_SPEED = 10; // world units per second

    SlotIcon Icon;
    int IconID = -1;
    float speed = 0; // world units per second, measured each frame
    bool useDeformer = false;
    int defaultSortingOrder = 10;
    int defaultSortingLayerID = 0;
    // The tile's extent in its local units; the reel sizes the tile's box collider to it when
    // it builds the tile, so later changes reach the probes only through a rebuild.
    engine::Vector2 size{3.13f, 3.13f};
    // Made at Start when useDeformer is on and none was given; deformed every frame towards
    // the reel's centre height.
    std::shared_ptr<IconSpriteDeformerMesh> deformer;
    // The object at the reel's centre (set by the reel that builds the tile).
    engine::Ref<engine::GameObject> reelCentre;

    static void Describe(engine::Settings<SlotSymbol>& s);

    SlotSymbol() = default;
    // A copy (a tile made from a template) gets a mesh of its own.
    SlotSymbol(const SlotSymbol& other);
    SlotSymbol& operator=(const SlotSymbol&) = delete;

    void SetIcon(const SlotIcon& icon, int id);
    // The sprite the renderer shows now (the deformer's texture when it is used).
    const std::string& ShownSprite() const { return shownSprite; }

    void Start() override;
    void Update() override;

private:
    void ApplySprite();

    std::string shownSprite;
    engine::Vector3 lastPosition;
    bool measured = false;
};

} // namespace Vexo
