#include "services/backend/RankBoard.h"

namespace backend {

void RankBoard::Set(std::uint32_t player, std::int32_t value, std::uint64_t seq) {
    if (player >= entries.size()) entries.resize(static_cast<std::size_t>(player) + 1 + entries.size() / 2);
    Entry& entry = entries[player];
    if (entry.seq != 0) order.erase(Key{entry.value, entry.seq});
    entry = Entry{value, seq};
    order.insert({Key{value, seq}, player});
}

void RankBoard::Remove(std::uint32_t player) {
    if (player >= entries.size() || entries[player].seq == 0) return;
    order.erase(Key{entries[player].value, entries[player].seq});
    entries[player] = Entry{};
}

const RankBoard::Entry* RankBoard::Find(std::uint32_t player) const {
    if (player >= entries.size() || entries[player].seq == 0) return nullptr;
    return &entries[player];
}

std::size_t RankBoard::RankOf(std::uint32_t player) const {
    const Entry* entry = Find(player);
    if (!entry) return NONE;
    return order.order_of_key(Key{entry->value, entry->seq});
}

void RankBoard::Visit(std::size_t start, std::size_t count,
                      const std::function<void(std::size_t, std::uint32_t, std::int32_t)>& visit) const {
    if (start >= order.size()) return;
    auto it = order.find_by_order(start);
    for (std::size_t i = 0; i < count && it != order.end(); ++i, ++it) visit(start + i, it->second, it->first.value);
}

void RankBoard::ForEach(const std::function<void(std::uint32_t, const Entry&)>& visit) const {
    for (std::size_t player = 0; player < entries.size(); ++player)
        if (entries[player].seq != 0) visit(static_cast<std::uint32_t>(player), entries[player]);
}

void RankBoard::Clear() {
    order.clear();
    entries.clear();
}

} // namespace backend
