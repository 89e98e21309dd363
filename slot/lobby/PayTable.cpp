/*
 * Builds the pay-table window: it switches tab pages and draws a small grid picture for the
 * machine's pay lines. RefreshWindow starts the work; CreatePayLines collects the reel heights and
 * line drawings, makes a helper object for each usable drawing, and hands it the line's rows. The
 * helper turns them into colours with PayLineCells and lays out one row object per colour row.
 * Named templates are used where they can be instantiated, and plain objects are built otherwise.
 */
#include "slot/lobby/PayTable.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SlotController.h"
#include "slot/engine/WinPresentation.h"

namespace Vexo {

std::vector<std::vector<engine::Color>> PayLineCells(const std::vector<int>& lineRows, const std::vector<int>& reelRows,
                                                     engine::Color lineColor, engine::Color backgroundColor)
{
    std::vector<std::vector<engine::Color>> out;
    // max_element on an empty range returns end(), which must not be dereferenced, so empty input
    // leaves here.
    if (lineRows.empty() || reelRows.empty()) {
        return out;
    }
    // The tallest reel sets the height, so reels of 3, 2 and 3 rows give three picture rows.
    const int rows = *std::max_element(reelRows.begin(), reelRows.end());
    for (int r = 0; r < rows; ++r) {
        std::vector<engine::Color> row;
        // The width follows the line, not the reels. With line {2, 2, 0, 1} on reels {3, 2, 3},
        // row 2 has cell 0 on, cell 1 off because its reel has only rows 0 and 1, and cell 3 off
        // because there is no fourth reel.
        for (std::size_t i = 0; i < lineRows.size(); ++i) {
            // A reel the line runs past, or a row the reel does not have, is never on.
            const bool on = i < reelRows.size() && r < reelRows[i] && lineRows[i] == r;
            row.push_back(on ? lineColor : backgroundColor);
        }
        out.push_back(std::move(row));
    }
    return out;
}

// ---- PayLineHelper -----------------------------------------------------------------------------

void PayLineHelper::Describe(engine::Settings<PayLineHelper>& s)
{
    // The defaults repeat the member initialisers in the class; keep the two in step.
    s.Field("imagePanel", &PayLineHelper::imagePanel, std::string());
    s.Field("Line", &PayLineHelper::Line, std::string());
    s.Field("cellSize", &PayLineHelper::cellSize, 14.0f).Min(1.0f);
    s.Field("cellSpacing", &PayLineHelper::cellSpacing, 2.0f).Min(0.0f);
}

void PayLineHelper::Create(const std::vector<int>& lineRows, const std::vector<int>& reelRows, engine::Color lineColor,
                           engine::Color backgroundColor)
{
    const auto cells = PayLineCells(lineRows, reelRows, lineColor, backgroundColor);
    // The emptiness check also protects cells.front() below. With the default 14 and 2 the pitch
    // is 16, so five cells by three rows give 5 x 16 + 2 = 82 by 3 x 16 + 2 = 50.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform()); rt != nullptr && !cells.empty()) {
        const float pitch = cellSize + cellSpacing;
        rt->sizeDelta = engine::Vector2(pitch * static_cast<float>(cells.front().size()) + cellSpacing,
                                        pitch * static_cast<float>(cells.size()) + cellSpacing);
    }
    for (const auto& row : cells) {
        CreateRow(row);
    }
}

void PayLineHelper::CreateRow(const std::vector<engine::Color>& colors)
{
    const float pitch = cellSize + cellSpacing;
    // A null result, from an empty name or a template that could not be made, falls back to a
    // plain row.
    engine::GameObject* row = Line.empty() ? nullptr : InstantiateTemplate(Line, &gameObject());
    if (row == nullptr) {
        row = &world().CreateRectObject("Row" + std::to_string(rows + 1), &gameObject());
    }
    // Rows from the top down, cells from the left.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&row->transform())) {
        // Anchored and pivoted at the parent's top left, where y falls going down. With the
        // defaults, rows 0, 1 and 2 sit at y = -2, -18 and -34.
        rt->anchorMin = rt->anchorMax = engine::Vector2(0, 1);
        rt->pivot = engine::Vector2(0, 1);
        rt->anchoredPosition = engine::Vector2(cellSpacing, -cellSpacing - pitch * static_cast<float>(rows));
        rt->sizeDelta = engine::Vector2(pitch * static_cast<float>(colors.size()), cellSize);
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        engine::GameObject* cell = imagePanel.empty() ? nullptr : InstantiateTemplate(imagePanel, row);
        if (cell == nullptr) {
            cell = &world().CreateRectObject("Cell" + std::to_string(i + 1), row);
            // Built cells ignore pointer hits, so the pictures do not catch clicks meant for the
            // window.
            cell->AddComponent<engine::Image>().raycastTarget = false;
        }
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&cell->transform())) {
            rt->anchorMin = rt->anchorMax = engine::Vector2(0, 1);
            rt->pivot = engine::Vector2(0, 1);
            // Relative to the row, which already carries the left margin: x = 0, 16, 32 and so on.
            rt->anchoredPosition = engine::Vector2(pitch * static_cast<float>(i), 0);
            rt->sizeDelta = engine::Vector2(cellSize, cellSize);
        }
        // A cell template without an Image on its own object keeps its look.
        if (auto* image = cell->GetComponent<engine::Image>()) {
            image->color = colors[i];
        }
    }
    // Raised last, since the row's name and position above both use the count of rows before this
    // one.
    ++rows;
}

