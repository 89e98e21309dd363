/*
 * Builds the board's cells from a template, hands them to GamePlay and replays a saved game onto
 * them. GamePlay::Start fills previousSessionData before it calls GenerateBoard, which takes the
 * grid size from that data, lays the cells out and appends them row by row to GamePlay's
 * blockGrid. GamePlay::CellAt computes its index from that same order. The saved contents go on
 * last, because they are placed through CellAt, and the stored progress is then cleared.
 */
#include "games/blockpuzzle/GameBoardGenerator.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"
#include "games/blockpuzzle/GameProgressManager.h"

void GameBoardGenerator::Describe(engine::Settings<GameBoardGenerator>& s) {
    s.Field("TotalRows", &GameBoardGenerator::TotalRows, 8).Range(1, MAX_SAVED_BOARD_SIDE);
    s.Field("TotalColumns", &GameBoardGenerator::TotalColumns, 8).Range(1, MAX_SAVED_BOARD_SIDE);
    s.Field("blockSpace", &GameBoardGenerator::blockSpace, 5);
    s.Field("BoardContent", &GameBoardGenerator::BoardContent);
    s.Field("emptyBlockTemplate", &GameBoardGenerator::emptyBlockTemplate);
    s.Field("blockWidth", &GameBoardGenerator::blockWidth, 56);
    s.Field("blockHeight", &GameBoardGenerator::blockHeight, 56);
    s.Field("BlockSize", &GameBoardGenerator::BlockSize, 1.0f).Range(0.1f, 10.0f);
}

// Meant to run once per board: it scales blockWidth and blockHeight in place and appends to
// blockGrid without emptying it, so a second call would scale again and add a second set of cells.
void GameBoardGenerator::GenerateBoard() {
    GamePlay* play = GamePlay::Instance();
    if (previousSessionData && !previousSessionData->blockGridInfo.empty()) {
        // The saved grid overrides the configured size, and its first row alone decides the column
        // count.
        TotalRows = static_cast<int>(previousSessionData->blockGridInfo.size());
        TotalColumns = static_cast<int>(SplitCommas(previousSessionData->blockGridInfo.front()).size());
    }
    blockWidth = static_cast<int>(BlockSize * static_cast<float>(blockWidth));
    blockHeight = static_cast<int>(BlockSize * static_cast<float>(blockHeight));
    // Integer arithmetic centres the grid around the parent's origin. With 8 columns, width 56 and
    // gap 5 the pitch is 61, so the first column sits at -(61 * 7) / 2 = -213 and the last at -213
    // + 427 = 214. Rows start at the top and go down, hence the positive startPosy.
    startPosx = -((blockWidth + blockSpace) * (TotalColumns - 1)) / 2;
    startPosy = ((blockHeight + blockSpace) * (TotalRows - 1)) / 2;
    for (int r = 0; r < TotalRows; ++r) {
        std::vector<engine::Ref<BlockMagic>> row;
        for (int c = 0; c < TotalColumns; ++c) {
            engine::GameObject* cell = GenerateNewBlock(r, c);
            // Leaving here also skips SetupPreviousSessionBoard, so the stored progress is not
            // cleared when no board could be built.
            if (!cell) return;
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&cell->transform())) {
                rect->anchoredPosition = {static_cast<float>(startPosx + c * (blockWidth + blockSpace)),
                                          static_cast<float>(startPosy - r * (blockHeight + blockSpace))};
                rect->localPosition.z = 0;
            }
            BlockMagic* magic = cell->GetComponent<BlockMagic>();
            if (!magic) magic = &cell->AddComponent<BlockMagic>();
            if (cell->childCount() > 0) magic->blockImage = engine::Ref<engine::Image>(cell->GetChild(0).GetComponent<engine::Image>());
            magic->rowID = r;
            magic->columnID = c;
            ++cellIndex;
            row.emplace_back(magic);
        }
        // Appended in row order, which CellAt relies on when it computes row * columns + column.
        if (play) play->blockGrid.insert(play->blockGrid.end(), row.begin(), row.end());
    }
    SetupPreviousSessionBoard();
}

// Uses the block size already scaled by GenerateBoard, and sizes both the cell and its first
// child, whose image becomes the cell's picture. Returns null when the template or the parent is
// not set.
engine::GameObject* GameBoardGenerator::GenerateNewBlock(int row, int column) {
    if (!emptyBlockTemplate || !BoardContent) {
        engine::Log::Error("GameBoardGenerator: no cell template or board content; the board stays empty");
        return nullptr;
    }
    engine::GameObject& cell = emptyBlockTemplate->Instantiate(world(), BoardContent.Get());
    const engine::Vector2 size(static_cast<float>(blockWidth), static_cast<float>(blockHeight));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&cell.transform())) rect->sizeDelta = size;
    if (cell.childCount() > 0)
        if (auto* child = dynamic_cast<engine::RectTransform*>(&cell.GetChild(0).transform())) child->sizeDelta = size;
    cell.transform().localScale = engine::Vector3::one();
    cell.transform().SetAsLastSibling();
    cell.name = "Block-" + std::to_string(row) + "-" + std::to_string(column);
    return &cell;
}

// Bounds each loop by both the saved data and the board, so short rows leave the remaining cells
// as they were built.
void GameBoardGenerator::SetupPreviousSessionBoard() {
    GamePlay* play = GamePlay::Instance();
    if (previousSessionData && play) {
        const PreviousSessionData& saved = *previousSessionData;
        for (int r = 0; r < static_cast<int>(saved.blockGridInfo.size()) && r < TotalRows; ++r) {
            const auto values = SplitCommas(saved.blockGridInfo[static_cast<std::size_t>(r)]);
            for (int c = 0; c < static_cast<int>(values.size()) && c < TotalColumns; ++c) {
                // A negative value leaves the cell empty, and 0 or more fills it with that shape
                // id. Text that does not parse counts as 0.
                const int value = ParseSavedInt(values[static_cast<std::size_t>(c)]).value_or(0);
                if (value >= 0)
                    if (BlockMagic* cell = play->CellAt(r, c)) cell->ConvertToFilledBlock(value);
            }
        }
        const GameModeBlock mode = GameController::gameMode;
        // Bombs come after the filled blocks, so a cell named in both lists ends up converted to a
        // bomb.
        if (HasBombs(mode))
            for (const PlacedBomb& bomb : saved.placedBombInfo)
                if (BlockMagic* cell = play->CellAt(bomb.rowID, bomb.columnID)) cell->ConvertToBomb(bomb.bombCounter);
        // Added without the floating animation, since no move earned these points just now.
        if (ScoreManagerBlock* score = ScoreManagerBlock::Instance()) score->AddScore(saved.score, false);
        play->MoveCount = saved.movesCount;
        play->TotalRescueDone = saved.totalRescueDone;
        play->TotalFreeRescueDone = saved.totalFreeRescueDone;
        if (HasTimer(mode) && play->timeSlider) play->timeSlider->SetTime(static_cast<float>(saved.remainingTime));
    }
    // Runs for a fresh game as well, so progress left over from an earlier game does not outlive
    // the start of this one.
    if (GameProgressManager* progress = GameProgressManager::Instance()) progress->ClearProgress();
}
