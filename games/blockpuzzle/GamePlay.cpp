/*
 * Turns pointer input into placed shapes and carries each move through scoring, line clearing,
 * bombs and the end of the game. A press picks up a shape, dragging collects the cells it would
 * cover in highlightingBlocks, and release fills them and schedules CheckBoardStatus. The three
 * end conditions meet in RequestEndOfGame, which holds one pending reason until a rescue is
 * applied or OnGameOver closes the round. The score, timer and rescue classes below serve that
 * flow, and the timer feeds into it through OnTimeOver.
 */
#include "games/blockpuzzle/GamePlay.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/scene/Runtime.h"
#include "games/blockpuzzle/BlockMagic.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameBoardGenerator.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GameProgressManager.h"
#include "games/blockpuzzle/LocalizationManagerMagic.h"
#include "games/blockpuzzle/StackManager.h"

using engine::Ref;

void GamePlay::Describe(engine::Settings<GamePlay>& s) {
    s.Field("blockPlaceSound", &GamePlay::blockPlaceSound);
    s.Field("blockSelectSound", &GamePlay::blockSelectSound);
    s.Field("lineClear1", &GamePlay::lineClear1);
    s.Field("lineClear2", &GamePlay::lineClear2);
    s.Field("lineClear3", &GamePlay::lineClear3);
    s.Field("lineClear4", &GamePlay::lineClear4);
    s.Field("blockNotPlacedSound", &GamePlay::blockNotPlacedSound);
    // A negative value lifts the limit, as RequestEndOfGame tests it.
    s.Field("MaxAllowedRescuePerGame", &GamePlay::MaxAllowedRescuePerGame, 1);
    s.Field("MaxAllowedVideoWatchRescue", &GamePlay::MaxAllowedVideoWatchRescue, 0);
    s.Field("BombSprite", &GamePlay::BombSprite, engine::Sprite("blockpuzzle/bomb"));
    s.Field("timeSlider", &GamePlay::timeSlider);
    s.Field("dragLift", &GamePlay::dragLift, 110.0f).Unit("canvas units");
}

void GamePlay::RegisterMessages(engine::MessageTable& table) { table.Add("OnPauseButtonPressed", &GamePlay::Pause); }

// The order matters: the saved session must be in place before GenerateBoard, which takes the
// board's size from it and also restores the timer's remaining time.
void GamePlay::Start() {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    if (!board) {
        engine::Log::Error("GamePlay: no GameBoardGenerator on the game screen");
        return;
    }
    if (GameProgressManager* progress = GameProgressManager::Instance()) board->previousSessionData = progress->GetPreviousSessionData();
    if (timeSlider) timeSlider->gameObject().SetActive(HasTimer(GameController::gameMode));
    board->GenerateBoard();
}

void GamePlay::OnDestroy() {
    // A decision still pending goes with the screen; nothing more may happen for this game.
    pendingEnd.reset();
    // UpdateBlockCount, ExecuteRescue and OnGameOver test this flag and return at once.
    gameOverDone = true;
}

void GamePlay::PlaySound(const engine::AssetRef<engine::AudioClip>& clip) {
    if (AudioManagerBlock* audio = AudioManagerBlock::Instance()) audio->PlaySound(clip);
}

// The grid is stored row by row, so row 2, column 3 on 8 columns is index 19. The column must be
// checked on its own: column 8 of row 0 would otherwise give index 8, the first cell of row 1. The
// size check covers a board that was built only in part. Callers use the null result as the edge
// of the board.
BlockMagic* GamePlay::CellAt(int row, int column) const {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    const int columns = board ? board->TotalColumns : 0;
    const int rows = board ? board->TotalRows : 0;
    if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
    const std::size_t index = static_cast<std::size_t>(row * columns + column);
    return index < blockGrid.size() ? blockGrid[index].Get() : nullptr;
}

namespace {
// Converts canvas units such as dragLift to screen pixels. Without a parent canvas the factor is
// 1.
float CanvasScale(const engine::Component& c) {
    auto* canvas = c.gameObject().GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->EffectiveScale() : 1.0f;
}

// The cell whose rect, widened by half the gap between cells, holds a world point (screen
// pixels): a block over a gap still finds its cell.
BlockMagic* CellUnder(const std::vector<Ref<BlockMagic>>& grid, engine::Vector3 point, float gap) {
    for (const auto& ref : grid) {
        BlockMagic* cell = ref.Get();
        if (!cell) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&cell->transform());
        if (!rect) continue;
        const engine::Vector3 centre = rect->position();
        const engine::Vector3 scale = rect->lossyScale();
        const engine::Vector2 size = rect->size();
        const float halfW = (size.x + gap) * scale.x * 0.5f, halfH = (size.y + gap) * scale.y * 0.5f;
        // Half-open bounds give a point on a shared edge to one cell only. With width 56, gap 5
        // and scale 1 each cell reaches 30.5 either side of its centre, which exactly fills the 61
        // pitch.
        if (point.x >= centre.x - halfW && point.x < centre.x + halfW && point.y >= centre.y - halfH && point.y < centre.y + halfH)
            return cell;
    }
    return nullptr;
}
} // namespace