// ---- PayTableIcon ------------------------------------------------------------------------------

void PayTableIcon::Describe(engine::Settings<PayTableIcon>& s)
{
    s.Field("iconImage", &PayTableIcon::iconImage);
    s.Field("iconText_3", &PayTableIcon::iconText_3);
    s.Field("iconText_4", &PayTableIcon::iconText_4);
    s.Field("iconText_5", &PayTableIcon::iconText_5);
    s.Field("iconId", &PayTableIcon::iconId, 0);
}

void PayTableIcon::Init(const engine::Sprite& iconSprite, int id, int, int, int)
{
    // The image is optional; the id is stored either way.
    if (auto* i = iconImage.Get()) {
        i->sprite = iconSprite;
    }
    iconId = id;
}

// ---- PayTableController ------------------------------------------------------------------------

void PayTableController::Describe(engine::Settings<PayTableController>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("tabs", &PayTableController::tabs);
    s.Field("payLineHelperPrefab", &PayTableController::payLineHelperPrefab, std::string());
    s.Field("payLinesGridParent", &PayTableController::payLinesGridParent);
    s.Field("createPayLinesAuto", &PayTableController::createPayLinesAuto, true);
}

void PayTableController::RegisterMessages(engine::MessageTable& table)
{
    // The base class registers its own handlers first; without this call the window would lose
    // them.
    PopUpsController::RegisterMessages(table);
    table.Add("NextTab_Click", &PayTableController::NextTab_Click);
    table.Add("PrevTab_Click", &PayTableController::PrevTab_Click);
}

void PayTableController::RefreshWindow()
{
    if (createPayLinesAuto) {
        CreatePayLines();
    }
    // Applied again on each refresh, so that one tab is shown whatever active states the tab
    // objects had, and the index is clamped if the list has become shorter.
    SetActiveTab(currTabIndex);
    PopUpsController::RefreshWindow();
}

void PayTableController::CreatePayLines()
{
    SlotController* machine = SlotController::CurrentSlot();
    slot = engine::Ref<SlotController>(machine);
    engine::GameObject* parent = payLinesGridParent.Get();
    // Without a running machine there is nothing to picture; the tabs still show.
    if (machine == nullptr || parent == nullptr) {
        return;
    }
    std::vector<int> reelRows;
    for (const auto& reel : machine->slotGroupsBeh) {
        // A missing reel counts as zero rows instead of being skipped, which keeps the later reels
        // aligned with their cells in the line.
        reelRows.push_back(reel ? static_cast<int>(reel->rayCasters.size()) : 0);
    }
    std::vector<LineBehavior*> drawings = world().FindObjectsOfType<LineBehavior>();
    // Sorted by name so the grid does not depend on search order. The comparison is by text, so
    // numbers in names need leading zeros: "Line10" sorts before "Line2" but after "Line02". Equal
    // names keep their found order.
    std::stable_sort(drawings.begin(), drawings.end(),
                     [](const LineBehavior* a, const LineBehavior* b) { return a->gameObject().name < b->gameObject().name; });
    const auto& lines = machine->Lines().Lines();
    for (LineBehavior* drawing : drawings) {
        // A drawing whose index has no line in the machine gets no picture; the check keeps the
        // lookup below in range.
        if (drawing->lineIndex < 0 || drawing->lineIndex >= static_cast<int>(lines.size())) {
            continue;
        }
        engine::GameObject* obj = payLineHelperPrefab.empty() ? nullptr : InstantiateTemplate(payLineHelperPrefab, parent);
        if (obj == nullptr) {
            obj = &world().CreateRectObject("PayLine", parent);
            auto& frame = obj->AddComponent<engine::Image>();
            frame.color = engine::Color(0.05f, 0.03f, 0.1f, 1);
            frame.raycastTarget = false;
        }
        auto* helper = obj->GetComponent<PayLineHelper>();
        // A template may come without the helper; one with default sizes is added then.
        if (helper == nullptr) {
            helper = &obj->AddComponent<PayLineHelper>();
        }
        obj->name = drawing->gameObject().name;
        helper->Create(lines[static_cast<std::size_t>(drawing->lineIndex)].rows.rows, reelRows, drawing->lineInfoColor,
                       drawing->lineInfoBGColor);
    }
}

void PayTableController::SetActiveTab(int index)
{
    // With no tabs the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // does not allow.
    const int n = static_cast<int>(tabs.size());
    if (n == 0) {
        return;
    }
    currTabIndex = std::clamp(index, 0, n - 1);
    for (int i = 0; i < n; ++i) {
        // Empty references are passed over but still hold their place in the numbering.
        if (engine::GameObject* tab = tabs[static_cast<std::size_t>(i)].Get()) {
            tab->SetActive(i == currTabIndex);
        }
    }
}

void PayTableController::NextTab_Click()
{
    const int n = static_cast<int>(tabs.size());
    if (n == 0) {
        return;
    }
    // Wraps from the last tab to the first: with three tabs, (2 + 1) % 3 = 0. The check above
    // prevents a modulo by zero.
    SetActiveTab((currTabIndex + 1) % n);
}

void PayTableController::PrevTab_Click()
{
    const int n = static_cast<int>(tabs.size());
    if (n == 0) {
        return;
    }
    // Adding n keeps the left side from going negative, as % keeps the sign in C++: -1 % 3 is -1,
    // which the clamp would turn into 0 and so stay on the first tab.
    SetActiveTab((currTabIndex - 1 + n) % n);
}

} // namespace Vexo
