#pragma once
// The table's rules as plain functions: card identity, hand values, the result order, the
// banker's drawing chances, payouts and which chip buttons are offered. No engine objects.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace blackjack {

enum class RESULT { NONE = 0, BANKER_WIN = 1, PLAYER_WIN = 2 };
const char* ResultName(RESULT result);

inline constexpr int CARD_COUNT = 52;

// id 1..52: suit (id - 1) / 13, rank (id - 1) % 13 + 1 (1 ace, 11..13 figures).
int SuitOf(int id);
int RankOf(int id);
// 11 for an ace, the rank for 2..9, 10 for 10 and the figures.
int PointOfRank(int rank);
// "cards/CA1" .. "cards/CD13".
std::string FaceSpriteName(int id);

// Sum of the points with aces lowered from 11 to 1, in arrival order, while the sum is above 21.
// ranks in arrival order; each ace is lowered at most once.
int HandValue(const std::vector<int>& ranks);

struct Decision {
    RESULT result = RESULT::NONE;
    int point = 0; // the winning side's score; 0 for a push
};
// The first rule that applies, in the table's order; nothing when the round is not decided
// (only possible when final is false).
std::optional<Decision> Decide(int banker, int player, bool final);

// Chance that the banker draws at score b.
float DrawChance(int banker);
// Whether the banker turn stops before drawing.
bool BankerStops(int banker, int player);

// Winnings on a won bet: the bet, or half again on a 21 (whole jetons, cut).
std::int64_t Winnings(std::int64_t chips, int point);
// A money figure brought back into the range the store keeps.
int ClampMoney(std::int64_t value);

// Which of the buttons (value 10^i at index i) are offered for money: walking from the highest
// value down, the affordable ones, at most four.
std::vector<bool> OfferedChips(int buttonCount, std::int64_t money);
// 10^index, saturating at the int range.
int ChipValue(int index);

} // namespace blackjack