// The given cell stands for the shape's start offset, so each block lands at the cell plus its own
// offset minus the start offset. With start offsets 0 and 1, a block at row 1, column 2 tried on
// cell (4, 4) needs cell (5, 5). A null or blockless shape counts as placeable, so it cannot by
// itself make the game look lost.
bool GamePlay::CheckShapeCanPlace(const BlockMagic& cell, const ShapeInfo* shape) const {
    if (!shape || shape->ShapeBlocks.empty()) return true;
    for (const ShapeBlock& b : shape->ShapeBlocks) {
        const BlockMagic* target = CellAt(cell.rowID + b.rowID - shape->startOffsetX, cell.columnID + b.columnID - shape->startOffsetY);
        if (!target || target->isFilled) return false;
    }
    return true;
}

// Answers whether at least one shape still fits somewhere, and stops at the first fit. An empty
// list or a full board gives false.
bool GamePlay::CanExistingBlocksPlaced(const std::vector<ShapeInfo*>& shapes) const {
    for (const auto& ref : blockGrid) {
        const BlockMagic* cell = ref.Get();
        if (!cell || cell->isFilled) continue;
        for (const ShapeInfo* shape : shapes)
            if (CheckShapeCanPlace(*cell, shape)) return true;
    }
    return false;
}

void GamePlay::ClearHighlight() {
    for (auto& ref : highlightingBlocks)
        if (BlockMagic* cell = ref.Get()) cell->StopHighlighting();
    highlightingBlocks.clear();
}

// Leaves highlightingBlocks either holding every cell the shape would take or empty. OnPointerUp
// relies on this and treats an empty list as a shape that does not fit.
bool GamePlay::CanPlaceShape(BlockMagic& cell) {
    ClearHighlight();
    ShapeInfo* shape = currentShape.Get();
    if (!shape) return false;
    // Collected apart first, so a shape that fails on a later block lights none of its cells.
    std::vector<Ref<BlockMagic>> targets;
    for (const ShapeBlock& b : shape->ShapeBlocks) {
        BlockMagic* target = CellAt(cell.rowID + b.rowID - shape->startOffsetX, cell.columnID + b.columnID - shape->startOffsetY);
        if (!target || target->isFilled) return false;
        // Each cell goes in once, because the number of cells placed is also what the score
        // counts.
        if (std::find(targets.begin(), targets.end(), Ref<BlockMagic>(target)) == targets.end()) targets.emplace_back(target);
    }
    highlightingBlocks = std::move(targets);
    for (auto& ref : highlightingBlocks) ref->SetHighlightImage(shape->blockImage);
    return true;
}

void GamePlay::OnPointerDown(engine::PointerEventData& e) {
    // A shape already held blocks a second press, so another finger cannot swap it.
    if (!TakesInput() || currentShape) return;
    engine::GameObject* hit = e.rawPointerPress.Get();
    ShapeInfo* shape = hit ? hit->GetComponentInParent<ShapeInfo>() : nullptr;
    // A press anywhere on a container takes its shape: small shapes are hard to hit between blocks.
    if (!shape && hit)
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance())
            for (const auto& container : spawner->ShapeContainers)
                if (container.Get() == hit && hit->childCount() > 0) shape = hit->GetChild(0).GetComponent<ShapeInfo>();
    // A placed shape waiting to be destroyed must not be picked up again.
    if (!shape || shape->gameObject().childCount() == 0 || shape->gameObject().destroyPending()) return;
    // A shape dropped a moment ago may still be gliding home, and that tween would fight the drag.
    engine::Tweens::Kill(shape->transform());
    currentShape = Ref<ShapeInfo>(shape);
    const float size = GameBoardGenerator::Instance() ? GameBoardGenerator::Instance()->BlockSize : 1.0f;
    // Shapes are drawn at board scale while held. ReturnShape shrinks them to 0.6 again.
    shape->transform().localScale = engine::Vector3(size, size, size);
    shape->transform().SetPosition({e.position.x, e.position.y + dragLift * CanvasScale(*this), 0.0f});
    PlaySound(blockSelectSound);
    if (isHelpOnScreen) RemoveHelp();
}

void GamePlay::OnBeginDrag(engine::PointerEventData& e) { OnDrag(e); }

void GamePlay::OnDrag(engine::PointerEventData& e) {
    ShapeInfo* shape = currentShape.Get();
    if (!shape) return;
    shape->transform().SetPosition({e.position.x, e.position.y + dragLift * CanvasScale(*this), 0.0f});
    BlockMagic* cell = nullptr;
    // The first block's position, not the pointer's, chooses the cell, since the shape floats
    // above the finger.
    if (shape->firstBlock.block) {
        const GameBoardGenerator* board = GameBoardGenerator::Instance();
        cell = CellUnder(blockGrid, shape->firstBlock.block->position(), board ? static_cast<float>(board->blockSpace) : 0.0f);
    }
    hittingBlock = Ref<BlockMagic>(cell);
    if (cell) CanPlaceShape(*cell);
    else ClearHighlight();
}

