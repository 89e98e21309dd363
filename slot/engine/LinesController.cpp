/*
 * Holds the slot's lines and keeps the selected ones as an unbroken run from the first. Start
 * builds the lines and asks for an initial selection; requests go through RequestCount to an
 * outside handler if one is set, else straight to OnSelectedLinesChanged, which alone changes the
 * flags.
 */
#include "slot/engine/LinesController.h"

#include <algorithm>

namespace Vexo {

void LinesController::Start(const SlotMachineConfig& machine)
{
    SlotMachineConfig copy = machine;
    copy.createAllPossibleLines = createAllPossibleLines || machine.createAllPossibleLines;
    builtAutomatically = copy.createAllPossibleLines;
    lines.clear();
    int number = 1;
    for (auto& rows : copy.BuildLines()) {
        lines.push_back(SlotLine{number++, std::move(rows), false, -1});
    }
    if (selectAllLines) {
        SelectAllLines(burnLinesAtStart);
    } else {
        SelectFirstLine(burnLinesAtStart);
    }
}

void LinesController::RequestCount(int count, bool burn)
{
    if (setSelectedLinesCount) {
        // With a handler set, nothing changes here until OnSelectedLinesChanged is called.
        setSelectedLinesCount(count, burn);
    } else {
        // At least one line stays selected, unless there are none and both bounds are 0.
        OnSelectedLinesChanged(std::clamp(count, std::min(1, LinesCount()), LinesCount()), burn);
    }
}

void LinesController::OnSelectedLinesChanged(int n, bool burn)
{
    const int selected = std::clamp(n, 0, LinesCount());
    for (int i = 0; i < LinesCount(); ++i) {
        auto& line = lines[static_cast<std::size_t>(i)];
        if (i < selected) {
            // Callbacks fire for lines whose state changes: going from 2 to 4 selects indexes 2
            // and 3.
            if (!line.IsSelected) {
                line.IsSelected = true;
                if (onSelect) {
                    onSelect(i, burn, burnDelay);
                }
            }
        } else if (line.IsSelected) {
            line.IsSelected = false;
            if (onDeselect) {
                onDeselect(i);
            }
        }
    }
}

void LinesController::SelectAllLines(bool burn)
{
    // Automatically built lines keep a selection they already have.
    if (builtAutomatically && SelectedCount() > 0) {
        return;
    }
    RequestCount(LinesCount(), burn);
}

void LinesController::SelectFirstLine(bool burn) { RequestCount(1, burn); }

void LinesController::LineButton_Click(int lineIndex)
{
    if (lineIndex < 0 || lineIndex >= LinesCount()) {
        return;
    }
    const auto& line = lines[static_cast<std::size_t>(lineIndex)];
    RequestCount(line.IsSelected ? line.number - 1 : line.number, true);
}

void LinesController::SetControlActivity(bool active)
{
    if (onControlActivity) {
        onControlActivity(active);
    }
}

void LinesController::SetWins(const WindowResult& result)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines beyond the result's entries get -1, the value ClearWins sets.
        lines[i].winEntry = i < result.lineEntry.size() ? result.lineEntry[i] : -1;
    }
}

void LinesController::ClearWins()
{
    for (auto& l : lines) {
        l.winEntry = -1;
    }
}

int LinesController::SelectedCount() const
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const SlotLine& l) { return l.IsSelected; }));
}

std::vector<LineRows> LinesController::Rows() const
{
    std::vector<LineRows> out;
    for (const auto& l : lines) {
        out.push_back(l.rows);
    }
    return out;
}

} // namespace Vexo
