#pragma once
// In-memory ranking of one statistic: highest value first, ties by who reached the value first
// (a smaller reach sequence number). Rank queries and positional walks are O(log n), so an
// around-player window costs microseconds even with millions of players. Not thread-safe: the
// service guards it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

namespace backend {

class RankBoard {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    struct Entry {
        std::int32_t value = 0;
        std::uint64_t seq = 0; // 0: no value
    };

    // Sets or replaces the player's value; seq must be unique across the board.
    void Set(std::uint32_t player, std::int32_t value, std::uint64_t seq);
    void Remove(std::uint32_t player);
    // Null when the player has no value.
    const Entry* Find(std::uint32_t player) const;
    std::size_t Size() const { return order.size(); }
    // 0-based position, NONE without a value.
    std::size_t RankOf(std::uint32_t player) const;
    // Calls visit(position, player, value) for up to count rows from position start.
    void Visit(std::size_t start, std::size_t count,
               const std::function<void(std::size_t, std::uint32_t, std::int32_t)>& visit) const;
    // Every player with a value, in no particular order.
    void ForEach(const std::function<void(std::uint32_t, const Entry&)>& visit) const;
    void Clear();

private:
    struct Key {
        std::int32_t value;
        std::uint64_t seq;
    };
    struct Before {
        bool operator()(const Key& a, const Key& b) const {
            if (a.value != b.value) return a.value > b.value;
            return a.seq < b.seq;
        }
    };
    using Tree = __gnu_pbds::tree<Key, std::uint32_t, Before, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

    Tree order;
    std::vector<Entry> entries; // by player index
};

} // namespace backend