// Glides the shape to its container's anchor point over half a second. OnPointerDown cancels both
// tweens if the shape is grabbed on the way.
void GamePlay::ReturnShape(ShapeInfo& shape) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&shape.transform()))
        engine::Tweens::MoveAnchored(*rect, {0.0f, 0.0f}, 0.5f);
    engine::Tweens::Scale(shape.transform(), 0.6f, 0.5f);
    PlaySound(blockNotPlacedSound);
}

// Ends the drag in every case: currentShape is released before the outcome is known, so the next
// press is accepted even if this shape goes back.
void GamePlay::OnPointerUp(engine::PointerEventData& e) {
    ShapeInfo* shape = currentShape.Get();
    // The shape is held above the pointer: its score shows where the shape lands.
    if (shape) lastReleasePosition = e.dragging ? shape->transform().position() : engine::Vector3(e.position.x, e.position.y, 0.0f);
    currentShape.Reset();
    hittingBlock.Reset();
    if (!shape) return;
    // Input can close during a drag, for instance when the time runs out, and then the shape goes
    // back even where it would fit.
    if (highlightingBlocks.empty() || !TakesInput()) {
        ClearHighlight();
        ReturnShape(*shape);
        return;
    }
    // The placed cells are this drag's own copy: a later drag refills the highlight list.
    std::vector<Ref<BlockMagic>> placed = std::move(highlightingBlocks);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    highlightingBlocks.clear();
    for (auto& ref : placed)
        if (BlockMagic* cell = ref.Get()) cell->SetBlockImage(shape->blockImage, shape->ShapeID);
    PlaySound(blockPlaceSound);
    engine::Object::Destroy(&shape->gameObject());
    // Counted before the delayed check, because UpdateBlockCount uses it to decide whether this
    // move brings a bomb.
    ++MoveCount;
    Invoke([this, placed = std::move(placed)] { CheckBoardStatus(placed); }, 0.1f);
}

// Places a shape without a drag, by way of the same CanPlaceShape and OnPointerUp steps as a real
// one. A shape that does not fit is sent back by OnPointerUp, and currentShape is free again
// either way.
bool GamePlay::TryPlaceShapeAt(ShapeInfo& shape, BlockMagic& cell) {
    if (!TakesInput() || currentShape) return false;
    currentShape = Ref<ShapeInfo>(&shape);
    const bool fits = CanPlaceShape(cell);
    engine::PointerEventData e;
    const engine::Vector3 at = cell.transform().position();
    e.position = {at.x, at.y};
    OnPointerUp(e);
    return fits;
}

// Returns the cells of a completely filled row, or nothing as soon as one cell is missing or
// empty. Callers therefore test only for an empty result.
std::vector<BlockMagic*> GamePlay::GetEntireRow(int row) const {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    std::vector<BlockMagic*> cells;
    for (int c = 0; board && c < board->TotalColumns; ++c) {
        BlockMagic* cell = CellAt(row, c);
        if (!cell || !cell->isFilled) return {};
        cells.push_back(cell);
    }
    return cells;
}

std::vector<BlockMagic*> GamePlay::GetEntireColumn(int column) const {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    std::vector<BlockMagic*> cells;
    for (int r = 0; board && r < board->TotalRows; ++r) {
        BlockMagic* cell = CellAt(r, column);
        if (!cell || !cell->isFilled) return {};
        cells.push_back(cell);
    }
    return cells;
}

// Only rows and columns touched by the placed cells can have become full, so only those are
// examined, each once.
void GamePlay::CheckBoardStatus(std::vector<Ref<BlockMagic>> placed) {
    const int n = static_cast<int>(placed.size());
    std::vector<int> rows, columns;
    for (auto& ref : placed) {
        BlockMagic* cell = ref.Get();
        if (!cell) continue;
        if (std::find(rows.begin(), rows.end(), cell->rowID) == rows.end()) rows.push_back(cell->rowID);
        if (std::find(columns.begin(), columns.end(), cell->columnID) == columns.end()) columns.push_back(cell->columnID);
    }
    // Rows and columns are both judged before anything is cleared, so a cell where a full row and
    // a full column cross counts for both.
    std::vector<int> fullRows, fullColumns;
    for (int r : rows)
        if (!GetEntireRow(r).empty()) fullRows.push_back(r);
    for (int c : columns)
        if (!GetEntireColumn(c).empty()) fullColumns.push_back(c);
    if (!fullRows.empty() || !fullColumns.empty()) {
        BreakLines(fullRows, fullColumns, n);
    } else {
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->FillShapeContainer();
        // Ten points per placed cell: a shape of 4 cells that completes nothing scores 40. When
        // lines break, BreakLines adds these points itself.
        if (ScoreManagerBlock* score = ScoreManagerBlock::Instance()) score->AddScore(n * 10, true);
    }
    // Half a second later, so the bombs count down after this move's lines have been emptied.
    if (HasBombs(GameController::gameMode)) Invoke(&GamePlay::UpdateBlockCount, 0.5f);
}

