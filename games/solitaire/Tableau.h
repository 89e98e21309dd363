#pragma once
// A column of the board: takes a King when empty, else a card of the other colour one lower.
#include "games/solitaire/DropZone.h"

class Tableau : public DropZone {
public:
    using DropZone::OnDrop;
    void OnDrop(Card* card) override;
    bool TryPutDroppedCardOnEmptyStack(const Card& card) const;
    bool TryPutDroppedCardOnLastCard(const Card& card) const;
    int CalculatePoints(const Card& card) const;
    bool CheckIfTableauHasAllCardExposed() const;
};
