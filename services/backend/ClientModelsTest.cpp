/*
 * Checks the JSON forms and the time texts of ClientModels.h: values survive a trip through JSON,
 * bodies with wrong types or numbers raise FieldError, and time texts are parsed strictly. Each
 * test builds its own values and needs neither a service nor a store.
 */
#include "services/backend/ClientModels.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(ClientModelsTest, RequestsRoundTripThroughJson) {
    UpdatePlayerStatisticsRequest stats;
    // The rows cover a negative value, the largest int32, and a Version both absent and present.
    stats.Statistics = {{"Jackpot", -50, std::nullopt}, {"Level", 2147483647, 3u}};
    nlohmann::json j = stats;
    const auto back = j.get<UpdatePlayerStatisticsRequest>();
    ASSERT_EQ(back.Statistics.size(), 2u);
    EXPECT_EQ(back.Statistics[0].Value, -50);
    EXPECT_EQ(back.Statistics[1].Value, 2147483647);
    EXPECT_EQ(back.Statistics[1].Version, 3u);

    GetLeaderboardResult board;
    board.Leaderboard.push_back({0, "ABC", "alice", 7});
    const auto rows = nlohmann::json(board).get<GetLeaderboardResult>().Leaderboard;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].DisplayName, "alice");
    EXPECT_EQ(rows[0].StatValue, 7);

    GetUserDataResult data;
    data.Data["IsOnline"] = {"true", TimePoint(std::chrono::milliseconds(1234))};
    const auto dataBack = nlohmann::json(data).get<GetUserDataResult>();
    EXPECT_EQ(dataBack.Data.at("IsOnline").Value, "true");
    EXPECT_EQ(dataBack.Data.at("IsOnline").LastUpdated, TimePoint(std::chrono::milliseconds(1234)));
}

TEST(ClientModelsTest, WrongTypesAndOutOfRangeNumbersAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* body;
        // Text that must occur in the error's message, so the reader learns which field was wrong.
        const char* mentions;
    };
    // 2147483648 and -2147483649 lie one step outside int32 on either side, and the last body is
    // an array where an object is needed.
    const Case cases[] = {
        {R"({"Statistics":[{"StatisticName":"Jackpot","Value":2147483648}]})", "Value"},
        {R"({"Statistics":[{"StatisticName":"Jackpot","Value":-2147483649}]})", "Value"},
        {R"({"Statistics":[{"StatisticName":"Jackpot","Value":1.5}]})", "Value"},
        {R"({"Statistics":[{"StatisticName":7,"Value":1}]})", "StatisticName"},
        {R"({"Statistics":{"StatisticName":"Jackpot"}})", "Statistics"},
        {R"([1,2])", "object"},
    };
    for (const Case& c : cases) {
        try {
            (void)nlohmann::json::parse(c.body).get<UpdatePlayerStatisticsRequest>();
            // Reached when get did not throw.
            ADD_FAILURE() << "accepted " << c.body;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(ClientModelsTest, IsoTimesParseStrictly) {
    TimePoint t;
    ASSERT_TRUE(ParseIsoTime("2026-12-30T23:59:59Z", t));
    EXPECT_EQ(FormatIsoTime(t), "2026-12-30T23:59:59.000Z");
    // A single fraction digit means tenths, so .5 is 500 ms; the Z may be missing.
    ASSERT_TRUE(ParseIsoTime("2026-12-30T23:59:59.5", t));
    EXPECT_EQ(FormatIsoTime(t), "2026-12-30T23:59:59.500Z");
    // In turn: a day February lacks, a space for the T, hour 24, no text, and a character after
    // the Z.
    for (const char* bad : {"2026-02-30T00:00:00Z", "2026-12-30 23:59:59", "2026-12-30T24:00:00Z", "", "2026-12-30T23:59:59Zx"})
        EXPECT_FALSE(ParseIsoTime(bad, t)) << bad;
}

} // namespace
} // namespace backend
