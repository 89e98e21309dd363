#pragma once
// The bet's chip stack on the table: a chip flies onto it from where it was clicked, it shows
// the bet, and it flies aside, to the banker or to the player.
#include "common/RefSingleton.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

class Chip : public RefSingleton<Chip> {
public:
    inline static constexpr float FLY_SECONDS = 0.3f;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> flyChip;
    engine::Vector3 initPos;

    static void Describe(engine::Settings<Chip>& s);
    void Start() override;

    void Clear();
    // source: the clicked chip's image (its sprite is taken), or null; from: world position.
    void ShowChips(const engine::Image* source, engine::Vector3 from);
    void FlyToSide() { FlyTo(engine::Vector3(300, 0, 0)); }
    void FlyToBanker() { FlyTo(engine::Vector3(0, 500, 0)); }
    void FlyToPlayer() { FlyTo(engine::Vector3(0, -500, 0)); }
    void ResetPosition();
    // The amount the stack shows.
    void ShowAmount(int amount);

private:
    void FlyTo(engine::Vector3 local);
};
