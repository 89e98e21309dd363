/*
 * Holds the state and rules of a game apart from the scene: thirteen piles of card ids, a
 * face-down flag per card, the counters and a stack of snapshots. Piles run from bottom to top, so
 * back() is the top card, but the stock is drawn from its front. The tables slotOf and orderOf
 * mirror the piles for direct lookup and have to be rebuilt by Reindex after a pile changes. Drop
 * and GetCard change the board, Save and Undo store and restore it, and the searches for moves
 * only read it.
 */
#include "games/solitaire/BoardModel.h"

#include "games/solitaire/Constants.h"

#include <algorithm>

namespace {
// Places in the pile array: 0 is the stock, 1 the waste, 2 to 5 the foundations and 6 to 12 the
// tableau columns. PileAt depends on this order, since it tells foundations from columns by
// comparing with TABLEAU_SLOT.
constexpr int STOCK_SLOT = 0;
constexpr int WASTE_SLOT = 1;
constexpr int FOUNDATION_SLOT = 2;
constexpr int TABLEAU_SLOT = 6;

int Value(int card) { return static_cast<int>(Deck::ValueOf(card)); }
} // namespace

// The reserve lets a pile grow to a full deck without reallocating. Dealing the ordered deck gives
// each card a valid slot and order, so lookups work before the first real deal.
BoardModel::BoardModel()
{
    for (auto& pile : piles)
        pile.reserve(Constants::CARDS_IN_DECK);
    Deal(Deck::OrderedPool(), false);
}

// An index out of range is clamped and not refused: foundation 7 becomes slot 5. Only the kind
// None gives -1, which callers must test before indexing.
int BoardModel::Slot(PileId pile)
{
    switch (pile.kind) {
    case PileKind::Stock: return STOCK_SLOT;
    case PileKind::Waste: return WASTE_SLOT;
    case PileKind::Foundation: return FOUNDATION_SLOT + std::clamp(pile.index, 0, 3);
    case PileKind::Tableau: return TABLEAU_SLOT + std::clamp(pile.index, 0, 6);
    case PileKind::None: break;
    }
    return -1;
}

PileId BoardModel::PileAt(int slot)
{
    if (slot == STOCK_SLOT)
        return PileId::Stock();
    if (slot == WASTE_SLOT)
        return PileId::Waste();
    if (slot < TABLEAU_SLOT)
        return PileId::Foundation(slot - FOUNDATION_SLOT);
    return PileId::Tableau(slot - TABLEAU_SLOT);
}

// Updates just the cards now in the pile. A card that has left keeps its old entry until the pile
// that received it is reindexed too.
void BoardModel::Reindex(int slot)
{
    const auto& pile = piles[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < pile.size(); ++i) {
        auto card = static_cast<std::size_t>(pile[i]);
        slotOf[card] = static_cast<std::int8_t>(slot);
        orderOf[card] = static_cast<std::int8_t>(i);
    }
}

void BoardModel::ReindexAll()
{
    for (int slot = 0; slot < PILE_COUNT; ++slot)
        Reindex(slot);
}

// Lays out a fresh game. Columns of 1 to 7 cards use pool entries 0 to 27, each with its last card
// face up, and the other 24 go to the stock. Counters and history start again, so Undo cannot
// reach back into the previous game.
void BoardModel::Deal(const DealPool& pool, bool isDraw3)
{
    for (auto& pile : piles)
        pile.clear();
    faceDown.fill(true);
    lastCardAbove.fill(-1);
    std::size_t index = 0;
    for (int column = 0; column < Constants::NUMBER_OF_TABLEAUS; ++column) {
        auto& pile = MutableCards(PileId::Tableau(column));
        for (int row = 0; row <= column; ++row, ++index) {
            int card = pool[index];
            pile.push_back(card);
            if (row == column)
                faceDown[static_cast<std::size_t>(card)] = false;
        }
    }
    auto& stock = MutableCards(PileId::Stock());
    for (; index < pool.size(); ++index)
        stock.push_back(pool[index]);
    ReindexAll();
    counters = Counters{};
    counters.vegasScore = Constants::VEGAS_START_SCORE;
    stockLimit = isDraw3 ? 3 : 1;
    stockState = !stock.empty();
    history.clear();
}