// Empties the given lines whether or not they are full, since ExecuteRescue uses it on partly
// filled ones. It also scores them: 4 placed cells and 2 lines give 40 + 300 = 340.
void GamePlay::BreakLines(std::vector<int> rows, std::vector<int> columns, int placedCount) {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    if (!board) return;
    const int lines = static_cast<int>(rows.size() + columns.size());
    int points = 0;
    const engine::AssetRef<engine::AudioClip>* sound = &lineClear4;
    switch (lines) {
    case 1: points = 100; sound = &lineClear1; break;
    case 2: points = 300; sound = &lineClear2; break;
    case 3: points = 600; sound = &lineClear3; break;
    case 4: points = 1000; break;
    // From five lines on each is worth 300, so 5 lines give 1500. They share the four-line sound.
    default: points = lines * 300; break;
    }
    if (ScoreManagerBlock* score = ScoreManagerBlock::Instance()) score->AddScore(placedCount * 10 + points, true);
    PlaySound(*sound);
    // Every cell of a broken line is empty from now on; only the pictures clear in a cascade,
    // which one tween drives for every cell of the break.
    struct Step {
        std::size_t index;  // into blockGrid
        float delay;
        int number;
    };
    const float frame = 1.0f / 60.0f;
    const float step = 0.02f;
    // Columns start a tenth of a second after the rows when both break, and otherwise right after
    // the first frame.
    const float columnStart = frame + (rows.empty() ? 0.0f : 0.1f);
    auto steps = std::make_shared<std::vector<Step>>();
    steps->reserve(static_cast<std::size_t>(lines * std::max(board->TotalRows, board->TotalColumns)));
    const int columnCount = board->TotalColumns;
    auto clear = [&](int r, int c, float delay) {
        const std::size_t index = static_cast<std::size_t>(r * columnCount + c);
        BlockMagic* cell = index < blockGrid.size() ? blockGrid[index].Get() : nullptr;
        if (!cell) return;
        cell->MarkCleared();
        // A cell where a row and a column cross is entered twice. The number from BeginClear tells
        // the entries apart, and the tween draws only the one that still matches the cell's
        // ClearNumber().
        steps->push_back({index, delay, cell->BeginClear()});
    };
    for (int r : rows)
        for (int c = 0; c < board->TotalColumns; ++c) clear(r, c, frame + static_cast<float>(c) * step);
    for (int c : columns)
        for (int r = 0; r < board->TotalRows; ++r) clear(r, c, columnStart + static_cast<float>(r) * step);
    float length = 0.0f;
    // The tween must last until the latest cell has finished. In a row of 8 the last cell starts
    // at 1/60 + 7 * 0.02, about 0.157 seconds, and then needs CLEAR_SECONDS more.
    for (const Step& s : *steps) length = std::max(length, s.delay + BlockMagic::CLEAR_SECONDS);
    // The tween holds a Ref rather than a bare pointer because the screen may go while the cascade
    // still runs. The steps hold indexes for the same reason and are checked against the grid on
    // each frame.
    const Ref<GamePlay> self(this);
    engine::Tweens::Value(0.0f, length, length, [self, steps](float t) {
        GamePlay* play = self.Get();
        if (!play) return;
        for (const Step& s : *steps)
            if (BlockMagic* cell = s.index < play->blockGrid.size() ? play->blockGrid[s.index].Get() : nullptr;
                cell && cell->ClearNumber() == s.number)
                cell->ShowClearFrame(t - s.delay);
    }, [self] { return static_cast<bool>(self); }).SetEase(engine::Ease::Linear);
    // The refill waits until the columns begin to clear. The broken cells already count as empty
    // by then.
    Invoke([] {
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->FillShapeContainer();
    }, columnStart);
    // Five seconds per line, so 2 lines give 10. AddSeconds caps the total at MaxTimeCounter.
    if (HasTimer(GameController::gameMode) && timeSlider) timeSlider->AddSeconds(static_cast<float>(lines * 5));
}

// Bombs come more often as the game goes on: at moves 5 and 10, then every fourth move from 14 to
// 30, every third from 33 to 48, and every second from 50 on.
bool GamePlay::IsBombMove(int m) {
    if (m <= 0) return false;
    if (m <= 10) return m % 5 == 0;
    if (m <= 30) return m % 4 == 2;
    if (m <= 48) return (m - 30) % 3 == 0;
    return m % 2 == 0;
}

void GamePlay::UpdateBlockCount() {
    if (gameOverDone) return;
    std::vector<BlockMagic*> bombs;
    for (auto& ref : blockGrid)
        if (BlockMagic* cell = ref.Get(); cell && cell->isBomb) bombs.push_back(cell);
    // Each bomb counts down before a new one is placed, so a new bomb keeps its full counter for
    // this move.
    for (BlockMagic* bomb : bombs) bomb->DecreaseCounter();
    // Tested again because a counter running out can end the game inside the loop.
    if (gameOverDone || !IsBombMove(MoveCount)) return;
    PlaceBomb();
    // A bomb may take the last cell where a shape fitted.
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->CheckOnBoardShapeStatus();
}

