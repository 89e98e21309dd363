#pragma once
// One of the 52 cards: its identity, its two pictures, the flip and the tap.
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "games/solitaire/Draggable.h"
#include "games/solitaire/Enums.h"

namespace engine {
class Image;
}

class Card : public Draggable, public engine::IPointerClickHandler {
public:
    Enums::CardColor cardColor = Enums::CardColor::clubs;
    Enums::CardValue cardValue = Enums::CardValue::Ace;
    int cardID = 0;
    bool isRed = false;
    engine::Ref<engine::Image> cardImage;
    engine::Sprite cardBackSprite;
    engine::Sprite cardFrontSprite;
    std::function<void()> OnReverseAnimationFinishCB;

    static void Describe(engine::Settings<Card>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;

    bool isReversed() const { return _isReversed; }
    void SetIsReversed(bool value);

    // Sets identity and pictures from the deck position.
    void SetUp(int id);
    void RotateCard(float time);
    void FlipCard();
    void FinishFlipCardAnim();
    void RunOnReverseCallback();
    // Adds to what the next flip end reports, keeping a finisher still waiting on this card.
    void AddOnReverseFinish(std::function<void()> callback);
    void ResetCardPositionAndRotation();
    void OnBeginDrag(engine::PointerEventData* event) override;
    void BackCardToParent() override;
    void OnPointerClick(engine::PointerEventData& event) override;
    using Draggable::OnBeginDrag;
    void ClickOnCard();
    bool CheckIfCardHasProperParent() const;
    bool ItIsTopWasteCard() const;
    bool TryStopParentAnimation();
    void ResetState();

    std::string CardName() const;

private:
    bool setUpDone = false;
};
