/*
 * Checks that empty callbacks are skipped and that names are matched to ScoreType values by their
 * position in a list.
 */
#include "games/solitaire/ActionsManager.h"

#include "games/solitaire/Enums.h"

#include <gtest/gtest.h>

#include <array>

namespace {
TEST(ActionsManager, RunsOnlySetActions)
{
    int calls = 0;
    ActionsManager::RunAction(std::function<void()>{});
    ActionsManager::RunAction(std::function<void()>([&] { ++calls; }));
    ActionsManager::RunAction<int>(std::function<void(int)>([&](int v) { calls += v; }), 10);
    ActionsManager::RunAction<int, int>(std::function<void(int, int)>{}, 1, 2);
    // The plain action adds 1 and the one with an argument adds 10; the two empty ones add
    // nothing, so 1 + 10 = 11.
    EXPECT_EQ(calls, 11);
}

TEST(ActionsManager, ToEnumByName)
{
    // The order must follow the values of ScoreType, because the index found is cast to the
    // enumeration.
    constexpr std::array<std::string_view, 3> NAMES{"none", "normal", "vegas"};
    struct Case {
        std::string_view text;
        bool ignoreCase;
        std::optional<ScoreType> expected;
    };
    const Case cases[] = {
        {"", false, ScoreType::normal},      {"vegas", false, ScoreType::vegas},
        {"Vegas", true, ScoreType::vegas},   {"Vegas", false, std::nullopt},
        {"poker", true, std::nullopt},       {"none", false, ScoreType::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionsManager::ToEnum(c.text, ScoreType::normal, c.ignoreCase, NAMES), c.expected) << c.text;
}
} // namespace