// Prefers a row with at least one filled and two empty cells. On 8 columns a row with 6 filled
// qualifies and one with 7 does not, so a bomb from this choice never fills a row's last gap.
// Without such a row any row may be drawn, and if that one is full no bomb appears this move.
void GamePlay::PlaceBomb() {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    if (!board || board->TotalRows <= 0) return;
    std::vector<int> candidates;
    for (int r = 0; r < board->TotalRows; ++r) {
        int filled = 0, empty = 0;
        for (int c = 0; c < board->TotalColumns; ++c)
            if (BlockMagic* cell = CellAt(r, c)) (cell->isFilled ? filled : empty)++;
        if (filled >= 1 && empty > 1) candidates.push_back(r);
    }
    const int row = candidates.empty() ? engine::Random::Range(0, board->TotalRows)
                                       : candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    std::vector<BlockMagic*> empties;
    for (int c = 0; c < board->TotalColumns; ++c)
        if (BlockMagic* cell = CellAt(row, c); cell && !cell->isFilled) empties.push_back(cell);
    if (empties.empty()) return;
    empties[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(empties.size())))]->ConvertToBomb(9);
}

void GamePlay::OnUnableToPlaceShape() { RequestEndOfGame(GameOverReason::OUT_OF_MOVES); }
void GamePlay::OnBombCounterOver() { RequestEndOfGame(GameOverReason::BOMB_COUNTER_ZERO); }
void GamePlay::OnTimeOver() { RequestEndOfGame(GameOverReason::TIME_OVER); }

// The first reason wins, and later ones are dropped while it is pending. SettleEndOfGame looks
// again for bombs at zero and for shapes that no longer fit once the decision is over.
void GamePlay::RequestEndOfGame(GameOverReason reason) {
    if (pendingEnd || gameOverDone) return;
    pendingEnd = reason;
    if (HasTimer(GameController::gameMode) && timeSlider) timeSlider->PauseTimer();
    // Running out of time can always be rescued. The other reasons are limited by TotalRescueDone,
    // which free rescues do not raise: with a limit of 1 the first such ending gets an offer, and
    // after one paid rescue the next ends the game.
    const bool mayRescue = reason == GameOverReason::TIME_OVER || MaxAllowedRescuePerGame < 0 || TotalRescueDone < MaxAllowedRescuePerGame;
    if (!mayRescue) {
        engine::Log::Info("GameOver Called..");
        OnGameOver();
        return;
    }
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->ShowRescue(reason);
    else OnGameOver();
}

// Only the first call for a pending end counts. rescueApplying turns away repeats during the half
// second before ExecuteRescue runs.
void GamePlay::OnRescueDone(bool isFree) {
    if (!pendingEnd || rescueApplying || gameOverDone) return;
    if (isFree) ++TotalFreeRescueDone;
    else ++TotalRescueDone;
    rescueApplying = true;
    Invoke(&GamePlay::ExecuteRescue, 0.5f);
}

// Applies a rescue already accepted without waiting out the delay. The scheduled call is cancelled
// first so that the rescue is not applied twice.
void GamePlay::FinishPaidRescue() {
    if (!rescueApplying || gameOverDone) return;
    CancelInvoke(&GamePlay::ExecuteRescue);
    ExecuteRescue();
}

void GamePlay::ExecuteRescue() {
    if (!pendingEnd || gameOverDone) return;
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    const GameModeBlock mode = GameController::gameMode;
    switch (*pendingEnd) {
    case GameOverReason::OUT_OF_MOVES:
        if (board) {
            // Picks the three middle lines. On 8 columns 4 - 1.5 = 2.5 is cut to 2, giving columns
            // 2 to 4, and on 9 it is exactly 3, giving 3 to 5. On boards narrower than 3 the range
            // checks below drop the lines that do not exist.
            const int c0 = static_cast<int>(static_cast<float>(board->TotalColumns) * 0.5f - 1.5f);
            const int r0 = static_cast<int>(static_cast<float>(board->TotalRows) * 0.5f - 1.5f);
            std::vector<int> rows, columns;
            for (int i = 0; i < 3; ++i) {
                if (c0 + i >= 0 && c0 + i < board->TotalColumns) columns.push_back(c0 + i);
                if (r0 + i >= 0 && r0 + i < board->TotalRows) rows.push_back(r0 + i);
            }
            // With nothing placed only the lines score: 3 rows and 3 columns give 6 * 300 = 1800
            // points.
            BreakLines(rows, columns, 0);
        }
        break;
    case GameOverReason::BOMB_COUNTER_ZERO:
        if (HasBombs(mode)) {
            // Bombs at 1 or below gain 4, and then every bomb loses 1: a counter of 0 ends at 3, 1
            // ends at 4 and 5 ends at 4. The order matters, since with the loss first a bomb at 2
            // would drop to 1 and be raised as well.
            for (auto& ref : blockGrid)
                if (BlockMagic* cell = ref.Get(); cell && cell->isBomb && cell->bombCounter <= 1) cell->SetCounter(cell->bombCounter + 4);
            for (auto& ref : blockGrid)
                if (BlockMagic* cell = ref.Get(); cell && cell->isBomb) cell->SetCounter(cell->bombCounter - 1);
        }
        break;
    case GameOverReason::TIME_OVER:
        // Added before SettleEndOfGame restarts the timer, so the first tick does not find the
        // time still out.
        if (timeSlider) timeSlider->AddSeconds(30.0f);
        break;
    }
    SettleEndOfGame();
}

