#pragma once
// The pay-table window: tab pages of symbol pays and a grid with one small picture per pay line
// of the running machine, the line's cells coloured in a picture of the reel window.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Settings.h"
#include "slot/toolkit/GuiController.h"

namespace engine {
class Image;
class Text;
}

namespace Vexo {

class SlotController;

// The colours of one line picture, by row (top first) and then by cell of the line. A cell is
// on when the line passes through that reel's row; rows a reel lacks and cells past the last
// reel show the background colour. Empty without a line or reels.
std::vector<std::vector<engine::Color>> PayLineCells(const std::vector<int>& lineRows, const std::vector<int>& reelRows,
                                                     engine::Color lineColor, engine::Color backgroundColor);

class PayLineHelper : public engine::Component {
public:
    // Templates of one cell and of one row; without them plain images and rows are made.
    std::string imagePanel;
    std::string Line;
    float cellSize = 14;
    float cellSpacing = 2;

    static void Describe(engine::Settings<PayLineHelper>& s);
    // One row per reel row of the window.
    void Create(const std::vector<int>& lineRows, const std::vector<int>& reelRows, engine::Color lineColor,
                engine::Color backgroundColor);
    void CreateRow(const std::vector<engine::Color>& colors);
    int RowsCount() const { return rows; }

private:
    int rows = 0;
};

class PayTableIcon : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> iconText_3;
    engine::Ref<engine::Text> iconText_4;
    engine::Ref<engine::Text> iconText_5;
    int iconId = 0;

    static void Describe(engine::Settings<PayTableIcon>& s);
    // The pay texts come from the scene; the costs are not shown.
    void Init(const engine::Sprite& iconSprite, int id, int iconCost_3, int iconCost_4, int iconCost_5);
};

class PayTableController : public PopUpsController {
public:
    std::vector<engine::Ref<engine::GameObject>> tabs;
    std::string payLineHelperPrefab;
    engine::Ref<engine::GameObject> payLinesGridParent;
    bool createPayLinesAuto = true;

    static void Describe(engine::Settings<PayTableController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void RefreshWindow() override;
    void NextTab_Click();
    void PrevTab_Click();
    void SetActiveTab(int index);
    int CurrentTab() const { return currTabIndex; }
    // One picture per line of the current machine, in name order of the line drawings.
    void CreatePayLines();

private:
    int currTabIndex = 0;
    engine::Ref<SlotController> slot;
};

} // namespace Vexo
