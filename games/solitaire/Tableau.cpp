/*
 * Answers drops on a pile and questions about it by asking the BoardManager's model afresh on each
 * call; this code caches no card or pile state. A dropped card that exists goes straight on to
 * TryMoveOnBoard, while the const methods only test or score. The manager may be absent, so each
 * question has its own answer for that case.
 */
#include "games/solitaire/Tableau.h"

#include "engine/log/Log.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"

namespace {
constexpr const char* NO_CARD = "There is no Card component in dropped object";
}

void Tableau::OnDrop(Card* card)
{
    if (!card) {
        engine::Log::Error(NO_CARD);
        return;
    }
    TryMoveOnBoard(*card);
}

// This and the method below share the Accepts test and differ only in IsEmpty, so at most one of
// them is true for a card. Without a board both are false.
bool Tableau::TryPutDroppedCardOnEmptyStack(const Card& card) const
{
    BoardManager* board = BoardManager::instance.Get();
    return board && board->Model().IsEmpty(pileId) && board->Model().Accepts(pileId, card.cardID);
}

bool Tableau::TryPutDroppedCardOnLastCard(const Card& card) const
{
    BoardManager* board = BoardManager::instance.Get();
    return board && !board->Model().IsEmpty(pileId) && board->Model().Accepts(pileId, card.cardID);
}

// The source pile is looked up at call time, so the score depends on the model still listing the
// card where it came from. Waste gives 5, Foundation -15, another pile 0; an unknown source is
// logged and scores 0.
int Tableau::CalculatePoints(const Card& card) const
{
    BoardManager* board = BoardManager::instance.Get();
    PileId from = board ? board->Model().PileOf(card.cardID) : PileId{};
    if (!from) {
        engine::Log::Error("CalculatePoints - Previous parent is empty " + name() + " : " + card.name());
        return 0;
    }
    if (from.kind == PileKind::Waste)
        return 5;
    if (from.kind == PileKind::Foundation)
        return -15;
    return 0;
}

// One face-down card is enough for false. An empty column has none and gives true, as does a
// missing board.
bool Tableau::CheckIfTableauHasAllCardExposed() const
{
    BoardManager* board = BoardManager::instance.Get();
    if (!board)
        return true;
    for (int id : board->Model().Cards(pileId))
        if (board->Model().IsFaceDown(id))
            return false;
    return true;
}
