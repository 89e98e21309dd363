/*
 * Derives suit, rank, value and face sprite from an id, and turns the image from back to face by
 * squeezing it to zero width and widening it again. SetID fixes the identity once; after that Flip
 * and ResetCard alternate as the card comes back from the pool round after round.
 */
#include "games/blackjack/CardBJ.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "games/blackjack/BlackjackRules.h"

void CardBJ::Describe(engine::Settings<CardBJ>& s) {
    s.Field("face", &CardBJ::face);
    s.Field("back", &CardBJ::back, engine::Sprite("cards/back"));
    s.Field("image", &CardBJ::image);
}

void CardBJ::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

void CardBJ::Start() { LoadFace(); }

void CardBJ::SetID(int value) {
    id = value;
    color = blackjack::SuitOf(id);
    number = blackjack::RankOf(id);
    point = blackjack::PointOfRank(number);
    gameObject().name = "Card" + std::to_string(id);
    LoadFace();
}

void CardBJ::LoadFace() {
    // A face that is already set is kept, and an id outside 1..52, such as the initial 0, loads
    // nothing.
    if (!face && id >= 1 && id <= blackjack::CARD_COUNT) face = engine::Sprite(blackjack::FaceSpriteName(id));
}

void CardBJ::ShowBack() {
    if (auto* img = image.Get()) img->sprite = back;
}

void CardBJ::Flip() {
    if (fliped || flipping) return;
    flipping = true;
    engine::Ref<CardBJ> self(this);
    engine::Tweens::Scale(transform(), engine::Vector3(0, 1, 1), FLIP_HALF_SECONDS).OnComplete([self] {
        CardBJ* card = self.Get();
        // The tween may outlast the card, so the reference is checked again before use.
        if (!card) return;
        card->fliped = true;
        card->flipping = false;
        card->LoadFace();
        // The sprite is swapped at zero width, where the change can't be seen.
        if (auto* img = card->image.Get()) img->sprite = card->face;
        engine::Tweens::Scale(card->transform(), engine::Vector3(1, 1, 1), FLIP_HALF_SECONDS);
    });
}

void CardBJ::ResetCard() {
    engine::Tweens::Kill(transform());
    // Drops a flip that AddCard scheduled but that has not run yet.
    CancelInvoke();
    // Undoes an ace lowered from 11 to 1 in its last hand.
    point = blackjack::PointOfRank(number);
    fliped = false;
    flipping = false;
    ShowBack();
    transform().localScale = engine::Vector3(1, 1, 1);
}
