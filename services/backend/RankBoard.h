#pragma once
// In-memory ranking of one statistic: highest value first, ties by who reached the value first
// (a smaller reach sequence number). The order is kept in sorted blocks of a few hundred rows
// with a Fenwick tree over the block sizes, so rank queries, positional walks and changes cost
// O(log n) plus a short memmove, and a start-up build from sorted rows is linear.
// Not thread-safe: the service guards it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace backend {

class RankBoard {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    struct Entry {
        std::int32_t value = 0;
        std::uint64_t seq = 0; // 0: no value
    };
    struct Row {
        std::uint32_t player;
        Entry entry;
    };

    // Sets or replaces the player's value; seq must be unique across the board and non-zero.
    void Set(std::uint32_t player, std::int32_t value, std::uint64_t seq);
    void Remove(std::uint32_t player);
    // Null when the player has no value.
    const Entry* Find(std::uint32_t player) const;
    std::size_t Size() const { return count; }
    // 0-based position, NONE without a value.
    std::size_t RankOf(std::uint32_t player) const;
    // Calls visit(position, player, value) for up to count rows from position start.
    void Visit(std::size_t start, std::size_t rows,
               const std::function<void(std::size_t, std::uint32_t, std::int32_t)>& visit) const;
    // Every player with a value, in no particular order.
    void ForEach(const std::function<void(std::uint32_t, const Entry&)>& visit) const;
    void Clear();
    // Replaces the whole board in one go (start-up).
    void Build(std::vector<Row> rows);

private:
    struct Item {
        std::int32_t value;
        std::uint32_t player;
        std::uint64_t seq;
    };
    static bool Before(const Item& a, const Item& b) {
        if (a.value != b.value) return a.value > b.value;
        return a.seq < b.seq;
    }
    static constexpr std::size_t BLOCK = 512; // rows per block after a build or split

    // Block that holds (or would hold) the item.
    std::size_t BlockFor(const Item& item) const;
    void Insert(const Item& item);
    void Erase(const Item& item);
    void RebuildIndex();
    void AddToIndex(std::size_t block, long delta);
    std::size_t RowsBefore(std::size_t block) const;
    // Block holding position `position` and the position's offset inside it.
    std::size_t BlockAt(std::size_t position, std::size_t& offset) const;

    std::vector<std::vector<Item>> blocks;
    std::vector<Item> lasts;          // last item of each block, for a cache-friendly search
    std::vector<std::size_t> fenwick; // 1-based over block sizes
    std::vector<Entry> entries;       // by player index
    std::size_t count = 0;
};

} // namespace backend
