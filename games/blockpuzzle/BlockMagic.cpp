#include "games/blockpuzzle/BlockMagic.h"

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
    if (!blockImage && gameObject().childCount() > 0) blockImage = engine::Ref<engine::Image>(gameObject().GetChild(0).GetComponent<engine::Image>());
    if (HasBombs(GameController::gameMode) && !txtCounter && blockImage && blockImage->gameObject().childCount() > 0)
        txtCounter = engine::Ref<engine::Text>(blockImage->gameObject().GetChild(0).GetComponent<engine::Text>());
}

void BlockMagic::OnDestroy() { CancelClearAnimation(); }

void BlockMagic::CancelClearAnimation() {
    if (clearTweens.empty()) return;
    for (auto& t : clearTweens) t.Kill();
    clearTweens.clear();
    if (engine::Image* bg = Background()) SetAlpha(*bg, 1.0f);
    if (blockImage) blockImage->transform().localScale = engine::Vector3::one();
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
    CancelClearAnimation();
    if (!blockImage) return;
    engine::Image* bg = Background();
    engine::Image* image = blockImage.Get();
    auto start = [this, bg, image] {
        if (bg) SetAlpha(*bg, 0.0f);
        clearTweens.push_back(engine::Tweens::Scale(image->transform(), 0.0f, 0.35f).OnComplete([this, image] {
            image->transform().localScale = engine::Vector3::one();
            // A block placed meanwhile keeps its picture.
            if (!isFilled) image->sprite = engine::Sprite();
        }));
        if (bg) {
            clearTweens.push_back(engine::Tweens::Fade(*bg, 1.0f, 0.35f).SetDelay(0.3f).OnComplete([this] { clearTweens.clear(); }));
        }
        clearTweens.push_back(engine::Tweens::Fade(*image, 0.0f, 0.3f));
    };
    if (delaySeconds <= 0.0f) start();
    else clearTweens.push_back(engine::Tweens::DelayedCall(delaySeconds, start, this));
}

void BlockMagic::ClearBlock() {
    MarkCleared();
    PlayClearAnimation(0.0f);
}