void GamePlay::SettleEndOfGame() {
    // Cleared before anything else, because RequestEndOfGame ignores new reasons while one is
    // pending.
    pendingEnd.reset();
    rescueApplying = false;
    if (HasTimer(GameController::gameMode) && timeSlider) timeSlider->ResumeTimer();
    // What was set aside while the decision was pending.
    for (auto& ref : blockGrid)
        if (BlockMagic* cell = ref.Get(); cell && cell->isBomb && cell->bombCounter <= 0) {
            // A bomb still at zero opens a new decision, and the shape check is left for when that
            // one settles.
            OnBombCounterOver();
            return;
        }
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) spawner->CheckOnBoardShapeStatus();
}

void GamePlay::OnGameOver() {
    // Several paths lead here, among them the close button of the rescue screen. The flag lets the
    // first one through, so the reward is paid once.
    if (gameOverDone) return;
    gameOverDone = true;
    if (!pendingEnd) pendingEnd = GameOverReason::OUT_OF_MOVES;
    const int score = ScoreManagerBlock::Instance() ? ScoreManagerBlock::Instance()->Score : 0;
    StackManager* stack = StackManager::Instance();
    if (stack && stack->gameOverScreen) {
        stack->Activate(stack->gameOverScreen.Get());
        // The panel pays the 10 coins inside SetLevelScore. The branch below pays them when there
        // is no game-over screen.
        if (GameOver* panel = stack->gameOverScreen->GetComponent<GameOver>()) panel->SetLevelScore(score, 10);
    } else if (CurrencyManager* coins = CurrencyManager::Instance()) {
        coins->AddCoinBalance(10);
    }
    if (AudioManagerBlock* audio = AudioManagerBlock::Instance()) audio->PlayGameOverSound();
    // A finished game must not be offered as a saved one at the next start.
    if (GameProgressManager* progress = GameProgressManager::Instance()) progress->ClearProgress();
    if (stack) stack->DeactivateGamePlay();
}

void GamePlay::Pause() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    StackManager* stack = StackManager::Instance();
    if (stack && stack->pauseSceen) {
        stack->pauseSceen->SetActive(true);
        stack->pauseSceen->transform().SetAsLastSibling();
    }
}

// Records that the help has been shown, even if no help object is found.
void GamePlay::RemoveHelp() {
    isHelpOnScreen = false;
    engine::Prefs::Current().SetInt("isBasicHelpShown", 1);
    InGameHelp* help = GetComponent<InGameHelp>();
    if (help && help->helpObject) {
        // The name is read from the object, so it leaves the stack before it is destroyed.
        if (StackManager* stack = StackManager::Instance()) stack->Pop(help->helpObject->name);
        engine::Object::Destroy(help->helpObject.Get());
        help->helpObject.Reset();
    }
}

// Passes the pointer events of the shape area on to GamePlay, which keeps the drag's state.
// Without a GamePlay they are ignored.
void ShapeAreaInput::OnPointerDown(engine::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance()) play->OnPointerDown(e);
}
void ShapeAreaInput::OnPointerUp(engine::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance()) play->OnPointerUp(e);
}
void ShapeAreaInput::OnBeginDrag(engine::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance()) play->OnBeginDrag(e);
}
void ShapeAreaInput::OnDrag(engine::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance()) play->OnDrag(e);
}

// Score.

void ScoreManagerBlock::Describe(engine::Settings<ScoreManagerBlock>& s) {
    s.Field("txtScore", &ScoreManagerBlock::txtScore);
    s.Field("scoreAnimator", &ScoreManagerBlock::scoreAnimator);
    s.Field("txtAnimatedText", &ScoreManagerBlock::txtAnimatedText);
    s.Field("txtBestScore", &ScoreManagerBlock::txtBestScore);
}

namespace {
std::string ScoreLabel(long long v) { return FormatGrouped(v); }

// Moves an interface object that is about to be shown to a world point. The layout rebuilds a
// hidden object's place from its anchored position, so that is what is set.
void PlaceHidden(engine::Transform& t, engine::Vector3 world) {
    t.SetPosition(world);
    auto* rt = dynamic_cast<engine::RectTransform*>(&t);
    engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    const engine::Vector2 ps = parent->size();
    // The anchored position is measured from the anchor point inside the parent, not from the
    // parent's pivot. In a 1000 x 2000 parent with a centred pivot and anchors at the lower left,
    // that point is (-500, -1000), so a local position of (100, 200) becomes an anchored one of
    // (600, 1200).
    const engine::Vector2 pmin{-parent->pivot.x * ps.x, -parent->pivot.y * ps.y};
    const engine::Vector2 ref = pmin + engine::Vector2::Scale(ps, rt->anchorMin + engine::Vector2::Scale(rt->anchorMax - rt->anchorMin, rt->pivot));
    rt->anchoredPosition = engine::Vector2(rt->localPosition.x, rt->localPosition.y) - ref;
}

engine::Routine CountUpRoutine(Ref<engine::Text> label, Ref<engine::GameObject> floating, int from, int to) {
    // The difference is taken in 64 bits because two int scores can lie further apart than an int
    // holds. From 0 to 340 the step is 34: nine frames show 34 to 306, and then 340 is set
    // exactly.
    const int step = static_cast<int>((static_cast<long long>(to) - from) / 10);
    for (int k = 1; k <= 9; ++k) {
        if (label) label->text = ScoreLabel(from + k * step);
        co_await engine::NextFrame{};
    }
    if (label) label->text = ScoreLabel(to);
    // The floating points stay for one more second after the count. Without an animation the Ref
    // is empty and nothing is hidden.
    co_await engine::WaitForSeconds(1.0f);
    if (floating) floating->SetActive(false);
}
} // namespace