// Returns a reference to the live pile, so a later move changes what the caller sees. The static
// empty list gives None something that outlives the call.
const std::vector<int>& BoardModel::Cards(PileId pile) const
{
    static const std::vector<int> NONE;
    int slot = Slot(pile);
    return slot < 0 ? NONE : piles[static_cast<std::size_t>(slot)];
}

int BoardModel::Top(PileId pile) const
{
    const auto& cards = Cards(pile);
    return cards.empty() ? -1 : cards.back();
}

PileId BoardModel::PileOf(int card) const
{
    if (card < 0 || card >= Constants::CARDS_IN_DECK)
        return {};
    return PileAt(slotOf[static_cast<std::size_t>(card)]);
}

int BoardModel::OrderOf(int card) const
{
    return card < 0 || card >= Constants::CARDS_IN_DECK ? -1 : orderOf[static_cast<std::size_t>(card)];
}

// An invalid id counts as face down, which makes callers treat it as a card that cannot be played.
bool BoardModel::IsFaceDown(int card) const
{
    return card < 0 || card >= Constants::CARDS_IN_DECK || faceDown[static_cast<std::size_t>(card)];
}

int BoardModel::CardsOn(int card) const
{
    if (card < 0 || card >= Constants::CARDS_IN_DECK)
        return 0;
    const auto& pile = piles[static_cast<std::size_t>(slotOf[static_cast<std::size_t>(card)])];
    // The card at order 2 in a pile of 5 has 5 - 1 - 2 = 2 cards on it.
    return static_cast<int>(pile.size()) - 1 - OrderOf(card);
}

int BoardModel::LastCardAbove(int card) const
{
    return card < 0 || card >= Constants::CARDS_IN_DECK ? -1 : lastCardAbove[static_cast<std::size_t>(card)];
}

// In a column any face-up card may be taken along with the cards on it, while waste and foundation
// give up only their top card. Stock cards leave through GetCard instead.
bool BoardModel::CanPick(int card) const
{
    if (card < 0 || card >= Constants::CARDS_IN_DECK || IsFaceDown(card))
        return false;
    switch (PileOf(card).kind) {
    case PileKind::Tableau: return true;
    case PileKind::Waste:
    case PileKind::Foundation: return CardsOn(card) == 0;
    default: return false;
    }
}

// Tests only the target's side of a move; whether the card may leave its pile is for CanPick to
// say. Stock and waste accept nothing.
bool BoardModel::Accepts(PileId target, int card) const
{
    if (card < 0 || card >= Constants::CARDS_IN_DECK)
        return false;
    int top = Top(target);
    if (target.kind == PileKind::Tableau) {
        if (top < 0)
            return Deck::ValueOf(card) == Enums::CardValue::King;
        // Colours must alternate and values fall by one, so a red 8 goes on a black 9 but not on a
        // red 9.
        return !IsFaceDown(top) && Deck::IsRed(top) != Deck::IsRed(card) && Value(top) == Value(card) + 1;
    }
    if (target.kind == PileKind::Foundation) {
        // Foundations take one card at a time, so a card with others on it is refused even if its
        // value fits.
        if (CardsOn(card) > 0)
            return false;
        if (top < 0)
            return Deck::ValueOf(card) == Enums::CardValue::Ace;
        return Deck::ColorOf(top) == Deck::ColorOf(card) && Value(top) + 1 == Value(card);
    }
    return false;
}

