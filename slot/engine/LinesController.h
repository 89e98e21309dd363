#pragma once
// The pay lines of a machine and which are selected. Selection is always the first n lines
// by number: the controls keep the count (and clamp it), this class follows it. The line
// drawings hang on the hooks; the evaluation reads SelectedCount().
#include <functional>
#include <vector>

#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/WinEvaluator.h"

namespace Vexo {

struct SlotLine {
    int number = 0; // 1-based
    LineRows rows;
    bool IsSelected = false;
    // Index of the full pay-table entry this line won with in the last evaluation, or -1.
    int winEntry = -1;
    bool IsWinningLine() const { return winEntry >= 0; }
};

class LinesController {
public:
    bool createAllPossibleLines = false;
    bool selectAllLines = true;
    bool burnLinesAtStart = true;
    float burnDelay = 0; // seconds

    // Sets the controls' selected-lines count; without it the count is applied here directly,
    // kept in 1..LinesCount().
    std::function<void(int count, bool burn)> setSelectedLinesCount;
    // Line drawings: selected (with burn and its delay in seconds), deselected, and the
    // line buttons' interactable state.
    std::function<void(int lineIndex, bool burn, float delaySeconds)> onSelect;
    std::function<void(int lineIndex)> onDeselect;
    std::function<void(bool active)> onControlActivity;

    // Builds the lines (the machine's, or every row combination) and makes the start selection.
    void Start(const SlotMachineConfig& machine);
    // The controls' selected count changed to n.
    void OnSelectedLinesChanged(int n, bool burn);

    void SelectAllLines(bool burn);
    void SelectFirstLine(bool burn);
    void LineButton_Click(int lineIndex);
    void SetControlActivity(bool active);
    // Records the evaluation's winners on the lines (-1 everywhere clears them).
    void SetWins(const WindowResult& result);
    void ClearWins();

    int LinesCount() const { return static_cast<int>(lines.size()); }
    int SelectedCount() const;
    const std::vector<SlotLine>& Lines() const { return lines; }
    std::vector<LineRows> Rows() const;

private:
    void RequestCount(int count, bool burn);

    std::vector<SlotLine> lines;
    bool builtAutomatically = false;
};

} // namespace Vexo
