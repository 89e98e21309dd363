/*
 * Works out card identity, hand scores, results and money from plain numbers, keeping no state
 * between calls. A card id gives a rank, the rank gives points, and HandValue adds them up; the
 * result, drawing and payout functions take such totals. Bets are multiplied in 64 bits, and
 * ClampMoney brings a figure back to int.
 */
#include "games/blackjack/BlackjackRules.h"

#include <algorithm>
#include <limits>

namespace blackjack {

const char* ResultName(RESULT result) {
    switch (result) {
    case RESULT::NONE: return "NONE";
    case RESULT::BANKER_WIN: return "BANKER_WIN";
    case RESULT::PLAYER_WIN: return "PLAYER_WIN";
    }
    return "NONE";
}

// Taking 1 off first keeps the last card of a suit in its suit: 13 gives 12 / 13 = 0, 14 gives 1.
int SuitOf(int id) { return (id - 1) / 13; }
int RankOf(int id) { return (id - 1) % 13 + 1; }

int PointOfRank(int rank) {
    if (rank == 1) return 11;
    return rank < 10 ? rank : 10;
}

std::string FaceSpriteName(int id) {
    static constexpr const char* SUITS[] = {"CA", "CB", "CC", "CD"};
    // The clamp keeps the array index valid for ids outside 1..52; the rank still follows the id,
    // so 53 gives "cards/CD1".
    return std::string("cards/") + SUITS[std::clamp(SuitOf(id), 0, 3)] + std::to_string(RankOf(id));
}

int HandValue(const std::vector<int>& ranks) {
    int sum = 0;
    int aces = 0;
    for (int rank : ranks) {
        sum += PointOfRank(rank);
        aces += rank == 1 ? 1 : 0;
    }
    // Ranks 1, 1, 9 start at 31; lowering one ace gives 21 and the other stays at 11.
    while (sum > 21 && aces > 0) {
        sum -= 10;
        --aces;
    }
    return sum;
}

std::optional<Decision> Decide(int b, int p, bool final) {
    if (b == 21 && p == 21) return Decision{RESULT::NONE, 0};
    if (b == 21) return Decision{RESULT::BANKER_WIN, b};
    if (p == 21) return Decision{RESULT::PLAYER_WIN, p};
    // Must come before the next test, which would give 22 against 23 to the player.
    if (b > 21 && p > 21) return Decision{RESULT::BANKER_WIN, b};
    if (b > 21) return Decision{RESULT::PLAYER_WIN, p};
    if (p > 21) return Decision{RESULT::BANKER_WIN, b};
    if (!final) return std::nullopt;
    if (b == p) return Decision{RESULT::NONE, 0};
    if (p < b) return Decision{RESULT::BANKER_WIN, b};
    return Decision{RESULT::PLAYER_WIN, p};
}

float DrawChance(int b) {
    if (b <= 16) return 1.0f;
    if (b == 17) return 0.7f;
    if (b <= 19) return 0.05f;
    return 0.0f;
}

bool BankerStops(int b, int p) { return p > 21 || b > p || b > 20; }

// Multiplied before dividing, so only the last half is cut: 15 * 3 / 2 = 22.
std::int64_t Winnings(std::int64_t chips, int point) { return point == 21 ? chips * 3 / 2 : chips; }

int ClampMoney(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int ChipValue(int index) {
    std::int64_t v = 1;
    // Stops at the first power above the int range, 10^10, so v cannot overflow however large
    // index is.
    for (int i = 0; i < index && v <= std::numeric_limits<int>::max(); ++i) v *= 10;
    return ClampMoney(v);
}

std::vector<bool> OfferedChips(int buttonCount, std::int64_t money) {
    std::vector<bool> shown(static_cast<std::size_t>(std::max(buttonCount, 0)), false);
    int count = 0;
    for (int i = buttonCount - 1; i >= 0; --i) {
        // Skipped before counting, so buttons that cost too much do not use up the four places.
        if (ChipValue(i) > money) continue;
        ++count;
        shown[static_cast<std::size_t>(i)] = count < 5;
    }
    return shown;
}

} // namespace blackjack
