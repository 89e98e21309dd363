/*
 * Checks the board against a plain model: a map from player to value and sequence number that is
 * changed in step with it. At intervals the map is copied and sorted by the ranking rule, and the
 * board's size, full walk and rank of every player must match the copy. Both sides must get the
 * same sequence number for a change, or ties would be ordered differently.
 */
#include "services/backend/RankBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace backend {
namespace {

// Random sets and removals, checked against a sorted copy (fixed seed). The large case makes
// blocks split and empty out; the built case starts from a bulk load.
TEST(RankBoardTest, MatchesASortedCopyUnderRandomChanges) {
    struct Case {
        std::uint32_t players;
        int steps;
        int checkEvery;
        bool buildFirst;
        int valueRange;
    };
    for (const Case c :
         {Case{60, 3000, 50, false, 9}, Case{6000, 60000, 5000, false, 50}, Case{6000, 30000, 5000, true, 7}}) {
        std::mt19937 random(20261230);
        RankBoard board;
        std::map<std::uint32_t, RankBoard::Entry> model;
        std::uint64_t seq = 1;
        // Rows are added by player number with values from 0 to 999, so Build does not get them in
        // rank order.
        if (c.buildFirst) {
            std::vector<RankBoard::Row> rows;
            for (std::uint32_t p = 0; p < c.players; ++p) {
                const auto value = static_cast<std::int32_t>(random() % 1000);
                rows.push_back({p, {value, seq}});
                model[p] = {value, seq++};
            }
            board.Build(rows);
        }
        for (int step = 0; step < c.steps; ++step) {
            const auto player = static_cast<std::uint32_t>(random() % c.players);
            // About one step in seven removes, sometimes a player who has no value; that must
            // change nothing on either side.
            if (random() % 7 == 0) {
                board.Remove(player);
                model.erase(player);
            } else {
                // With a range of 9 the values run from -4 to 4, so 60 players share nine values
                // and the sequence number often decides.
                const auto value =
                    static_cast<std::int32_t>(random() % static_cast<unsigned>(c.valueRange)) - 4; // ties
                board.Set(player, value, seq);
                model[player] = {value, seq++};
            }
            if (step % c.checkEvery != 0 && step != c.steps - 1) continue;
            std::vector<std::pair<std::uint32_t, RankBoard::Entry>> sorted(model.begin(), model.end());
            std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
                return a.second.value != b.second.value ? a.second.value > b.second.value : a.second.seq < b.second.seq;
            });
            ASSERT_EQ(board.Size(), sorted.size());
            std::vector<std::uint32_t> walked;
            // Asks for five rows more than exist: the walk has to stop at the end by itself.
            board.Visit(0, sorted.size() + 5, [&](std::size_t position, std::uint32_t p, std::int32_t v) {
                EXPECT_EQ(position, walked.size());
                EXPECT_EQ(v, model[p].value);
                walked.push_back(p);
            });
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                ASSERT_EQ(walked[i], sorted[i].first) << "step " << step << " position " << i;
                ASSERT_EQ(board.RankOf(sorted[i].first), i);
            }
            // A window from the middle.
            if (sorted.size() > 20) {
                // With at least 21 rows, ten rows from the middle always exist: for 21 the window
                // covers positions 10 to 19.
                std::vector<std::uint32_t> window;
                board.Visit(sorted.size() / 2, 10,
                            [&](std::size_t, std::uint32_t p, std::int32_t) { window.push_back(p); });
                ASSERT_EQ(window.size(), 10u);
                EXPECT_EQ(window[0], sorted[sorted.size() / 2].first);
            }
        }
    }
    RankBoard board;
    EXPECT_EQ(board.RankOf(1000), RankBoard::NONE);
    EXPECT_EQ(board.Find(1000), nullptr);
}

} // namespace
} // namespace backend
