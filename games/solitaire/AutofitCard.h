#pragma once
// Tap-to-move: sends a card, with the cards lying on it, to its first legal place, foundation
// before tableau, as a pick-up, a drop and a release of the card.
#include <vector>

class BoardManager;
class Card;
namespace engine {
class Transform;
}

class AutofitCard {
public:
    std::vector<Card*> possibleCardsFoundation;
    std::vector<Card*> possibleOnTopCardsTableau;
    std::vector<engine::Transform*> possibleEmptyTableau;
    std::vector<engine::Transform*> possibleEmptyFoundation;

    // True when a move was started.
    bool TryAutoFitCard(BoardManager& board, Card& card);
    void GetPossibleCards(BoardManager& board);
    bool IsCardTableauParented(const BoardManager& board, const Card& card) const;
    // False when the card could not be picked up or the pile refused it.
    bool StartCardAutoFitAnimation(BoardManager& board, Card& card, engine::Transform& zoneParent);
};
