#include "services/backend/RankBoard.h"

#include <algorithm>

namespace backend {

std::size_t RankBoard::BlockFor(const Item& item) const {
    // First block whose last item is not before the item; past the end: the last block.
    auto it = std::lower_bound(lasts.begin(), lasts.end(), item, Before);
    const auto index = static_cast<std::size_t>(it - lasts.begin());
    return std::min(index, blocks.size() - 1);
}

void RankBoard::RebuildIndex() {
    fenwick.assign(blocks.size() + 1, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        fenwick[i + 1] += blocks[i].size();
        const std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent <= blocks.size()) fenwick[parent] += fenwick[i + 1];
    }
    lasts.resize(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) lasts[i] = blocks[i].back();
}

void RankBoard::AddToIndex(std::size_t block, long delta) {
    for (std::size_t i = block + 1; i < fenwick.size(); i += i & (~i + 1))
        fenwick[i] = static_cast<std::size_t>(static_cast<long>(fenwick[i]) + delta);
}

std::size_t RankBoard::RowsBefore(std::size_t block) const {
    std::size_t sum = 0;
    for (std::size_t i = block; i > 0; i -= i & (~i + 1)) sum += fenwick[i];
    return sum;
}

std::size_t RankBoard::BlockAt(std::size_t position, std::size_t& offset) const {
    std::size_t index = 0;
    std::size_t step = 1;
    while (step * 2 < fenwick.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (index + step < fenwick.size() && fenwick[index + step] <= position) {
            index += step;
            position -= fenwick[index];
        }
    }
    offset = position;
    return index; // 0-based block
}

void RankBoard::Insert(const Item& item) {
    if (blocks.empty()) {
        blocks.push_back({item});
        RebuildIndex();
        ++count;
        return;
    }
    const std::size_t b = BlockFor(item);
    auto& block = blocks[b];
    block.insert(std::lower_bound(block.begin(), block.end(), item, Before), item);
    lasts[b] = block.back();
    ++count;
    if (block.size() < 2 * BLOCK) {
        AddToIndex(b, 1);
        return;
    }
    std::vector<Item> upper(block.begin() + static_cast<std::ptrdiff_t>(BLOCK), block.end());
    block.resize(BLOCK);
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    RebuildIndex();
}

void RankBoard::Erase(const Item& item) {
    const std::size_t b = BlockFor(item);
    auto& block = blocks[b];
    auto it = std::lower_bound(block.begin(), block.end(), item, Before);
    if (it == block.end() || it->seq != item.seq) return;
    block.erase(it);
    --count;
    if (block.empty()) {
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(b));
        RebuildIndex();
        return;
    }
    lasts[b] = block.back();
    AddToIndex(b, -1);
}

void RankBoard::Set(std::uint32_t player, std::int32_t value, std::uint64_t seq) {
    if (player >= entries.size()) entries.resize(static_cast<std::size_t>(player) + 1 + entries.size() / 2);
    Entry& entry = entries[player];
    if (entry.seq != 0) Erase(Item{entry.value, player, entry.seq});
    entry = Entry{value, seq};
    Insert(Item{value, player, seq});
}

void RankBoard::Remove(std::uint32_t player) {
    if (player >= entries.size() || entries[player].seq == 0) return;
    Erase(Item{entries[player].value, player, entries[player].seq});
    entries[player] = Entry{};
}

const RankBoard::Entry* RankBoard::Find(std::uint32_t player) const {
    if (player >= entries.size() || entries[player].seq == 0) return nullptr;
    return &entries[player];
}

std::size_t RankBoard::RankOf(std::uint32_t player) const {
    const Entry* entry = Find(player);
    if (!entry) return NONE;
    const Item item{entry->value, player, entry->seq};
    const std::size_t b = BlockFor(item);
    const auto& block = blocks[b];
    const auto it = std::lower_bound(block.begin(), block.end(), item, Before);
    return RowsBefore(b) + static_cast<std::size_t>(it - block.begin());
}

void RankBoard::Visit(std::size_t start, std::size_t rows,
                      const std::function<void(std::size_t, std::uint32_t, std::int32_t)>& visit) const {
    if (start >= count) return;
    std::size_t offset = 0;
    std::size_t b = BlockAt(start, offset);
    std::size_t position = start;
    for (std::size_t done = 0; done < rows && b < blocks.size(); ++b, offset = 0) {
        const auto& block = blocks[b];
        for (; offset < block.size() && done < rows; ++offset, ++done, ++position)
            visit(position, block[offset].player, block[offset].value);
    }
}

void RankBoard::ForEach(const std::function<void(std::uint32_t, const Entry&)>& visit) const {
    for (std::size_t player = 0; player < entries.size(); ++player)
        if (entries[player].seq != 0) visit(static_cast<std::uint32_t>(player), entries[player]);
}

void RankBoard::Clear() {
    blocks.clear();
    lasts.clear();
    fenwick.assign(1, 0);
    entries.clear();
    count = 0;
}

void RankBoard::Build(std::vector<Row> rows) {
    Clear();
    std::vector<Item> items;
    items.reserve(rows.size());
    std::uint32_t highest = 0;
    for (const Row& r : rows) {
        items.push_back(Item{r.entry.value, r.player, r.entry.seq});
        highest = std::max(highest, r.player);
    }
    rows.clear();
    rows.shrink_to_fit();
    std::sort(items.begin(), items.end(), Before);
    entries.assign(items.empty() ? 0 : static_cast<std::size_t>(highest) + 1, Entry{});
    for (const Item& item : items) entries[item.player] = Entry{item.value, item.seq};
    for (std::size_t i = 0; i < items.size(); i += BLOCK) {
        const std::size_t end = std::min(items.size(), i + BLOCK);
        blocks.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    count = items.size();
    RebuildIndex();
}

} // namespace backend