// Moves a card and the cards on it, or leaves the board as it was when the move is refused. It
// takes no snapshot, so Save has to be called beforehand if the move is to be undone.
DropResult BoardModel::Drop(int card, PileId target)
{
    DropResult result;
    PileId from = PileOf(card);
    // Dropping a card on its own pile is neither a move nor a refusal. This return also guarantees
    // that source and destination below are different vectors, which the insert from one into the
    // other needs.
    if (from == target) {
        result.outcome = DropOutcome::Returned;
        return result;
    }
    if (!CanPick(card) || !Accepts(target, card))
        return result;
    result.outcome = DropOutcome::Accepted;

    if (target.kind == PileKind::Tableau) {
        if (from.kind == PileKind::Waste)
            counters.score += Constants::WASTE2TABLEAU_POINTS;
        else if (from.kind == PileKind::Foundation) {
            // Takes back the amount that playing a card to a foundation earns, so moving it down
            // and up again brings no Vegas gain.
            counters.score += Constants::FOUNDATION2TABLEAU_POINTS;
            counters.vegasScore -= Constants::VEGAS_SCORE_PER_CARD;
        }
    } else {
        if (from.kind == PileKind::Waste)
            counters.score += Constants::WASTE2FOUNDATIONS_POINTS;
        else if (from.kind == PileKind::Tableau)
            counters.score += Constants::TABLEAU2FOUNDATIONS_POINTS;
        counters.vegasScore += Constants::VEGAS_SCORE_PER_CARD;
    }
    ++counters.moves;

    auto& source = MutableCards(from);
    auto& destination = MutableCards(target);
    // Everything from the card to the end of the pile moves together and keeps its order. With a
    // pile of 6 and the card at order 4, two cards go.
    auto first = source.begin() + OrderOf(card);
    destination.insert(destination.end(), first, source.end());
    source.erase(first, source.end());

    // Clears the memory of the card's earlier move. It is set again below only if this move leaves
    // a card that was already face up.
    lastCardAbove[static_cast<std::size_t>(card)] = -1;
    if (from.kind == PileKind::Tableau && !source.empty()) {
        int below = source.back();
        // A face-down card laid bare is turned at once and scores. A face-up one is remembered
        // instead, so that AddToTableau does not suggest moving straight back onto it.
        if (faceDown[static_cast<std::size_t>(below)]) {
            faceDown[static_cast<std::size_t>(below)] = false;
            counters.score += Constants::TURN_OVER_CARD_POINTS;
            result.turnedUp = below;
        } else {
            lastCardAbove[static_cast<std::size_t>(card)] = static_cast<std::int8_t>(below);
            result.cardAbove = below;
        }
    }
    Reindex(Slot(from));
    Reindex(Slot(target));
    return result;
}

// Draws one or three cards, or recycles the waste when the stock is already empty. The snapshot
// and the move count come first, and ReturnCardsFromWasteToStock corrects them where they should
// not stand.
DrawResult BoardModel::GetCard(bool isDraw3, bool isVegas)
{
    Save();
    ++counters.moves;
    DrawResult result;
    result.outcome = DrawOutcome::Drew;
    auto& stock = MutableCards(PileId::Stock());
    auto& waste = MutableCards(PileId::Waste());
    int count = isDraw3 ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        if (stock.empty()) {
            if (i == 0)
                return ReturnCardsFromWasteToStock(isVegas);
            // A draw of three takes what is left: with two cards in the stock, two are drawn and
            // no recycling happens in the same call.
            break;
        }
        int card = stock.front();
        stock.erase(stock.begin());
        faceDown[static_cast<std::size_t>(card)] = false;
        waste.push_back(card);
        result.cards.push_back(card);
    }
    stockState = false;
    Reindex(STOCK_SLOT);
    Reindex(WASTE_SLOT);
    return result;
}

// Belongs to GetCard and relies on its preparations: the decrement of moves cancels the increment
// made there, so recycling is not counted as a move.
DrawResult BoardModel::ReturnCardsFromWasteToStock(bool isVegas)
{
    DrawResult result;
    --stockLimit;
    --counters.moves;
    stockState = false;
    auto& waste = MutableCards(PileId::Waste());
    // In Vegas the limit counts passes through the stock. Draw three starts at 3, so it recycles
    // at 2 and at 1 and is refused at 0; draw one starts at 1 and is refused the first time.
    // Without Vegas the limit is not tested.
    if ((isVegas && stockLimit <= 0) || waste.empty()) {
        if (isVegas && stockLimit <= 0)
            stockLimit = 0;
        // No cards moved, so the snapshot GetCard took is dropped; otherwise an Undo would be
        // spent on a step that changed no pile.
        RemoveLastSave();
        return result;
    }
    result.outcome = DrawOutcome::Recycled;
    result.cards = waste;
    auto& stock = MutableCards(PileId::Stock());
    // The order is copied without reversing. The card drawn first lies at the bottom of the waste,
    // and becomes the front of the stock, so the next pass shows the cards in the same order.
    stock = waste;
    waste.clear();
    for (int card : stock)
        faceDown[static_cast<std::size_t>(card)] = true;
    Reindex(STOCK_SLOT);
    return result;
}

// Stores a full copy of the state, which must be taken before the change it is meant to undo. The
// slot and order tables are left out, because Undo rebuilds them from the piles.
void BoardModel::Save()
{
    SaveState state;
    state.counters = counters;
    state.stockState = stockState;
    state.stockLimit = stockLimit;
    state.piles = piles;
    state.faceDown = faceDown;
    state.lastCardAbove = lastCardAbove;
    history.push_back(std::move(state));
}

