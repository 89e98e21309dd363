/*
 * Works out from a sprite's name alone what picture to draw for it. The name is lowercased and its
 * last path part split into words, which are then tried against one kind after another: card
 * faces, card backs, reel symbols, coins, chips. The first match returns, so the order decides
 * names that fit several kinds: "heart_7" is a card face, while "heart" alone is a reel symbol. A
 * name that fits nothing gives a default SpriteArt.
 */
#include "engine/frontend/SpriteArt.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Words of a name: runs of letters or of digits ("spades_King" -> spades, king; "CA12" -> ca, 12).
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    int kind = 0; // 1 letters, 2 digits
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        const int k = std::isalpha(c) ? 1 : std::isdigit(c) ? 2 : 0;
        // A separator has kind 0, so it ends a word without starting one, and several in a row add
        // no empty words.
        if (k != kind && !cur.empty()) {
            out.push_back(Lower(cur));
            cur.clear();
        }
        kind = k;
        if (k) cur += ch;
    }
    if (!cur.empty()) out.push_back(Lower(cur));
    return out;
}

// Sets suit only when it returns true.
bool SuitWord(std::string_view w, SpriteArt::Suit& suit) {
    struct S {
        std::string_view a, b;
        SpriteArt::Suit suit;
    };
    static constexpr S SUITS[] = {{"clubs", "club", SpriteArt::Suit::Clubs},
                                  {"diamonds", "diamond", SpriteArt::Suit::Diamonds},
                                  {"hearts", "heart", SpriteArt::Suit::Hearts},
                                  {"spades", "spade", SpriteArt::Suit::Spades}};
    for (const auto& s : SUITS)
        if (w == s.a || w == s.b) {
            suit = s.suit;
            return true;
        }
    return false;
}

// Gives 1 (ace) to 13 (king), or 0 when the word is no rank, so callers can test the result as a
// flag.
int RankWord(std::string_view w) {
    static constexpr std::array<std::string_view, 13> NAMES{"ace", "two", "three", "four", "five", "six", "seven",
                                                            "eight", "nine", "ten", "jack", "queen", "king"};
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (w == NAMES[i]) return static_cast<int>(i) + 1;
    if (w == "a") return 1;
    if (w == "j") return 11;
    if (w == "q") return 12;
    if (w == "k") return 13;
    int n = 0;
    auto r = std::from_chars(w.data(), w.data() + w.size(), n);
    // The whole word must be a number within range: "10" gives 10, "14" gives 0.
    if (r.ec == std::errc() && r.ptr == w.data() + w.size() && n >= 1 && n <= 13) return n;
    return 0;
}

bool Has(const std::vector<std::string>& words, std::string_view w) {
    for (const auto& x : words)
        if (x == w) return true;
    return false;
}

} // namespace

std::string SpriteArt::RankLabel() const {
    switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return rank >= 2 && rank <= 10 ? std::to_string(rank) : "?";
    }
}

std::string_view SpriteArt::SuitGlyph() const {
    switch (suit) {
    case Suit::Clubs: return "\u2663";
    case Suit::Diamonds: return "\u2666";
    case Suit::Hearts: return "\u2665";
    case Suit::Spades: return "\u2660";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

SpriteArt ClassifySprite(std::string_view name) {
    SpriteArt art;
    if (name.empty()) return art;
    const std::string lowerName = Lower(name);
    const auto slash = name.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::vector<std::string> words = Words(last);
    // Looks at the whole path, so a folder such as "cards/" counts too, while the words come from
    // the last part only.
    const bool aboutCards = lowerName.find("card") != std::string::npos;

    // Suit codes of the blackjack deck: "CA1" .. "CD13".
    if (words.size() == 2 && words[0].size() == 2 && words[0][0] == 'c' && words[0][1] >= 'a' && words[0][1] <= 'd') {
        // The digit test limits this form to numbers; RankWord would also accept "king" or "k".
        if (const int rank = RankWord(words[1]); rank > 0 && std::isdigit(static_cast<unsigned char>(words[1][0]))) {
            art.kind = SpriteArt::Kind::CardFace;
            // 'a' to 'd' become 0 to 3, so this depends on the numeric values of Suit.
            art.suit = static_cast<SpriteArt::Suit>(words[0][1] - 'a');
            art.rank = rank;
            return art;
        }
    }
    SpriteArt::Suit suit{};
    bool haveSuit = false;
    int rank = 0;
    for (const auto& w : words) {
        // The first suit and the first rank win, in either order: "spades_King" gives Spades, then
        // 13. A word taken as the suit is not tried as a rank.
        if (!haveSuit && SuitWord(w, suit)) haveSuit = true;
        else if (!rank) rank = RankWord(w);
    }
    // Both are needed; "diamond" or "seven" alone goes on to the reel symbols below.
    if (haveSuit && rank) {
        art.kind = SpriteArt::Kind::CardFace;
        art.suit = suit;
        art.rank = rank;
        return art;
    }
    // Matches parts of words anywhere in the path, so "cards/cover1" is a card back.
    if (aboutCards && (lowerName.find("cover") != std::string::npos || lowerName.find("back") != std::string::npos)) {
        art.kind = SpriteArt::Kind::CardBack;
        return art;
    }
    static constexpr std::string_view SYMBOLS[] = {"cherry", "cherries", "lemon", "orange", "plum", "grape", "grapes",
                                                   "melon", "watermelon", "bell", "bar", "seven", "diamond", "wild",
                                                   "scatter", "star", "clover", "crown", "bonus", "jackpot", "heart"};
    std::vector<std::string> plain;
    for (const auto& w : words) {
        // Taking "blur" out lets "blur_cherry" and "cherry_blur" both start with the symbol's
        // word.
        if (w == "blur") art.blurred = true;
        else plain.push_back(w);
    }
    // plain is empty for a name such as "blur", and plain[0] must not be read then. Only the first
    // word is compared, and "7" stands for "seven".
    if (!plain.empty())
        for (std::string_view s : SYMBOLS)
            if (plain[0] == s || (plain[0] == "7" && s == "seven")) {
                art.kind = SpriteArt::Kind::ReelSymbol;
                art.symbol = std::string(s);
                return art;
            }
    // The flag is kept only for reel symbols; the results below leave without it.
    art.blurred = false;
    if (Has(words, "coin") || Has(words, "coins")) {
        art.kind = SpriteArt::Kind::Coin;
        return art;
    }
    if (Has(words, "chip") || Has(words, "chips")) {
        art.kind = SpriteArt::Kind::Chip;
        for (const auto& w : words) {
            int n = 0;
            auto r = std::from_chars(w.data(), w.data() + w.size(), n);
            // Takes only words that are numbers throughout and fit an int. A later one replaces an
            // earlier one: "chip_5_100" ends with 100, and without a number value keeps its
            // default.
            if (r.ec == std::errc() && r.ptr == w.data() + w.size()) art.value = n;
        }
        return art;
    }
    return art;
}

} // namespace engine