void ScoreManagerBlock::Start() {
    if (txtScore) txtScore->text = ScoreLabel(Score);
    // Without a stored best score the current score stands in for it. Nothing is written here;
    // GameOver::SetLevelScore stores the best at the end.
    bestScore = engine::Prefs::Current().GetInt("BestScore_" + std::string(ModeName(GameController::gameMode)), Score);
    if (txtBestScore) txtBestScore->text = ScoreLabel(bestScore);
}

// Score has its new value as soon as this returns, and only the label lags behind while it counts
// up.
void ScoreManagerBlock::AddScore(int scoreToAdd, bool doAnimate) {
    const int old = Score;
    // A restored score can already be near the top of the range.
    Score = static_cast<int>(std::clamp<long long>(static_cast<long long>(Score) + scoreToAdd, INT_MIN, INT_MAX));
    if (doAnimate && scoreAnimator) {
        // Positioned before it is activated, so it does not flash at its old place.
        if (GamePlay* play = GamePlay::Instance()) PlaceHidden(scoreAnimator->transform(), play->lastReleasePosition);
        if (txtAnimatedText) txtAnimatedText->text = "+" + std::to_string(scoreToAdd);
        scoreAnimator->SetActive(true);
        scoreAnimator->transform().SetAsLastSibling();
    }
    StopCoroutine(countUp);
    // An interrupted count jumps to the value it was heading for, so the new count starts from the
    // true old score.
    if (txtScore) txtScore->text = ScoreLabel(old);
    countUp = StartCoroutine(CountUpRoutine(txtScore, doAnimate ? scoreAnimator : Ref<engine::GameObject>(), old, Score));
}

// Timer.

void TimerBlock::Describe(engine::Settings<TimerBlock>& s) {
    s.Field("MaxTimeCounter", &TimerBlock::MaxTimeCounter, 60).Min(1);
    s.Field("timeRemaining", &TimerBlock::timeRemaining, 60.0f).Unit("seconds");
    s.Field("imageProgress", &TimerBlock::imageProgress);
    s.Field("txtSeconds", &TimerBlock::txtSeconds);
}

void Timer_Help::Describe(engine::Settings<Timer_Help>& s) { s.Inherit<TimerBlock>(); }

void TimerBlock::OnEnable() {
    // The Ticking check keeps a second repeating call from running beside the first, which would
    // make time pass twice as fast.
    if (!Ticking()) InvokeRepeating([this] { Tick(); }, 0.1f, 0.1f);
    ShowProgress();
}

void TimerBlock::OnDisable() { CancelInvoke(); }

bool TimerBlock::Ticking() const { return IsInvoking(); }

// Clamped to 0..MaxTimeCounter: with 50 seconds left and a maximum of 60, adding 15 gives 60.
void TimerBlock::AddSeconds(float seconds) {
    timeRemaining = std::clamp(timeRemaining + seconds, 0.0f, static_cast<float>(MaxTimeCounter));
    ShowProgress();
}

void TimerBlock::PauseTimer() { CancelInvoke(); }

void TimerBlock::ResumeTimer() {
    // The timer stays paused while the end of the game is being decided.
    if (GamePlay* play = GamePlay::Instance(); play && !play->TimerMayRun()) return;
    if (!Ticking() && isActiveAndEnabled()) InvokeRepeating([this] { Tick(); }, 0.1f, 0.1f);
}

// Takes the value as given, without the clamp of AddSeconds. ShowProgress limits the bar to a full
// one.
void TimerBlock::SetTime(float seconds) {
    timeRemaining = seconds;
    ShowProgress();
}

void TimerBlock::ShowProgress() {
    if (imageProgress) imageProgress->fillAmount = std::clamp(timeRemaining / static_cast<float>(MaxTimeCounter), 0.0f, 1.0f);
    // Rounded up, so 0 shows only when the time is out.
    if (txtSeconds) txtSeconds->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, timeRemaining) - 0.001f)));
}

void TimerBlock::Tick() {
    timeRemaining -= 0.1f;
    ShowProgress();
    if (timeRemaining <= 0.0f) {
        // Ticking stops before the end is reported, so a single run-out reports it once.
        PauseTimer();
        if (GamePlay* play = GamePlay::Instance()) play->OnTimeOver();
    }
}

// Runs out quietly: unlike TimerBlock::Tick it does not report to GamePlay, so the help cannot end
// a game.
void Timer_Help::Tick() {
    timeRemaining -= 0.1f;
    if (timeRemaining <= 0.0f) {
        PauseTimer();
        return;
    }
    ShowProgress();
}

// Starts ticking without asking GamePlay, unlike ResumeTimer, so a pending end of game does not
// hold it back.
void Timer_Help::ResumeHelpTimer() {
    engine::Log::Error("Resuming Time Slider.");
    if (!Ticking() && isActiveAndEnabled()) InvokeRepeating([this] { Tick(); }, 0.1f, 0.1f);
}