void BoardModel::RemoveLastSave()
{
    if (!history.empty())
        history.pop_back();
}

bool BoardModel::Undo()
{
    if (history.empty())
        return false;
    // This is a reference into the history, so the entry may be removed only after the last field
    // has been copied back.
    SaveState& state = history.back();
    counters = state.counters;
    stockState = state.stockState;
    stockLimit = state.stockLimit;
    for (std::size_t i = 0; i < piles.size(); ++i)
        piles[i].assign(state.piles[i].begin(), state.piles[i].end());
    faceDown = state.faceDown;
    lastCardAbove = state.lastCardAbove;
    history.pop_back();
    ReindexAll();
    return true;
}

// Prepares for SetPile. The slot and order tables are not touched, so lookups are valid again only
// for cards that SetPile has placed since.
void BoardModel::ClearPiles()
{
    for (auto& pile : piles)
        pile.clear();
    faceDown.fill(true);
    lastCardAbove.fill(-1);
    history.clear();
}

// Replaces a whole pile, with the first faceDownCount cards from the bottom face down: 2 of 5
// leaves the upper three open. Other piles are not checked, so the caller must not list a card
// twice. Ids have to be valid, as they index the flags directly.
void BoardModel::SetPile(PileId pile, const std::vector<int>& cards, int faceDownCount)
{
    int slot = Slot(pile);
    if (slot < 0)
        return;
    piles[static_cast<std::size_t>(slot)] = cards;
    for (std::size_t i = 0; i < cards.size(); ++i)
        faceDown[static_cast<std::size_t>(cards[i])] = static_cast<int>(i) < faceDownCount;
    Reindex(slot);
}

bool BoardModel::IsComplete() const
{
    for (int f = 0; f < 4; ++f)
        if (static_cast<int>(Cards(PileId::Foundation(f)).size()) != Constants::NUMBER_OF_FULL_COLOR_CARDS)
            return false;
    return true;
}

int BoardModel::FoundationCardCount() const
{
    int count = 0;
    for (int f = 0; f < 4; ++f)
        count += static_cast<int>(Cards(PileId::Foundation(f)).size());
    return count;
}

bool BoardModel::HasFaceDownTableauCard() const
{
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t)
        for (int card : Cards(PileId::Tableau(t)))
            if (faceDown[static_cast<std::size_t>(card)])
                return true;
    return false;
}

int BoardModel::StockAndWasteCount() const
{
    return static_cast<int>(Cards(PileId::Stock()).size() + Cards(PileId::Waste()).size());
}

// A plain draw-one game passes whatever the stock holds. Draw three or Vegas passes only with
// fewer than two cards in stock and waste together: 1 is accepted, 2 is not.
bool BoardModel::CheckDraw3OrVegasStockState(bool isDraw3, bool isVegas, int stockAndWasteCount)
{
    return (!isDraw3 && !isVegas) || stockAndWasteCount < 2;
}

// Adds an option for each foundation that would take the card. A covered tableau card is passed
// over, but a buried waste or stock card is not, which lets a search of the whole stock count
// cards that can come up later.
void BoardModel::AddToFoundation(int card, std::vector<MoveOption>& out) const
{
    PileId own = PileOf(card);
    if (own.kind == PileKind::Tableau && CardsOn(card) > 0)
        return;
    bool isAce = Deck::ValueOf(card) == Enums::CardValue::Ace;
    for (int f = 0; f < 4; ++f) {
        PileId pile = PileId::Foundation(f);
        if (pile == own)
            continue;
        int top = Top(pile);
        // An Ace fits every empty foundation and may therefore add several options; another card
        // needs its own suit with a top exactly one lower.
        if (isAce ? top < 0
                  : top >= 0 && Deck::ColorOf(top) == Deck::ColorOf(card) && Value(top) + 1 == Value(card))
            out.push_back({card, pile});
    }
}

