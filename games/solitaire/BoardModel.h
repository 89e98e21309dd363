#pragma once
// The logical klondike board: which card lies where and face up or down, the counters of the top
// bar, the stock's pass limit, the undo history and the searches for legal moves. The scene's
// card objects follow it; it changes the moment a move is accepted, so searches made while cards
// are still flying already see where they are going.
#include "games/solitaire/Deck.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class PileKind : std::uint8_t { None, Stock, Waste, Foundation, Tableau };

struct PileId {
    PileKind kind = PileKind::None;
    int index = 0;

    static constexpr PileId Stock() { return {PileKind::Stock, 0}; }
    static constexpr PileId Waste() { return {PileKind::Waste, 0}; }
    static constexpr PileId Foundation(int i) { return {PileKind::Foundation, i}; }
    static constexpr PileId Tableau(int i) { return {PileKind::Tableau, i}; }
    bool operator==(const PileId&) const = default;
    explicit operator bool() const { return kind != PileKind::None; }
};

// A legal move: the card, with the cards lying on it, onto the target pile.
struct MoveOption {
    int card = -1;
    PileId target;
    bool operator==(const MoveOption&) const = default;
};

enum class DropOutcome {
    Refused,  // the rules do not allow it; nothing changed
    Returned, // dropped on its own pile; nothing changed
    Accepted,
};

struct DropResult {
    DropOutcome outcome = DropOutcome::Refused;
    int turnedUp = -1;  // face-down card uncovered and turned face up
    int cardAbove = -1; // face-up card left behind, the moved card's new lastCardAbove
};

enum class DrawOutcome {
    Drew,     // cards went from the stock to the waste
    Recycled, // the waste went back into the stock
    Refused,  // empty stock and waste, or no Vegas pass left: no move, no undo step
};

struct DrawResult {
    DrawOutcome outcome = DrawOutcome::Refused;
    std::vector<int> cards; // in the order they were taken
};

struct Counters {
    int score = 0;
    int vegasScore = -52;
    int moves = 0;
    bool operator==(const Counters&) const = default;
};

class BoardModel {
public:
    static constexpr int PILE_COUNT = 13;

    // Everything a snapshot must bring back.
    struct SaveState {
        Counters counters;
        bool stockState = false;
        int stockLimit = 0;
        std::array<std::vector<int>, PILE_COUNT> piles;
        std::array<bool, 52> faceDown{};
        std::array<std::int8_t, 52> lastCardAbove{};
    };

    BoardModel();

    // A fresh game: tableau i gets i + 1 cards of the pool, column by column, its top face up;
    // pool positions 28..51 stay in the stock in pool order. Counters, pass limit and history
    // are reset.
    void Deal(const DealPool& pool, bool isDraw3);

    const std::vector<int>& Cards(PileId pile) const;
    int Top(PileId pile) const; // -1 when empty
    bool IsEmpty(PileId pile) const { return Cards(pile).empty(); }
    PileId PileOf(int card) const;
    int OrderOf(int card) const; // index in its pile, 0 at the bottom
    bool IsFaceDown(int card) const;
    int CardsOn(int card) const; // cards lying on it in its pile
    int LastCardAbove(int card) const;

    // A card the player may pick up: a face-up tableau card, the top waste card or a foundation top.
    bool CanPick(int card) const;
    // The pile rules alone (empty tableau takes a King, an empty foundation an Ace, ...).
    bool Accepts(PileId target, int card) const;
    // Moves the card and those on it, scoring as the table of the top bar says.
    DropResult Drop(int card, PileId target);

    // A tap on the stock: records an undo step, then draws one or three or recycles the waste.
    DrawResult GetCard(bool isDraw3, bool isVegas);

    void Save();
    void RemoveLastSave();
    bool Undo(); // false when there is nothing to undo
    void ClearSaveList() { history.clear(); }
    std::size_t SaveCount() const { return history.size(); }
    const SaveState* LastSave() const { return history.empty() ? nullptr : &history.back(); }

    // Setting up a position by hand (tests, benchmarks): empty every pile, then fill piles one
    // by one; the lowest faceDownCount cards of a pile lie face down.
    void ClearPiles();
    void SetPile(PileId pile, const std::vector<int>& cards, int faceDownCount = 0);

    bool IsComplete() const;
    int FoundationCardCount() const;
    bool HasFaceDownTableauCard() const;
    int StockAndWasteCount() const;
    static bool CheckDraw3OrVegasStockState(bool isDraw3, bool isVegas, int stockAndWasteCount);

    // Every legal move in hint order into out (cleared first); true when there is one.
    bool SearchForPossibilitiesOfMove(bool searchAllStockAndWaste, std::vector<MoveOption>& out) const;
    // Tap-to-move: foundation first, then tableau.
    std::optional<PileId> FindAutoFit(int card) const;
    std::optional<PileId> SearchInFoundation(int card) const;
    std::optional<PileId> SearchInTableau(int card) const;

    Counters counters;
    // Passes left through the stock; 3 in draw three, 1 in draw one at each deal.
    int stockLimit = 1;
    // The stock's artwork shows; true from the deal until the first draw ends.
    bool stockState = true;

private:
    static int Slot(PileId pile);
    static PileId PileAt(int slot);
    std::vector<int>& MutableCards(PileId pile) { return piles[static_cast<std::size_t>(Slot(pile))]; }
    void Reindex(int slot);
    void ReindexAll();
    DrawResult ReturnCardsFromWasteToStock(bool isVegas);
    void AddToFoundation(int card, std::vector<MoveOption>& out) const;
    void AddToTableau(int card, std::vector<MoveOption>& out) const;

    std::array<std::vector<int>, PILE_COUNT> piles;
    std::array<bool, 52> faceDown{};
    std::array<std::int8_t, 52> lastCardAbove{};
    std::array<std::int8_t, 52> slotOf{};
    std::array<std::int8_t, 52> orderOf{};
    std::vector<SaveState> history;
};
