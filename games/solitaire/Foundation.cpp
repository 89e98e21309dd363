/*
 * Applies the foundation's side of a drop and answers questions about it, reading the logical
 * board each time and keeping no state of its own. Without a board the answers are false or zero.
 */
#include "games/solitaire/Foundation.h"

#include "engine/log/Log.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/Constants.h"

void Foundation::OnDrop(Card* card)
{
    if (!card) {
        engine::Log::Error("There is no Card component in dropped object");
        return;
    }
    // The returned flag is not needed: a refusal stays readable in the card's lastDrop.
    TryMoveOnBoard(*card);
}

bool Foundation::TryPutDroppedCardOnEmptyStack(const Card& card) const
{
    BoardManager* board = BoardManager::instance.Get();
    // Differs from the next method only in the emptiness test, so at most one of the two is true
    // for a card.
    return board && board->Model().IsEmpty(pileId) && board->Model().Accepts(pileId, card.cardID);
}

bool Foundation::TryPutDroppedCardOnLastCard(const Card& card) const
{
    BoardManager* board = BoardManager::instance.Get();
    return board && !board->Model().IsEmpty(pileId) && board->Model().Accepts(pileId, card.cardID);
}

int Foundation::CalculatePoints(const Card& card) const
{
    BoardManager* board = BoardManager::instance.Get();
    // The source is the pile the model holds the card in now, so ask before the drop is applied;
    // afterwards the card counts as lying on its new pile and these points are lost.
    PileKind from = board ? board->Model().PileOf(card.cardID).kind : PileKind::None;
    if (from == PileKind::Waste)
        return Constants::WASTE2FOUNDATIONS_POINTS;
    if (from == PileKind::Tableau)
        return Constants::TABLEAU2FOUNDATIONS_POINTS;
    return 0;
}

bool Foundation::CheckIsFoundationComplete() const
{
    BoardManager* board = BoardManager::instance.Get();
    return board &&
           static_cast<int>(board->Model().Cards(pileId).size()) == Constants::NUMBER_OF_FULL_COLOR_CARDS;
}
