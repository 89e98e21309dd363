#pragma once
// Fixed numbers of the klondike board: scores, pile counts, spacings (reference pixels) and
// animation times (seconds of game time).
#include <array>

struct Constants {
    static constexpr int TURN_OVER_CARD_POINTS = 5;
    static constexpr int WASTE2TABLEAU_POINTS = 5;
    static constexpr int WASTE2FOUNDATIONS_POINTS = 15;
    static constexpr int TABLEAU2FOUNDATIONS_POINTS = 10;
    static constexpr int FOUNDATION2TABLEAU_POINTS = -15;
    static constexpr int NUMBER_OF_FULL_COLOR_CARDS = 13;
    static constexpr int VEGAS_SCORE_PER_CARD = 5;
    static constexpr int NUMBER_OF_TABLEAUS = 7;
    static constexpr float AUTOCOMPLETE_TIME_SCALE = 1.5f;
    static constexpr int STOCK_START_INDEX = 28;
    static constexpr int CARDS_IN_DECK = 52;
    static constexpr int CARDS_IN_COLOR = 13;
    static constexpr int CARDS_COLORS = 4;
    // Of a card 180 tall, 68 (upright) or 50 (landscape) show above the next: rank and suit.
    static constexpr float TABLEAU_SPACING = -112.0f;
    static constexpr float LANDSCAPE_TABLEAU_SPACING = -130.0f;
    static constexpr float ANIM_TIME = 0.208f;
    static constexpr float STOCK_ANIM_TIME = 0.125f;
    static constexpr float MOVE_ANIM_TIME = 0.33f;
    static constexpr float HINT_ANIM_TIME = 0.5f;
    static constexpr float SOUND_LOCK_TIME = 0.075f;
    static constexpr float CARD_SIZE_ANIM_SPEED = 0.33f;
    static constexpr float TOP_BAR_SIZE = 80.0f;
    static constexpr float BASE_CARD_WIDTH = 127.7778f;
    static constexpr float BASE_CARD_HEIGHT = 180.0f;
    // The Vegas stake: one dollar per card.
    static constexpr int VEGAS_START_SCORE = -52;
    static constexpr int WIN_JETONS = 100;
    static constexpr std::array<int, 7> availableCardsIndexes{0, 2, 5, 9, 14, 20, 27};
};
