/*
 * Keeps a reel tile's sprite in step with its motion: Start records the first position, each
 * Update measures speed from the distance moved since the last one, and ApplySprite picks the
 * sharp or blurred sprite from it. With a deformer in use, the sprite goes through its mesh, which
 * Update also deforms.
 */
#include "slot/engine/SlotSymbol.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vexo {

void SlotSymbol::Describe(engine::Settings<SlotSymbol>& s)
{
    s.Field("useDeformer", &SlotSymbol::useDeformer, false);
    s.Field("defaultSortingOrder", &SlotSymbol::defaultSortingOrder, 10);
    s.Field("defaultSortingLayerID", &SlotSymbol::defaultSortingLayerID, 0);
    s.Field("size", &SlotSymbol::size, engine::Vector2(3.13f, 3.13f));
}

// The motion state starts afresh, so the copy does not inherit the template's speed. The mesh is
// cloned because a shared one would be deformed by both tiles.
SlotSymbol::SlotSymbol(const SlotSymbol& other)
    : engine::Component(other), Icon(other.Icon), IconID(other.IconID), speed(0), useDeformer(other.useDeformer),
      defaultSortingOrder(other.defaultSortingOrder), defaultSortingLayerID(other.defaultSortingLayerID),
      size(other.size),
      deformer(other.deformer ? std::make_shared<IconSpriteDeformerMesh>(*other.deformer) : nullptr),
      reelCentre(other.reelCentre), shownSprite(other.shownSprite)
{
}

void SlotSymbol::SetIcon(const SlotIcon& icon, int id)
{
    Icon = icon;
    IconID = id;
    ApplySprite();
}

void SlotSymbol::ApplySprite()
{
    // Moving 0.5 units in 0.025 s gives a speed of 20, above 10, so the blur sprite is chosen;
    // exactly 10 stays sharp.
    const std::string& sprite = speed > BLUR_SPEED ? Icon.iconBlur : Icon.iconSprite;
    if (useDeformer && deformer) {
        if (deformer->Texture() != sprite) {
            deformer->SetTexture(sprite);
        }
        shownSprite = deformer->Texture();
    } else {
        shownSprite = sprite;
    }
}

void SlotSymbol::Start()
{
    lastPosition = transform().position();
    measured = true;
    if (useDeformer && !deformer) {
        deformer = std::make_shared<IconSpriteDeformerMesh>();
        deformer->Build(size.x * deformer->ppu, size.y * deformer->ppu);
        ApplySprite();
    }
}

void SlotSymbol::Update()
{
    const engine::Vector3 position = transform().position();
    const float dt = world().time.deltaTime;
    // A frame without time (paused, or a zero step) tells nothing about the speed.
    if (measured && dt > 0) {
        speed = engine::Vector3::Distance(position, lastPosition) / dt;
    }
    // Stored even when dt is zero, so a move made during a pause does not count as speed in the
    // next timed frame.
    lastPosition = position;
    measured = true;
    ApplySprite();
    if (useDeformer && deformer) {
        if (auto* centre = reelCentre.Get()) {
            deformer->Deform(transform().InverseTransformPoint(centre->transform().position()).y);
        }
    }
}

} // namespace Vexo
