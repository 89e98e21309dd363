/*
 * Turns the tiles under the reels' probes into wins that can be paid and shown. SearchWinSymbols
 * builds a window of icon ids along with a parallel grid of tile references, has the evaluator
 * fill the shared result, and maps the winning cells back to tiles through that grid. HasAnyWinn
 * and StartLineEvents read what the last search left, so a search has to come first. Jackpot tiles
 * are gathered separately, when GetJackPotWin or HasAnyWinn is called.
 */
#include "slot/engine/WinController.h"

namespace Vexo {

std::string WinData::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        const SlotSymbol* s = symbols[i].Get();
        text += s != nullptr ? s->Icon.name : "null";
    }
    text += "; pay: " + std::to_string(pay) + "; free spins: " + std::to_string(freeSpins) +
            "; pay mult: " + std::to_string(payMult) + "; free spins mult: " + std::to_string(freeSpinsMult);
    return text;
}

WinController::WinController(const SlotMachineConfig& machine, std::vector<engine::Ref<SlotGroupBehavior>> reelList,
                             LinesController& lineSet)
    : evaluator(machine.MakeEvaluatorConfig()), reels(std::move(reelList)), lines(lineSet)
{
    for (const auto& icon : machine.slotIcons) {
        iconNames.push_back(icon.name);
    }
    FollowLines();
}

// Runs at construction and before each search, so lines changed in between take effect at the next
// search. With no lines in the controller, the evaluator keeps the ones it has.
void WinController::FollowLines()
{
    // The lines controller may build its own lines; those shown and selected are the ones paid.
    if (lines.LinesCount() == 0) {
        return;
    }
    const auto& current = evaluator.Config().lines;
    const auto& shown = lines.Lines();
    bool same = current.size() == shown.size();
    for (std::size_t i = 0; same && i < shown.size(); ++i) {
        same = current[i].rows == shown[i].rows.rows;
    }
    if (same) {
        return;
    }
    // The evaluator is rebuilt from a copy of its own config with only the lines replaced, so the
    // pay tables carry over. The comparison above avoids this work when nothing changed.
    EvaluatorConfig config = evaluator.Config();
    config.lines = lines.Rows();
    evaluator = WinEvaluator(std::move(config));
}

// Gives null for a cell outside the grid; the row is checked against its own column, as reels may
// differ in height.
SlotSymbol* WinController::TileAt(int reel, int row) const
{
    if (reel < 0 || reel >= static_cast<int>(tiles.size())) {
        return nullptr;
    }
    const auto& column = tiles[static_cast<std::size_t>(reel)];
    return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)].Get() : nullptr;
}

void WinController::SearchWinSymbols()
{
    FollowLines();
    window = SlotWindow{};
    window.reels = std::min(static_cast<int>(reels.size()), WINDOW_MAX_REELS);
    tiles.assign(static_cast<std::size_t>(window.reels), {});
    for (int r = 0; r < window.reels; ++r) {
        SlotGroupBehavior* reel = reels[static_cast<std::size_t>(r)].Get();
        if (reel == nullptr) {
            continue; // a reel that is gone shows no tiles
        }
        const int rows = std::min(static_cast<int>(reel->rayCasters.size()), WINDOW_MAX_ROWS);
        window.rows[static_cast<std::size_t>(r)] = rows;
        for (int j = 0; j < rows; ++j) {
            RayCaster* probe = reel->rayCasters[static_cast<std::size_t>(j)].Get();
            SlotSymbol* s = probe != nullptr ? probe->GetSymbol() : nullptr;
            // An entry is added even when the probe finds no symbol, so that index j in the column
            // stays equal to the window row that TileAt looks up.
            tiles[static_cast<std::size_t>(r)].emplace_back(s);
            window.Set(r, j, s != nullptr ? s->IconID : NO_SYMBOL);
        }
    }
    evaluator.Evaluate(window, lines.SelectedCount(), result);
    lines.SetWins(result);

    const auto& table = evaluator.Config().fullPayTable;
    // One element per evaluated line, winning or not: lines without a win keep eventIndex -1,
    // which StartLineEvents skips.
    lineWins.assign(result.lineEntry.size(), WinData{});
    for (std::size_t l = 0; l < result.lineEntry.size(); ++l) {
        const int e = result.lineEntry[l];
        if (e < 0) {
            continue;
        }
        const PayLine& p = table[static_cast<std::size_t>(e)];
        WinData& w = lineWins[l];
        for (const auto& [reel, row] : evaluator.WinningCells(static_cast<int>(l), e)) {
            w.symbols.emplace_back(TileAt(reel, row));
        }
        w.pay = p.pay;
        w.freeSpins = p.freeSpins;
        w.payMult = p.payMult;
        w.freeSpinsMult = p.freeSpinsMult;
        // The event carries the entry's sourceIndex, not e, which is only its position in
        // fullPayTable.
        w.eventIndex = p.sourceIndex;
    }

    scatterWin = WinData{};
    scatterWinSymbols.clear();
    if (result.HasScatterWin()) {
        const ScatterPay& s = evaluator.Config().scatterPayTable[static_cast<std::size_t>(result.scatterEntry)];
        for (const auto& [reel, row] : WinEvaluator::CellsWithSymbol(window, evaluator.Config().scatterId)) {
            scatterWinSymbols.emplace_back(TileAt(reel, row));
        }
        scatterWin.symbols = scatterWinSymbols;
        scatterWin.pay = s.pay;
        scatterWin.freeSpins = s.freeSpins;
        scatterWin.payMult = s.payMult;
        scatterWin.freeSpinsMult = s.freeSpinsMult;
        scatterWin.eventIndex = result.scatterEntry;
    }
    // Tiles of an earlier jackpot are dropped here; GetJackPotWin fills the list again from the
    // new window.
    jackPotWinSymbols.clear();
}

JackPotType WinController::GetJackPotWin()
{
    jackPotWinSymbols.clear();
    if (result.jackPot != JackPotType::None) {
        for (const auto& [reel, row] : WinEvaluator::CellsWithSymbol(window, result.jackPotSymbol)) {
            jackPotWinSymbols.emplace_back(TileAt(reel, row));
        }
    }
    return result.jackPot;
}

bool WinController::HasAnyWinn(bool& lineWin, bool& scatter, JackPotType& jackPotType)
{
    lineWin = result.HasLineWin();
    scatter = result.HasScatterWin();
    jackPotType = GetJackPotWin();
    return lineWin || scatter || jackPotType != JackPotType::None;
}

void WinController::StartLineEvents()
{
    if (!lineEvent) {
        return;
    }
    for (const auto& w : lineWins) {
        if (w.eventIndex >= 0) {
            lineEvent(w.eventIndex);
        }
    }
}

// The window and its tile grid keep the last search's values; the wins derived from them are
// reset, here and in the lines controller.
void WinController::ClearWins()
{
    result = WindowResult{};
    lineWins.clear();
    scatterWin = WinData{};
    scatterWinSymbols.clear();
    jackPotWinSymbols.clear();
    lines.ClearWins();
}

} // namespace Vexo
