#pragma once
// BlockMagic: one cell of the board. Its logical state (filled, shape id, bomb and counter)
// changes at once; the clearing animation only plays over it, and filling or highlighting the
// cell cancels an animation still pending, so an older cascade never hides a newer block.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

class BlockMagic : public engine::Component {
public:
    int rowID = 0;
    int columnID = 0;
    bool isFilled = false;
    engine::Ref<engine::Image> blockImage;
    int blockID = -1;
    int bombCounter = 0;
    engine::Ref<engine::Text> txtCounter;
    bool isBomb = false;

    static void Describe(engine::Settings<BlockMagic>& s);
    void OnEnable() override;

    void SetHighlightImage(const engine::Sprite& sprite);
    void StopHighlighting();
    void SetBlockImage(const engine::Sprite& sprite, int id);
    void ConvertToFilledBlock(int id);
    void ConvertToBomb(int counterValue);
    void SetCounter(int value);
    void DecreaseCounter();
    void RemoveCounter();
    // The logical clear: empty, no shape, no bomb. Takes effect at once.
    void MarkCleared();
    // The clearing animation, starting after delaySeconds; it changes nothing logical.
    void PlayClearAnimation(float delaySeconds);
    // Logical clear and the animation right away.
    void ClearBlock();
    bool ClearAnimationPending() const { return clearing; }

    // A cascade drives many cells from one tween: BeginClear marks the cell as clearing and
    // returns the animation's number; the driver shows frame t (seconds since this cell's start)
    // only while ClearNumber() still equals it. Filling or highlighting the cell ends it.
    int BeginClear();
    int ClearNumber() const { return clearNumber; }
    void ShowClearFrame(float t);
    static constexpr float CLEAR_SECONDS = 0.65f;

private:
    void CancelClearAnimation();
    engine::Image* Background() const;
    bool clearing = false;
    int clearNumber = 0;
};
