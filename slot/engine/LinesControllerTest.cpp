#include "slot/engine/LinesController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vexo {
namespace {

SlotMachineConfig ThreeReels(int lineCount)
{
    SlotMachineConfig m;
    m.slotIcons.resize(2);
    m.reels.resize(3);
    for (auto& r : m.reels) {
        r.symbOrder = {0, 1};
    }
    for (int i = 0; i < lineCount; ++i) {
        m.lines.push_back({i % 3, i % 3, i % 3});
    }
    return m;
}

TEST(LinesControllerTest, SelectionFollowsTheCountFromTheFirstLine)
{
    LinesController lines;
    std::vector<std::string> log;
    lines.onSelect = [&](int i, bool burn, float delay) {
        log.push_back("select " + std::to_string(i) + (burn ? " burn " : " ") + std::to_string(delay).substr(0, 3));
    };
    lines.onDeselect = [&](int i) { log.push_back("deselect " + std::to_string(i)); };
    lines.burnDelay = 0.5f;
    lines.selectAllLines = false;
    lines.Start(ThreeReels(4));
    EXPECT_EQ(lines.LinesCount(), 4);
    EXPECT_EQ(lines.SelectedCount(), 1);
    lines.LineButton_Click(2); // not selected: count = its number
    EXPECT_EQ(lines.SelectedCount(), 3);
    lines.LineButton_Click(2); // selected: count = its number - 1
    lines.LineButton_Click(0); // selected line 1: the count stays at least 1
    EXPECT_EQ(lines.SelectedCount(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"select 0 burn 0.5", "select 1 burn 0.5", "select 2 burn 0.5",
                                             "deselect 2", "deselect 1"}));

    // Through the controls: the controller only follows what they report.
    std::vector<int> requested;
    lines.setSelectedLinesCount = [&](int n, bool) { requested.push_back(n); };
    lines.SelectAllLines(true);
    EXPECT_EQ(requested, (std::vector<int>{4}));
    lines.OnSelectedLinesChanged(30, false);
    EXPECT_EQ(lines.SelectedCount(), 4);
}

TEST(LinesControllerTest, AutomaticLinesKeepAnExistingSelection)
{
    LinesController lines;
    lines.createAllPossibleLines = true;
    SlotMachineConfig m = ThreeReels(0);
    lines.Start(m);
    EXPECT_EQ(lines.LinesCount(), 27);
    EXPECT_EQ(lines.SelectedCount(), 27);
    EXPECT_EQ(lines.Lines()[26].number, 27);
    lines.OnSelectedLinesChanged(5, false);
    lines.SelectAllLines(false); // lines built automatically and some selected: nothing
    EXPECT_EQ(lines.SelectedCount(), 5);

    LinesController none;
    none.Start(ThreeReels(0));
    EXPECT_EQ(none.LinesCount(), 0);
    EXPECT_EQ(none.SelectedCount(), 0);
}

} // namespace
} // namespace Vexo
