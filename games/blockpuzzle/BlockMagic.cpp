/*
 * Keeps one cell's fill, shape id and bomb counter, and draws the clearing animation over them.
 * MarkCleared changes the state at once, while ShowClearFrame draws the picture for a given time,
 * called by the cell's own tween or by an outside driver. clearNumber ties a driver to its
 * animation: beginning or cancelling a clear raises it, so a driver holding an older number stops
 * drawing. Methods that give the cell a new picture therefore cancel first and set the picture
 * afterwards.
 */
#include "games/blockpuzzle/BlockMagic.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/tween/Tween.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"

using engine::Color;

void BlockMagic::Describe(engine::Settings<BlockMagic>& s) {
    s.Field("rowID", &BlockMagic::rowID, 0);
    s.Field("columnID", &BlockMagic::columnID, 0);
    s.Field("blockImage", &BlockMagic::blockImage);
    s.Field("txtCounter", &BlockMagic::txtCounter);
}

namespace {
void SetAlpha(engine::Graphic& g, float a) {
    Color c = g.color;
    c.a = a;
    g.color = c;
}
} // namespace

engine::Image* BlockMagic::Background() const { return GetComponent<engine::Image>(); }

void BlockMagic::OnEnable() {
    // The image has to be found before the counter, whose text is looked for on the image's own
    // first child.
    if (!blockImage && gameObject().childCount() > 0) blockImage = engine::Ref<engine::Image>(gameObject().GetChild(0).GetComponent<engine::Image>());
    if (HasBombs(GameController::gameMode) && !txtCounter && blockImage && blockImage->gameObject().childCount() > 0)
        txtCounter = engine::Ref<engine::Text>(blockImage->gameObject().GetChild(0).GetComponent<engine::Text>());
}

// Restores the background's alpha and the block's scale. The block's sprite and colour are not
// restored; the methods that set a new picture assign both right after this call.
void BlockMagic::CancelClearAnimation() {
    if (!clearing) return;
    clearing = false;
    ++clearNumber;
    if (engine::Image* bg = Background()) SetAlpha(*bg, 1.0f);
    if (blockImage) blockImage->transform().localScale = engine::Vector3::one();
}

// On a cell already clearing the number rises twice, say from 4 to 5 in the cancel and to 6 here,
// so the earlier driver's 4 no longer matches.
int BlockMagic::BeginClear() {
    CancelClearAnimation();
    clearing = true;
    return ++clearNumber;
}

void BlockMagic::ShowClearFrame(float t) {
    // Negative t is the wait before this cell's turn: the old picture stays as it is, although the
    // cell may already be empty logically.
    if (!clearing || t < 0.0f || !blockImage) return;
    // The background goes transparent at once and fades back from 0.3 s to 0.65 s; the block
    // shrinks over 0.35 s and fades over 0.3 s, then loses its picture.
    engine::Image& image = *blockImage;
    engine::Image* bg = Background();
    // At t = 0.475 the background is half back: (0.475 - 0.3) / 0.35 = 0.5.
    if (bg) SetAlpha(*bg, t < 0.3f ? 0.0f : std::min(1.0f, (t - 0.3f) / 0.35f));
    SetAlpha(image, std::max(0.0f, 1.0f - t / 0.3f));
    if (t < 0.35f) {
        image.transform().localScale = engine::Vector3::one() * (1.0f - t / 0.35f);
        return;
    }
    // The full scale returns unseen, since the block's alpha reached 0 at 0.3 s.
    image.transform().localScale = engine::Vector3::one();
    if (!isFilled) image.sprite = engine::Sprite();
    if (t >= CLEAR_SECONDS) clearing = false;
}

void BlockMagic::SetHighlightImage(const engine::Sprite& sprite) {
    CancelClearAnimation();
    if (!blockImage) return;
    blockImage->sprite = sprite;
    blockImage->color = Color(1, 1, 1, 0.5f);
}

void BlockMagic::StopHighlighting() {
    if (!blockImage) return;
    blockImage->sprite = engine::Sprite();
    SetAlpha(*blockImage, 0.0f);
}

void BlockMagic::SetBlockImage(const engine::Sprite& sprite, int id) {
    CancelClearAnimation();
    if (blockImage) {
        blockImage->sprite = sprite;
        blockImage->color = Color::white();
    }
    blockID = id;
    isFilled = true;
}

// Without a spawner the cell still counts as filled with this id, but its sprite is empty.
void BlockMagic::ConvertToFilledBlock(int id) {
    engine::Sprite sprite;
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) sprite = spawner->BlockSpriteOf(id);
    SetBlockImage(sprite, id);
}

void BlockMagic::ConvertToBomb(int counterValue) {
    CancelClearAnimation();
    if (blockImage) {
        GamePlay* play = GamePlay::Instance();
        blockImage->sprite = play ? play->BombSprite : engine::Sprite("blockpuzzle/bomb");
        blockImage->color = Color::white();
    }
    isFilled = true;
    isBomb = true;
    SetCounter(counterValue);
}

void BlockMagic::SetCounter(int value) {
    bombCounter = value;
    if (txtCounter) {
        txtCounter->gameObject().SetActive(true);
        txtCounter->text = std::to_string(value);
    }
}

void BlockMagic::DecreaseCounter() {
    bombCounter -= 1;
    if (txtCounter) txtCounter->text = std::to_string(bombCounter);
    // Fires on exactly 0, so a counter taken below 0 does not report again.
    if (bombCounter == 0)
        if (GamePlay* play = GamePlay::Instance()) play->OnBombCounterOver();
}

void BlockMagic::RemoveCounter() {
    if (txtCounter) {
        txtCounter->text.clear();
        txtCounter->gameObject().SetActive(false);
    }
    bombCounter = 0;
    isBomb = false;
}

void BlockMagic::MarkCleared() {
    blockID = -1;
    isFilled = false;
    if (isBomb || HasBombs(GameController::gameMode)) RemoveCounter();
}

void BlockMagic::PlayClearAnimation(float delaySeconds) {
    const int number = BeginClear();
    engine::Ref<BlockMagic> self(this);
    // The tween's value is the cell's own time: with a delay of 0.2 s it runs from -0.2 to 0.65
    // over 0.85 s, one unit a second, which holds only with linear easing. The last lambda tells
    // whether the cell still exists.
    engine::Tweens::Value(-delaySeconds, CLEAR_SECONDS, delaySeconds + CLEAR_SECONDS, [self, number](float t) {
        if (self && self->ClearNumber() == number) self->ShowClearFrame(t);
    }, [self] { return static_cast<bool>(self); }).SetEase(engine::Ease::Linear);
}

void BlockMagic::ClearBlock() {
    MarkCleared();
    PlayClearAnimation(0.0f);
}
