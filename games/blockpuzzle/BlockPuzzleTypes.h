#pragma once
// Shared small types of the block puzzle: the modes, the reasons a game can end, and the static
// events that labels and buttons follow.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class GameModeBlock { CLASSIC = 1, TIMED = 2, BLAST = 3, ADVANCE = 4, CHALLENGE = 5 };

enum class GameOverReason { OUT_OF_MOVES = 0, BOMB_COUNTER_ZERO = 1, TIME_OVER = 2 };

// "CLASSIC" .. "CHALLENGE": the suffix of the mode's stored keys.
std::string_view ModeName(GameModeBlock mode);
// A member name (case-sensitive) or its number; nullopt for anything else.
std::optional<GameModeBlock> ParseModeName(std::string_view text);

inline bool HasTimer(GameModeBlock mode) { return mode == GameModeBlock::TIMED || mode == GameModeBlock::CHALLENGE; }
inline bool HasBombs(GameModeBlock mode) { return mode == GameModeBlock::BLAST || mode == GameModeBlock::CHALLENGE; }

// A static event: subscribers are removed by the id Subscribe returned (components do it when
// disabled), so nothing outlives its owner. Raising walks a copy, so a handler may unsubscribe.
template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Subscribe(Handler handler) {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    void Raise(Args... args) {
        auto copy = handlers;
        for (auto& [id, handler] : copy)
            if (Contains(id)) handler(args...);
    }
    std::size_t Count() const { return handlers.size(); }

private:
    bool Contains(int id) const {
        for (const auto& h : handlers)
            if (h.first == id) return true;
        return false;
    }
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

// "{0:#,#.}": digit groups with commas, no decimals; zero shows as "" in that format, and the
// game's labels show "0" instead of an empty label.
std::string FormatGrouped(long long value);
// The number a grouped label shows (commas removed); 0 when it is not a number.
long long ParseGrouped(std::string_view text);
