#pragma once
// A foundation: takes an Ace when empty, else the next card of its suit, one card at a time.
#include "games/solitaire/DropZone.h"

class Foundation : public DropZone {
public:
    using DropZone::OnDrop;
    void OnDrop(Card* card) override;
    bool TryPutDroppedCardOnEmptyStack(const Card& card) const;
    bool TryPutDroppedCardOnLastCard(const Card& card) const;
    int CalculatePoints(const Card& card) const;
    bool CheckIsFoundationComplete() const;
};
