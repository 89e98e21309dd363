#pragma once
// The evaluation side of the machine's win controller: reads the window through the reels'
// probes, evaluates it with the machine's WinEvaluator and keeps the wins as WinData with the
// tiles that form them, for the payout and the win show.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "slot/engine/LinesController.h"
#include "slot/engine/SlotGroupBehavior.h"
#include "slot/engine/WinEvaluator.h"

namespace Vexo {

struct WinData {
    std::vector<engine::Ref<SlotSymbol>> symbols;
    int freeSpins = 0;
    int pay = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
    // The designer's pay-table entry (line wins) or scatter entry that names the event.
    int eventIndex = -1;

    // "Cherry, Cherry, Cherry; pay: 10; free spins: 0; pay mult: 1; free spins mult: 1".
    std::string ToString() const;
};

class WinController {
public:
    WinController(const SlotMachineConfig& machine, std::vector<engine::Ref<SlotGroupBehavior>> reels,
                  LinesController& lines);

    // Evaluates the selected lines and the scatters on the window the probes show now.
    void SearchWinSymbols();
    // Any line, scatter or jackpot win of the last search; the jackpot tiles are kept.
    bool HasAnyWinn(bool& lineWin, bool& scatterWin, JackPotType& jackPotType);

    int GetWinCoins() const { return result.winCoins; }
    int GetWinSpins() const { return result.winSpins; }
    int GetPayMultiplier() const { return result.payMultiplier; }
    int GetFreeSpinsMultiplier() const { return result.freeSpinsMultiplier; }
    int GetWinLinesCount() const { return result.winLinesCount; }
    bool HasScatterWin() const { return result.HasScatterWin(); }
    JackPotType GetJackPotWin();
    // Raises each winning line's event, in line order, through lineEvent.
    void StartLineEvents();
    void ClearWins();

    // The wins of the last search: per line (empty WinData where none), and the scatter win.
    const std::vector<WinData>& LineWins() const { return lineWins; }
    const WinData* ScatterWin() const { return scatterWin.eventIndex >= 0 ? &scatterWin : nullptr; }
    const std::vector<engine::Ref<SlotSymbol>>& ScatterWinSymbols() const { return scatterWinSymbols; }
    const std::vector<engine::Ref<SlotSymbol>>& JackPotWinSymbols() const { return jackPotWinSymbols; }
    const WindowResult& Result() const { return result; }
    const SlotWindow& Window() const { return window; }
    const WinEvaluator& Evaluator() const { return evaluator; }

    // Called with the designer's pay-table entry index of a winning line.
    std::function<void(int payTableEntry)> lineEvent;

private:
    SlotSymbol* TileAt(int reel, int row) const;
    // Evaluates the lines the lines controller holds from now on, when they differ.
    void FollowLines();

    WinEvaluator evaluator;
    std::vector<std::string> iconNames;
    std::vector<engine::Ref<SlotGroupBehavior>> reels;
    LinesController& lines;
    SlotWindow window;
    std::vector<std::vector<engine::Ref<SlotSymbol>>> tiles;
    WindowResult result;
    std::vector<WinData> lineWins;
    WinData scatterWin;
    std::vector<engine::Ref<SlotSymbol>> scatterWinSymbols;
    std::vector<engine::Ref<SlotSymbol>> jackPotWinSymbols;
};

} // namespace Vexo
