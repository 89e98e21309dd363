/*
 * Asks the board model for a target pile, turns the answer into a scene node and plays a drag onto
 * that node without a pointer. The drop goes through the node's DropZone, and the verdict is read
 * back from card.lastDrop. Control runs from TryAutoFitCard through GetPossibleCards to
 * StartCardAutoFitAnimation.
 */
#include "games/solitaire/AutofitCard.h"

#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/DropZone.h"

bool AutofitCard::TryAutoFitCard(BoardManager& board, Card& card)
{
    GetPossibleCards(board);
    auto target = board.Model().FindAutoFit(card.cardID);
    if (!target)
        return false;
    engine::Transform* node = board.PileNode(*target);
    if (!node)
        return false;
    return StartCardAutoFitAnimation(board, card, *node);
}

void AutofitCard::GetPossibleCards(BoardManager& board)
{
    // The two board queries below only append to these lists, so entries of the previous call
    // would pile up.
    possibleEmptyTableau.clear();
    possibleEmptyFoundation.clear();
    possibleCardsFoundation = board.GetFoundationCards(&possibleEmptyFoundation);
    possibleOnTopCardsTableau = board.GetOnTopTableauCards(&possibleEmptyTableau);
}

bool AutofitCard::IsCardTableauParented(const BoardManager& board, const Card& card) const
{
    return board.Model().PileOf(card.cardID).kind == PileKind::Tableau;
}

bool AutofitCard::StartCardAutoFitAnimation(BoardManager& board, Card& card, engine::Transform& zoneParent)
{
    // Cleared first, because an Accepted left from an earlier move would pass the test below when
    // no drop takes place.
    card.lastDrop = {};
    card.OnBeginDrag(nullptr);
    if (!card.canDrag)
        return false;
    DropZone* zone = zoneParent.gameObject().GetComponent<DropZone>();
    PileId pile = board.PileOfNode(&zoneParent);
    if (zone && (pile.kind == PileKind::Tableau || pile.kind == PileKind::Foundation))
        zone->OnDrop(&card);
    if (card.lastDrop.outcome != DropOutcome::Accepted) {
        card.OnEndDrag(nullptr);
        return false;
    }
    card.StartAutoFit();
    return true;
}