// Adds an option for each column that would take the card. Cards lying on it are no obstacle,
// since a run moves as a whole.
void BoardModel::AddToTableau(int card, std::vector<MoveOption>& out) const
{
    PileId own = PileOf(card);
    if (Deck::ValueOf(card) == Enums::CardValue::King) {
        // A King already at the bottom of a column gains nothing from an empty one.
        if (own.kind == PileKind::Tableau && OrderOf(card) == 0)
            return;
        for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t) {
            PileId pile = PileId::Tableau(t);
            if (pile != own && IsEmpty(pile))
                out.push_back({card, pile});
        }
        return;
    }
    // After a 6 moves from one 7 to another, this is the first 7, and its column is skipped below
    // so that hints do not send the 6 back and forth. The value -1 matches no column, as empty
    // ones are skipped first.
    int above = LastCardAbove(card);
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t) {
        PileId pile = PileId::Tableau(t);
        int top = Top(pile);
        if (top < 0 || pile == own || top == above || IsFaceDown(top))
            continue;
        if (Deck::IsRed(top) != Deck::IsRed(card) && Value(top) == Value(card) + 1)
            out.push_back({card, pile});
    }
}

// Fills the list in a fixed order: waste, then stock if asked for, then tableau, with foundation
// moves ahead of column moves in each group. Returns whether anything was found, and drops the
// previous contents of the list.
bool BoardModel::SearchForPossibilitiesOfMove(bool searchAllStockAndWaste, std::vector<MoveOption>& out) const
{
    out.clear();
    const auto& waste = Cards(PileId::Waste());
    // Starts at the top card unless the whole waste is wanted: with 5 cards the start is 4. The
    // test for an empty waste keeps the unsigned size - 1 from wrapping around.
    std::size_t firstWaste = searchAllStockAndWaste || waste.empty() ? 0 : waste.size() - 1;
    for (std::size_t i = firstWaste; i < waste.size(); ++i)
        AddToFoundation(waste[i], out);
    for (std::size_t i = firstWaste; i < waste.size(); ++i)
        AddToTableau(waste[i], out);
    if (searchAllStockAndWaste) {
        for (int card : Cards(PileId::Stock()))
            AddToFoundation(card, out);
        for (int card : Cards(PileId::Stock()))
            AddToTableau(card, out);
    }
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t) {
        int top = Top(PileId::Tableau(t));
        if (top >= 0)
            AddToFoundation(top, out);
    }
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t)
        for (int card : Cards(PileId::Tableau(t)))
            if (!IsFaceDown(card))
                AddToTableau(card, out);
    return !out.empty();
}

// Returns the first fit and does not ask whether the card may be picked up, which Drop tests for
// itself.
std::optional<PileId> BoardModel::FindAutoFit(int card) const
{
    if (auto target = SearchInFoundation(card))
        return target;
    return SearchInTableau(card);
}

// The card's own foundation needs no exclusion: its top is the card itself, which is neither an
// empty pile nor one value lower.
std::optional<PileId> BoardModel::SearchInFoundation(int card) const
{
    if (card < 0 || card >= Constants::CARDS_IN_DECK || CardsOn(card) > 0)
        return std::nullopt;
    bool isAce = Deck::ValueOf(card) == Enums::CardValue::Ace;
    for (int f = 0; f < 4; ++f) {
        PileId pile = PileId::Foundation(f);
        int top = Top(pile);
        if (isAce ? top < 0
                  : top >= 0 && Deck::ColorOf(top) == Deck::ColorOf(card) && Value(top) + 1 == Value(card))
            return pile;
    }
    return std::nullopt;
}

// Takes the leftmost fitting column. Unlike AddToTableau it ignores LastCardAbove, so a tap may
// send a card back to the column it came from. A King that is already the bottom card of a column
// stays there.
std::optional<PileId> BoardModel::SearchInTableau(int card) const
{
    if (card < 0 || card >= Constants::CARDS_IN_DECK)
        return std::nullopt;
    PileId own = PileOf(card);
    if (Deck::ValueOf(card) == Enums::CardValue::King) {
        if (own.kind == PileKind::Tableau && OrderOf(card) == 0)
            return std::nullopt;
        for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t) {
            PileId pile = PileId::Tableau(t);
            if (pile != own && IsEmpty(pile))
                return pile;
        }
        return std::nullopt;
    }
    for (int t = 0; t < Constants::NUMBER_OF_TABLEAUS; ++t) {
        PileId pile = PileId::Tableau(t);
        int top = Top(pile);
        if (top < 0 || pile == own || IsFaceDown(top))
            continue;
        if (Deck::IsRed(top) != Deck::IsRed(card) && Value(top) == Value(card) + 1)
            return pile;
    }
    return std::nullopt;
}
