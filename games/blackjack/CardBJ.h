#pragma once
// One blackjack card: an interface image that shows its back until it is turned over. The id
// (1..52) fixes suit, rank, value and the object's name ("Card" + id).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

class CardBJ : public engine::Component {
public:
    inline static constexpr float FLIP_HALF_SECONDS = 0.2f;

    engine::Sprite face; // empty: taken from the id ("cards/CA1" ..)
    engine::Sprite back{"cards/back"};
    engine::Ref<engine::Image> image;

    int id = 0;
    int color = 0;  // suit 0..3
    int number = 0; // rank 1..13
    int point = 0;  // current value; an ace may have been lowered to 1 by its hand
    bool fliped = false;

    static void Describe(engine::Settings<CardBJ>& s);
    void Awake() override;
    void Start() override;

    int ID() const { return id; }
    void SetID(int value);
    // Turns face up over 0.4 s; nothing when already face up or turning.
    void Flip();
    // Back to a fresh face-down card of its rank (a card taken from the pool).
    void ResetCard();

private:
    void LoadFace();
    void ShowBack();
    bool flipping = false;
};