// Alert and rescue.

void GamePlayUI::Describe(engine::Settings<GamePlayUI>& s) {
    s.Field("alertWindow", &GamePlayUI::alertWindow);
    s.Field("txtAlertText", &GamePlayUI::txtAlertText);
}

void GamePlayUI::RegisterMessages(engine::MessageTable& table) { table.Add("OnPauseButtonPressed", &GamePlayUI::OnPauseButtonPressed); }

// Looks for the alert text under the window's first child when it is not set.
void GamePlayUI::Start() {
    if (!txtAlertText && alertWindow && alertWindow->childCount() > 0)
        txtAlertText = Ref<engine::Text>(alertWindow->GetChild(0).GetComponentInChildren<engine::Text>(true));
}

void GamePlayUI::OnPauseButtonPressed() {
    if (GamePlay* play = GamePlay::Instance()) play->Pause();
}

// The texts are localization keys, shared by the alert and the rescue screen. The last return
// covers a value outside the enum.
std::string GamePlayUI::ReasonTag(GameOverReason reason) {
    switch (reason) {
    case GameOverReason::OUT_OF_MOVES: return "txt-out-moves";
    case GameOverReason::BOMB_COUNTER_ZERO: return "txt-bomb-blast";
    case GameOverReason::TIME_OVER: return "txt-time-over";
    }
    return "txt-out-moves";
}

namespace {
// Shows the alert after half a second, leaves it up for 1.5 seconds and then opens the rescue
// screen, 2 seconds after the game stopped. The Refs are tested after each wait because the screen
// may have changed meanwhile.
engine::Routine RescueSequence(GamePlayUI* ui, GameOverReason reason) {
    if (ui->txtAlertText) LocalizationManagerMagic::SetLocalizedText(*ui->txtAlertText, GamePlayUI::ReasonTag(reason));
    co_await engine::WaitForSeconds(0.5f);
    if (ui->alertWindow) {
        ui->alertWindow->SetActive(true);
        ui->alertWindow->transform().SetAsLastSibling();
    }
    co_await engine::WaitForSeconds(1.5f);
    if (ui->alertWindow) ui->alertWindow->SetActive(false);
    if (StackManager* stack = StackManager::Instance(); stack && stack->recueScreen) stack->Activate(stack->recueScreen.Get());
}
} // namespace

void GamePlayUI::ShowRescue(GameOverReason reason) {
    // Stored for Rescue::OnEnable, which reads it when the rescue screen opens.
    currentGameOverReson = reason;
    if (GamePlay* play = GamePlay::Instance(); play && HasTimer(GameController::gameMode) && play->timeSlider) play->timeSlider->PauseTimer();
    StartCoroutine(RescueSequence(this, reason));
}

void Rescue::Describe(engine::Settings<Rescue>& s) {
    s.Field("btnWatchVideo", &Rescue::btnWatchVideo);
    s.Field("txtRescueReason", &Rescue::txtRescueReason);
    s.Field("rescueCost", &Rescue::rescueCost, 200).Min(0);
}

void Rescue::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnRescueWithCoinsPressed", &Rescue::OnRescueWithCoinsPressed);
    table.Add("OnCloseButtonPressed", &Rescue::OnCloseButtonPressed);
    table.Add("OnWatchVideoPressed", &Rescue::OnWatchVideoPressed);
}

void Rescue::OnEnable() {
    if (txtRescueReason && GamePlayUI::Instance())
        LocalizationManagerMagic::SetLocalizedText(*txtRescueReason, GamePlayUI::ReasonTag(GamePlayUI::Instance()->currentGameOverReson));
    if (btnWatchVideo) {
        // The video button is shown dimmed and cannot be pressed, which leaves coins or closing as
        // the choices.
        btnWatchVideo->interactable = false;
        if (auto* group = btnWatchVideo->GetComponent<engine::CanvasGroup>()) group->alpha = 0.3f;
    }
}

void Rescue::OnRescueWithCoinsPressed() {
    if (!InputManager::canInput()) return;
    StackManager* stack = StackManager::Instance();
    GamePlay* play = GamePlay::Instance();
    // Only a rescue still on offer is paid for.
    if (!play || !play->RescueOnOffer()) {
        if (stack) stack->Deactivate(&gameObject());
        return;
    }
    CurrencyManager* coins = CurrencyManager::Instance();
    // The coins are taken first, and the rescue is granted only if that succeeded. With a price of
    // 200 and a balance of 100 nothing is deducted, and the shop opens with the rescue screen
    // still active, so the offer stays pending.
    if (coins && coins->deductBalance(rescueCost)) {
        play->OnRescueDone(false);
        if (stack) stack->Deactivate(&gameObject());
    } else if (stack && stack->shopScreen) {
        stack->Activate(stack->shopScreen.Get());
    }
}

void Rescue::OnCloseButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    // Declining ends the game for good. OnGameOver ignores the call if the round is already over.
    if (GamePlay* play = GamePlay::Instance()) play->OnGameOver();
    if (StackManager* stack = StackManager::Instance()) stack->Deactivate(&gameObject());
}

void Rescue::OnWatchVideoPressed() { (void)InputManager::canInput(); }
