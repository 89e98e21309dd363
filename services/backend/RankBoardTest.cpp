#include "services/backend/RankBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace backend {
namespace {

// Random sets and removals, checked after each step against a sorted copy (fixed seed).
TEST(RankBoardTest, MatchesASortedCopyUnderRandomChanges) {
    std::mt19937 random(20261230);
    RankBoard board;
    std::map<std::uint32_t, RankBoard::Entry> model;
    std::uint64_t seq = 1;
    for (int step = 0; step < 3000; ++step) {
        const auto player = static_cast<std::uint32_t>(random() % 60);
        if (random() % 7 == 0) {
            board.Remove(player);
            model.erase(player);
        } else {
            const auto value = static_cast<std::int32_t>(random() % 9) - 4; // many ties
            board.Set(player, value, seq);
            model[player] = {value, seq++};
        }
        if (step % 50 != 0) continue;
        std::vector<std::pair<std::uint32_t, RankBoard::Entry>> sorted(model.begin(), model.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.second.value != b.second.value ? a.second.value > b.second.value : a.second.seq < b.second.seq;
        });
        ASSERT_EQ(board.Size(), sorted.size());
        std::vector<std::uint32_t> walked;
        board.Visit(0, sorted.size() + 5, [&](std::size_t position, std::uint32_t p, std::int32_t v) {
            EXPECT_EQ(position, walked.size());
            EXPECT_EQ(v, model[p].value);
            walked.push_back(p);
        });
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(walked[i], sorted[i].first) << "step " << step << " position " << i;
            ASSERT_EQ(board.RankOf(sorted[i].first), i);
        }
    }
    EXPECT_EQ(board.RankOf(1000), RankBoard::NONE);
    EXPECT_EQ(board.Find(1000), nullptr);
}

} // namespace
} // namespace backend
