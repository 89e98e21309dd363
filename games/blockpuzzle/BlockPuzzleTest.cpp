/*
 * Tests the block puzzle's rules, first through functions that need no scene and then in the
 * loaded scene, using the BlockPuzzleScene fixture to start a mode, fill cells and place shapes.
 * The world's time is moved on by hand, so each Advance is there to get past a delayed step, or to
 * stop just short of one: a line check, a refill, a rescue screen or a debounce. Many cases write
 * counters, scores or saved values directly to reach a rare state quickly, and the expectations
 * after that depend on the order of these steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/World.h"
#include "games/blockpuzzle/BlockPuzzleTestSupport.h"
#include "games/blockpuzzle/BlockPuzzleTypes.h"
#include "games/blockpuzzle/LocalizationManagerMagic.h"

namespace {

using bptest::BlockPuzzleScene;

// Covers the edges of the grouping: no comma up to three digits, two commas from seven, and a
// plain 0 for zero. Text that is no number parses to 0 instead of failing.
TEST(BlockPuzzleFormat, DigitGroupsAndTheirParse) {
    EXPECT_EQ(FormatGrouped(1234), "1,234");
    EXPECT_EQ(FormatGrouped(999), "999");
    EXPECT_EQ(FormatGrouped(1234567), "1,234,567");
    EXPECT_EQ(FormatGrouped(0), "0");
    EXPECT_EQ(ParseGrouped("1,234"), 1234);
    EXPECT_EQ(ParseGrouped("coins"), 0);
}

// The gap between bombs narrows as the game goes on: 5 moves up to move 10, 4 up to 30, 3 up to 48
// and 2 up to 60.
TEST(BlockPuzzleRules, BombScheduleFollowsTheMoveCount) {
    std::set<int> bombs;
    for (int m = 1; m <= 60; ++m)
        if (GamePlay::IsBombMove(m)) bombs.insert(m);
    const std::set<int> expected = {5, 10, 14, 18, 22, 26, 30, 33, 36, 39, 42, 45, 48, 50, 52, 54, 56, 58, 60};
    EXPECT_EQ(bombs, expected);
}

// The board's geometry with the editor's default sizes.
TEST_F(BlockPuzzleScene, BoardIsCentredAndNamedByRowAndColumn) {
    StartGame(GameModeBlock::CLASSIC);
    // Eight cells have seven steps of 75 between the first centre and the last, 525 in all;
    // starting half of that from the middle centres the board.
    const GameBoardGenerator& board = *GameBoardGenerator::Instance();
    // The scene's cells are 70 wide with a gap of 5: -(75 * 7) / 2 rounds toward zero.
    EXPECT_EQ(board.startPosx, -262);
    EXPECT_EQ(board.startPosy, 262);
    EXPECT_EQ(Cell(3, 7).name(), "Block-3-7");
    EXPECT_EQ(Cell(3, 7).rowID, 3);
    EXPECT_EQ(Cell(3, 7).columnID, 7);
}

// Each of the shape's four blocks scores 10, and the lines completed by the same move add 100 for
// one, 600 for three and 1500 for five, so lines broken together pay more than the same lines one
// by one.
TEST_F(BlockPuzzleScene, PlacementScoresBlocksAndLines) {
    struct Case {
        const char* what;
        int shape;  // a four-block shape
        int row, column;
        // Chooses the cells filled before the move. It has to leave the shape's own cells free and
        // fill the rest of the lines meant to break.
        std::function<bool(int, int)> prefill;
        int expected;
    };
    const std::vector<Case> cases = {
        {"nothing completed", 5, 0, 0, [](int, int) { return false; }, 40},
        {"one row", 5, 0, 0, [](int r, int c) { return r == 0 && c >= 4; }, 140},
        // The square on rows 0-1, columns 0-1 with both rows and column 0 otherwise full.
        {"two rows and a column", 9, 0, 0, [](int r, int c) { return (r <= 1 && c >= 2) || (c == 0 && r >= 2); }, 640},
        // The bar on row 3, columns 0-3, with that row and those columns otherwise full.
        {"five lines", 5, 3, 0, [](int r, int c) { return (r == 3 && c >= 4) || (c <= 3 && r != 3); }, 40 + 1500},
    };
    for (const Case& t : cases) {
        StartGame(GameModeBlock::CLASSIC);
        FillWhere(t.prefill);
        // Only the difference is checked, so a case does not depend on the score the game starts
        // with.
        const int before = Score();
        ASSERT_TRUE(Place(GiveShape(0, t.shape), t.row, t.column)) << t.what;
        EXPECT_EQ(Score() - before, t.expected) << t.what;
    }
}

TEST_F(BlockPuzzleScene, FirstBlockLandsOnTheCellAndTheOthersKeepTheirOffsets) {
    StartGame(GameModeBlock::CLASSIC);
    // Shape 12's first block is at row 0, column 1 of its own grid.
    ShapeInfo& shape = GiveShape(0, 12);
    // X is the row and Y the column here: 0 and 1 for a first block at row 0, column 1.
    ASSERT_EQ(shape.startOffsetX, 0);
    ASSERT_EQ(shape.startOffsetY, 1);
    ASSERT_TRUE(Place(shape, 5, 5));
    std::set<std::pair<int, int>> filled;
    for (auto& ref : Play().blockGrid)
        if (ref->isFilled) filled.insert({ref->rowID, ref->columnID});
    // Dropping that first block on (5, 5) shifts the shape's grid by five rows and four columns,
    // so its blocks at (1, 0) and (1, 1) land on (6, 4) and (6, 5).
    EXPECT_EQ(filled, (std::set<std::pair<int, int>>{{5, 5}, {6, 4}, {6, 5}}));
    EXPECT_EQ(Cell(6, 4).blockID, 12);
}

// A refused drop must leave no trace: no move is counted, and the one filled cell at the end is
// the one the test filled itself. From column 6 the bar of four would reach column 9, while the
// board ends at 7.
TEST_F(BlockPuzzleScene, AShapeThatDoesNotFitGoesBack) {
    StartGame(GameModeBlock::CLASSIC);
    ShapeInfo& bar = GiveShape(0, 5);
    EXPECT_FALSE(Place(bar, 0, 6)) << "two of its blocks would be off the board";
    Fill(2, 2);
    EXPECT_FALSE(Place(bar, 2, 0)) << "one target is filled";
    EXPECT_EQ(Play().MoveCount, 0);
    EXPECT_EQ(FilledCount(), 1);
}

TEST_F(BlockPuzzleScene, FitCheckLooksAtEveryEmptyCellAndShape) {
    StartGame(GameModeBlock::CLASSIC);
    ShapeInfo& bar5 = GiveShape(0, 7);
    ShapeInfo& square = GiveShape(1, 9);
    // Only a one-cell hole in each row: neither shape fits anywhere.
    FillWhere([](int r, int c) { return c != r; });
    EXPECT_FALSE(Play().CanExistingBlocksPlaced({&bar5, &square}));
    // An empty list of shapes counts as nothing fitting.
    EXPECT_FALSE(Play().CanExistingBlocksPlaced({}));
    ShapeInfo& single = GiveShape(2, 0);
    // One shape that fits is enough, even as the last in the list: the single block goes into a
    // hole on the diagonal.
    EXPECT_TRUE(Play().CanExistingBlocksPlaced({&bar5, &square, &single}));
}

// The pool is used up before it is filled again. Weights of 1, 1 and 3 make a round of five deals,
// in which shape 9 comes exactly three times, and the second round has to give the same counts.
// The order within a round is left open.
TEST_F(BlockPuzzleScene, ThePoolDealsEachShapeByItsWeightEveryRound) {
    StartGame(GameModeBlock::CLASSIC);
    // A list of its own with copies of three real shapes, so that the weights can be changed
    // without altering the game's list.
    auto list = std::make_shared<ShapeBlockList>();
    const ShapeBlockList& real = *Spawner().ActiveShapeBlockModule;
    for (int id : {0, 1, 9}) list->ShapeBlocks.push_back(*real.Find(id));
    list->ShapeBlocks[0].spawnProbability = 1;
    list->ShapeBlocks[1].spawnProbability = 1;
    list->ShapeBlocks[2].spawnProbability = 3;
    Spawner().ActiveShapeBlockModule = engine::AssetRef<ShapeBlockList>("test", list);
    // Without this the pool could still hold entries drawn from the former list, and the first
    // round would be off.
    Spawner().shapeBlockProbabilityPool.clear();
    for (int round = 0; round < 2; ++round) {
        std::map<int, int> dealt;
        for (int i = 0; i < 5; ++i) {
            Spawner().AddRandomShapeToContainer(*Spawner().ShapeContainers[1]);
            auto shapes = Spawner().ShapeContainers[1]->GetComponentsInChildren<ShapeInfo>();
            // The shape just dealt is the last one in the container, whatever the container held
            // before.
            dealt[shapes.back()->ShapeID]++;
        }
        EXPECT_EQ(dealt, (std::map<int, int>{{0, 1}, {1, 1}, {9, 3}})) << "round " << round;
    }
}

// With nothing to deal, the spawner has to write a log message and leave the container as it is,
// rather than draw from an empty pool. The old pool is cleared so that the empty list is really
// consulted.
TEST_F(BlockPuzzleScene, AnEmptyPoolLeavesTheContainerEmpty) {
    StartGame(GameModeBlock::CLASSIC);
    ClearContainers();
    Spawner().ActiveShapeBlockModule = engine::AssetRef<ShapeBlockList>("empty", std::make_shared<ShapeBlockList>());
    Spawner().shapeBlockProbabilityPool.clear();
    Spawner().AddRandomShapeToContainer(*Spawner().ShapeContainers[0]);
    EXPECT_EQ(Spawner().ShapeContainers[0]->childCount(), 0u);
    EXPECT_TRUE(logs.Contains("deals no shape"));
}

TEST_F(BlockPuzzleScene, ShapesPackToTheLeftAndRefillByMode) {
    StartGame(GameModeBlock::CLASSIC);
    ClearContainers();
    ShapeInfo* a = Spawner().CreateShapeWithID(*Spawner().ShapeContainers[1], 0);
    ShapeInfo* b = Spawner().CreateShapeWithID(*Spawner().ShapeContainers[2], 1);
    Spawner().ReorderShapes();
    EXPECT_EQ(a->transform().parent(), &Spawner().ShapeContainers[0]->transform());
    EXPECT_EQ(b->transform().parent(), &Spawner().ShapeContainers[1]->transform());
    // The text has a place for each container in order, with -1 for an empty one.
    EXPECT_EQ(Spawner().GetAllOnBoardShapeNames(), "0,1,-1");
    // CLASSIC waits for the last shape; BLAST refills a used container at once.
    Spawner().FillShapeContainer();
    EXPECT_EQ(Spawner().OnBoardShapes().size(), 2u);

    StartGame(GameModeBlock::BLAST);
    ASSERT_EQ(Spawner().OnBoardShapes().size(), 3u);
    ASSERT_TRUE(Place(*Spawner().OnBoardShapes()[0], 0, 0));
    runtime.world.Advance(0.5f);
    EXPECT_EQ(Spawner().OnBoardShapes().size(), 3u);
}

// Only two shapes are on offer, so the first placement leaves one and must not bring new ones,
// even after half a second. The second placement uses up the last shape, and then all three
// containers are filled.
TEST_F(BlockPuzzleScene, ClassicDealsAgainOnlyWhenEveryShapeIsUsed) {
    StartGame(GameModeBlock::CLASSIC);
    ClearContainers();
    ShapeInfo& s0 = GiveShape(0, 0);
    ShapeInfo& s1 = *Spawner().CreateShapeWithID(*Spawner().ShapeContainers[1], 0);
    ASSERT_TRUE(Place(s0, 0, 0));
    runtime.world.Advance(0.5f);
    EXPECT_EQ(Spawner().OnBoardShapes().size(), 1u);
    ASSERT_TRUE(Place(s1, 7, 7));
    runtime.world.Advance(0.5f);
    EXPECT_EQ(Spawner().OnBoardShapes().size(), 3u);
}

// A fast second drag must not change which cells the first placement checks for lines.
// Through the event system, as the mouse does: a press anywhere on a container takes its shape,
// the shape is dropped on a cell, and the game screen's own pause button still gets its click.
TEST_F(BlockPuzzleScene, PointerDragsFromAContainerAndScreenButtonsStillClick) {
    StartGame(GameModeBlock::CLASSIC);
    ShapeInfo& single = GiveShape(1, 0);
    runtime.world.Advance(0.5f);
    auto bounds = [this](engine::GameObject& o) {
        // Bounds are also read right after a pointer event, before another step has run, so the
        // layout is brought up to date on each call.
        runtime.layout.Update();
        const auto* node = runtime.layout.Find(o);
        EXPECT_NE(node, nullptr);
        return node ? node->bounds : engine::Rect();
    };
    auto& events = runtime.events;
    const engine::Rect container = bounds(*Spawner().ShapeContainers[1]);
    const engine::Vector2 corner(container.xMin() + 4.0f, container.yMin() + 4.0f);
    ASSERT_EQ(events.HitTest(corner), Spawner().ShapeContainers[1].Get()) << "the corner is off the shape's blocks";
    events.PointerDown(corner);
    runtime.world.Advance(1.0f / 60);
    EXPECT_EQ(Play().currentShape.Get(), &single);
    // Move once, then by what still separates the shape's block from the cell's centre.
    engine::Vector2 p = corner + engine::Vector2(0.0f, 40.0f);
    events.PointerMove(p);
    // Measured after a first move because a dragged shape need not sit right under the pointer.
    // Moving the pointer by target minus block works for whatever offset there is, as long as the
    // shape follows the pointer one to one.
    const engine::Vector3 block = single.firstBlock.block->position();
    const engine::Vector2 target = bounds(Cell(3, 4).gameObject()).center();
    p = p + engine::Vector2(target.x - block.x, target.y - block.y);
    events.PointerMove(p);
    events.PointerUp(p);
    runtime.world.Advance(0.3f);
    EXPECT_TRUE(Cell(3, 4).isFilled);
    EXPECT_EQ(Play().MoveCount, 1);
    EXPECT_EQ(Score(), 10);
    // The floating "+10" shows over the placed block, not where the layout last had it.
    engine::GameObject* floating = runtime.world.Find("/Canvas/GamePlay/ScoreFloat");
    ASSERT_TRUE(floating && floating->activeSelf());
    const engine::Vector2 shown = bounds(*floating).center();
    EXPECT_NEAR(shown.x, target.x, 2.0f);
    EXPECT_NEAR(shown.y, target.y, 2.0f);

    engine::GameObject* pause = runtime.world.Find("/Canvas/GamePlay/TopBar/PauseButton");
    ASSERT_NE(pause, nullptr);
    const engine::Vector2 centre = bounds(*pause).center();
    events.PointerDown(centre);
    events.PointerUp(centre);
    runtime.world.Advance(0.1f);
    EXPECT_TRUE(Stack().pauseSceen->activeSelf());
}

TEST_F(BlockPuzzleScene, TheLineCheckUsesTheCellsPlacedAtRelease) {
    StartGame(GameModeBlock::CLASSIC);
    FillWhere([](int r, int c) { return r == 0 && c >= 4; });
    ShapeInfo& bar = GiveShape(0, 5);
    ShapeInfo& other = *Spawner().CreateShapeWithID(*Spawner().ShapeContainers[1], 0);
    // The bar's cells are filled now, while the line check comes a little later; this gap is what
    // the test needs.
    ASSERT_TRUE(Play().TryPlaceShapeAt(bar, Cell(0, 0)));
    // Before the check runs, the next shape is dragged over another cell.
    Play().currentShape = engine::Ref<ShapeInfo>(&other);
    // Rewrites highlightingBlocks, here to the single cell (5, 5). A line check that read this
    // list would look at row 5 and column 5 and miss the row the bar has just completed.
    ASSERT_TRUE(Play().CanPlaceShape(Cell(5, 5)));
    runtime.world.Advance(0.2f);
    EXPECT_EQ(Score(), 140) << "the row the bar completed broke";
    EXPECT_FALSE(Cell(0, 0).isFilled);
    ASSERT_EQ(Play().highlightingBlocks.size(), 1u) << "the newer drag keeps its highlight";
    EXPECT_EQ(Play().highlightingBlocks[0].Get(), &Cell(5, 5));
}

TEST_F(BlockPuzzleScene, BrokenLinesAreEmptyAtOnceAndANewBlockSurvivesTheCascade) {
    StartGame(GameModeBlock::CLASSIC);
    FillWhere([](int r, int c) { return r == 7 && c >= 4; });
    ASSERT_TRUE(Play().TryPlaceShapeAt(GiveShape(0, 5), Cell(7, 0)));
    // Late enough for the line check to have emptied the row, yet early in the cascade, so that
    // column 7 still has its clearing animation ahead of it.
    runtime.world.Advance(0.11f);
    // The whole row is empty although its pictures still clear one after another.
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(Cell(7, c).isFilled) << c;
    EXPECT_TRUE(Cell(7, 7).ClearAnimationPending());
    ASSERT_TRUE(Place(GiveShape(1, 0), 7, 7));
    // Outlasts the whole cascade. A frame still drawn for the older clear would by now have faded
    // the new block or taken its sprite, which the next checks would notice.
    runtime.world.Advance(1.0f);
    EXPECT_TRUE(Cell(7, 7).isFilled);
    ASSERT_NE(Cell(7, 7).blockImage.Get(), nullptr);
    EXPECT_FALSE(Cell(7, 7).blockImage->sprite.name.empty()) << "the older cascade hid the new block";
    EXPECT_FLOAT_EQ(Cell(7, 7).blockImage->color.a, 1.0f);
}

TEST_F(BlockPuzzleScene, BombCountersRescueAndTheirDecisionGuard) {
    StartGame(GameModeBlock::BLAST);
    Cell(0, 0).ConvertToBomb(1);
    Cell(0, 1).ConvertToBomb(3);
    Cell(0, 2).ConvertToBomb(2);
    // Counter 1 reaches 0 and asks for a rescue; the other bomb reaching 0 meanwhile is set aside.
    Cell(0, 0).DecreaseCounter();
    ASSERT_EQ(Play().PendingEndOfGame(), GameOverReason::BOMB_COUNTER_ZERO);
    // The bomb at (0, 2) goes from 2 to 0 while the first decision is still open. Neither it nor
    // the report of no possible move may replace the pending reason or start a second rescue.
    Cell(0, 2).DecreaseCounter();
    Cell(0, 2).DecreaseCounter();
    Play().OnUnableToPlaceShape();
    EXPECT_EQ(Play().PendingEndOfGame(), GameOverReason::BOMB_COUNTER_ZERO) << "the first reason is kept";
    EXPECT_FALSE(Play().TakesInput());
    // The rescue screen does not open at once, so the test waits past its delay before answering
    // it.
    runtime.world.Advance(2.5f);
    EXPECT_TRUE(Stack().recueScreen->activeSelf());
    Play().OnRescueDone(false);
    runtime.world.Advance(0.6f);
    // 0 -> 4 -> 3, 3 -> 2, and the one at 0 likewise.
    EXPECT_EQ(Cell(0, 0).bombCounter, 3);
    // This bomb had not run out, yet it drops from 3 to 2: the rescue ends with a countdown over
    // the bombs, which is also why those that were reset to 4 stand at 3.
    EXPECT_EQ(Cell(0, 1).bombCounter, 2);
    EXPECT_EQ(Cell(0, 2).bombCounter, 3);
    EXPECT_FALSE(Play().PendingEndOfGame().has_value());
    EXPECT_EQ(Play().TotalRescueDone, 1);
}

TEST_F(BlockPuzzleScene, ABombLeftAtZeroFiresOnceTheRescueSettles) {
    StartGame(GameModeBlock::BLAST);
    Play().MaxAllowedRescuePerGame = -1;
    Play().OnUnableToPlaceShape();
    // A bomb outside the rescue's middle lines reaches 0 while the decision is pending.
    Cell(0, 0).ConvertToBomb(1);
    // The pending rescue keeps its own reason, so reaching 0 here is only noticed later. The
    // rescue then breaks the middle lines, which do not touch (0, 0), and the bomb stays on the
    // board at 0.
    Cell(0, 0).DecreaseCounter();
    ASSERT_EQ(Play().PendingEndOfGame(), GameOverReason::OUT_OF_MOVES);
    runtime.world.Advance(2.5f);
    Play().OnRescueDone(false);
    runtime.world.Advance(0.6f);
    // A bomb still at 0 must become the next reason once the first is settled; otherwise the game
    // would go on with a bomb that has already run out.
    EXPECT_EQ(Play().PendingEndOfGame(), GameOverReason::BOMB_COUNTER_ZERO);
}

TEST_F(BlockPuzzleScene, RescueLimitThenGameOverWithCoinsBestScoreAndNoSave) {
    StartGame(GameModeBlock::CLASSIC);
    // Stands for a saved game; the last check of this test expects the end of the game to have
    // deleted it.
    prefs.SetString("GameProgressCLASSIC", "<x/>");
    Play().OnUnableToPlaceShape();
    runtime.world.Advance(2.5f);
    ASSERT_TRUE(Stack().recueScreen->activeSelf());
    // 150 coins are not enough: the shop opens and nothing else changes.
    CurrencyManager::Instance()->coinBalance = 150;
    Stack().recueScreen->GetComponent<Rescue>()->OnRescueWithCoinsPressed();
    EXPECT_TRUE(Stack().shopScreen->activeSelf());
    EXPECT_EQ(CurrencyManager::Instance()->GetCoinBalance(), 150);
    EXPECT_EQ(Play().TotalRescueDone, 0);
    runtime.world.Advance(0.3f);
    Stack().Deactivate(Stack().shopScreen.Get());
    CurrencyManager::Instance()->coinBalance = 200;
    Stack().recueScreen->GetComponent<Rescue>()->OnRescueWithCoinsPressed();
    Stack().recueScreen->GetComponent<Rescue>()->OnRescueWithCoinsPressed();
    runtime.world.Advance(0.3f);
    Stack().recueScreen->GetComponent<Rescue>()->OnRescueWithCoinsPressed();
    EXPECT_EQ(CurrencyManager::Instance()->GetCoinBalance(), 0) << "paid once";
    // The balance alone would not prove this, since a further press could not be paid from 0
    // anyway. One counted rescue shows that the extra presses had no other effect either.
    EXPECT_EQ(Play().TotalRescueDone, 1);
    runtime.world.Advance(0.6f);
    // The out-of-moves rescue broke the middle three rows and columns: 6 lines.
    EXPECT_EQ(Score(), 1800);

    // Second time: no rescue left.
    ScoreManagerBlock::Instance()->Score = 1234;
    Play().OnUnableToPlaceShape();
    EXPECT_TRUE(logs.Contains("GameOver Called.."));
    runtime.world.Advance(0.1f);
    EXPECT_EQ(GamePlay::Instance(), nullptr) << "the game screen is gone";
    EXPECT_EQ(runtime.world.Find("/Canvas/GameOver/Window/Score")->GetComponent<engine::Text>()->text, "1,234");
    // The balance stood at 0 after the paid rescue, so these 10 coins come from the end of the
    // game.
    EXPECT_EQ(CurrencyManager::Instance()->GetCoinBalance(), 10);
    EXPECT_EQ(prefs.GetInt("BestScore_CLASSIC"), 1234);
    EXPECT_FALSE(prefs.HasKey("GameProgressCLASSIC"));
}

TEST_F(BlockPuzzleScene, OutOfMovesRescueIsClampedToASmallBoard) {
    // A saved two-by-two board sizes the grid; the rescue's 3 x 3 break keeps to it.
    GameController::gameMode = GameModeBlock::CLASSIC;
    // Each Row lists the cells of one board row, with -1 for an empty cell and a shape id for a
    // filled one, so only (1, 0) is free here. ShapeInfo uses -1 in the same way for the three
    // containers, which are all empty.
    prefs.SetString("GameProgressCLASSIC",
                    "<P><ModeName>CLASSIC</ModeName><BlockData><Row>0,0</Row><Row>-1,0</Row></BlockData><ShapeInfo>-1,-1,-1</ShapeInfo>"
                    "<Score>0</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
                    "<MovesCount>3</MovesCount></P>");
    prefs.SetInt("isBasicHelpShown", 1);
    // The saved game and the help flag are stored before this point, so that they are there when
    // the game screen opens and restores the board.
    LoadScene();
    Stack().ActivateGamePlay();
    runtime.world.Advance(0.1f);
    ASSERT_EQ(Play().blockGrid.size(), 4u);
    EXPECT_EQ(Play().MoveCount, 3);
    EXPECT_TRUE(Cell(0, 1).isFilled);
    EXPECT_FALSE(Cell(1, 0).isFilled);
    Play().OnUnableToPlaceShape();
    runtime.world.Advance(2.5f);
    Play().OnRescueDone(true);
    runtime.world.Advance(0.6f);
    // Rows 0-1 and columns 0-1: four lines, 1000 points.
    EXPECT_EQ(Score(), 1000);
    EXPECT_EQ(Play().TotalFreeRescueDone, 1);
}

// Placing a bomb can take the last spot that still fitted a shape, so the fit check has to run
// again after the bomb lands and not only after the player's move.
TEST_F(BlockPuzzleScene, ABombOnTheLastFreeSpotIsCheckedAgain) {
    StartGame(GameModeBlock::BLAST);
    // Row 3 keeps four empty cells; the two-block bar takes two, the bomb one of the others.
    // (0, 0) and (1, 1) keep columns 0 and 1 from completing and fit no bar.
    FillWhere([](int r, int c) { return !(r == 3 && c <= 3) && !(r == 0 && c == 0) && !(r == 1 && c == 1); });
    // Makes the next placement move 5, the first one on the bomb schedule.
    Play().MoveCount = 4;
    ASSERT_TRUE(Play().TryPlaceShapeAt(GiveShape(0, 1), Cell(3, 0)));
    // Stops before the bomb lands: columns 2 and 3 of row 3 are still free side by side, which is
    // just enough for another bar of two.
    runtime.world.Advance(0.35f);
    EXPECT_FALSE(Play().PendingEndOfGame().has_value()) << "the bar still fits";
    // Only bars in the containers when the bomb lands.
    ClearContainers();
    GiveShape(0, 1);
    runtime.world.Advance(0.4f);
    EXPECT_EQ(Play().MoveCount, 5);
    // The bomb may take either of the two cells; each way a single free cell is left beside it,
    // too short for the bar.
    EXPECT_TRUE(Cell(3, 2).isBomb || Cell(3, 3).isBomb);
    EXPECT_EQ((Cell(3, 2).isBomb ? Cell(3, 2) : Cell(3, 3)).bombCounter, 9);
    EXPECT_EQ(Play().PendingEndOfGame(), GameOverReason::OUT_OF_MOVES) << "nothing fits any more";
}

TEST_F(BlockPuzzleScene, TimerCountsDownGainsPerLineAndRescuesOnce) {
    StartGame(GameModeBlock::TIMED);
    TimerBlock& timer = *Play().timeSlider;
    EXPECT_TRUE(timer.gameObject().activeInHierarchy());
    const float start = timer.timeRemaining;
    runtime.world.Advance(1.0f);
    EXPECT_NEAR(timer.timeRemaining, start - 1.0f, 0.15f);
    timer.AddSeconds(100);
    EXPECT_FLOAT_EQ(timer.timeRemaining, 60.0f) << "clamped to the maximum";
    timer.SetTime(41.7f);
    ASSERT_NE(timer.txtSeconds.Get(), nullptr);
    EXPECT_EQ(timer.txtSeconds->text, "42") << "whole seconds left, rounded up";
    timer.SetTime(20);
    FillWhere([](int r, int c) { return r == 0 && c >= 4; });
    ASSERT_TRUE(Place(GiveShape(0, 5), 0, 0));
    // One broken row brings five seconds, from 20 to 25; the tolerance covers the time that runs
    // off while the placement settles.
    EXPECT_NEAR(timer.timeRemaining, 25.0f, 0.3f);
    // Leaves so little time that it runs out within the half second below.
    timer.SetTime(0.15f);
    runtime.world.Advance(0.5f);
    EXPECT_EQ(Play().PendingEndOfGame(), GameOverReason::TIME_OVER);
    EXPECT_FALSE(timer.Ticking());
    // The pause screen closing does not restart the timer while the rescue is pending.
    Stack().Activate(Stack().pauseSceen.Get());
    Stack().Deactivate(Stack().pauseSceen.Get());
    EXPECT_FALSE(timer.Ticking());
    runtime.world.Advance(2.5f);
    Play().OnRescueDone(true);
    runtime.world.Advance(0.6f);
    // The rescue sets the timer from 0 to 30 seconds, half of its maximum, and only with that does
    // it start ticking again.
    EXPECT_NEAR(timer.timeRemaining, 30.0f, 0.2f);
    EXPECT_TRUE(timer.Ticking());
}

TEST_F(BlockPuzzleScene, BackKeyFollowsTheTopScreen) {
    auto back = [this] {
        // The key is down for a single step, so one call is one press. The wait after it lets the
        // screens settle before the next press.
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        runtime.world.Step(1.0f / 60.0f);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        runtime.world.Advance(0.3f);
    };
    LoadScene();
    EXPECT_EQ(Stack().Peek(), "MainScreen");
    back();
    EXPECT_TRUE(Stack().quitConfirmGameScreen->activeSelf());
    back();
    EXPECT_FALSE(Stack().quitConfirmGameScreen->activeSelf());
    Stack().Activate(Stack().shopScreen.Get());
    back();
    EXPECT_TRUE(Stack().shopScreen->activeSelf()) << "the shop ignores the back key";
    Stack().Deactivate(Stack().shopScreen.Get());

    // Two taps on Play within the debounce open the mode choice once; the next tap is taken.
    MainScreen& main = *Stack().mainMenu->GetComponent<MainScreen>();
    main.OnPlayButtonPressed();
    // Closed by hand so that the second tap can be judged: had it been taken, the screen would be
    // open again.
    Stack().Deactivate(Stack().selectModeScreen.Get());
    main.OnPlayButtonPressed();
    EXPECT_FALSE(Stack().selectModeScreen->activeSelf());
    runtime.world.Advance(0.3f);
    main.OnPlayButtonPressed();
    EXPECT_TRUE(Stack().selectModeScreen->activeSelf());

    runtime.world.Advance(0.3f);
    // Both helps are marked as seen, so that no help lies over the game when the back key is
    // pressed.
    prefs.SetInt("isHelpShown_TIMED", 1);
    prefs.SetInt("isBasicHelpShown", 1);
    Stack().selectModeScreen->GetComponent<SelectMode>()->OnModeButtonPressed(2);
    runtime.world.Advance(1.2f);
    ASSERT_NE(GamePlay::Instance(), nullptr);
    back();
    EXPECT_TRUE(Stack().pauseSceen->activeSelf());
    // The timer shows whether the game is really paused: it must stand still while the pause
    // screen is open and run again once the back key has closed it.
    EXPECT_FALSE(Play().timeSlider->Ticking());
    back();
    EXPECT_FALSE(Stack().pauseSceen->activeSelf());
    EXPECT_TRUE(Play().timeSlider->Ticking());

    // Home from the pause screen: the game screen goes and its name with it.
    Stack().Activate(Stack().pauseSceen.Get());
    runtime.world.Advance(0.3f);
    Stack().pauseSceen->GetComponent<PausedScreen>()->OnHomeButtonPressed();
    runtime.world.Advance(0.3f);
    EXPECT_EQ(GamePlay::Instance(), nullptr);
    // A name left behind in the stack could later come up as the top screen and take the back key,
    // although its screen is gone.
    EXPECT_EQ(std::count(Stack().screenStack.begin(), Stack().screenStack.end(), "GamePlay"), 0);
    EXPECT_TRUE(Stack().mainMenu->activeSelf());
}

TEST_F(BlockPuzzleScene, HelpsShowOncePerInstallation) {
    struct Case {
        GameModeBlock mode;
        const char* popup;  // nullptr: only the basic help
    };
    const std::vector<Case> cases = {{GameModeBlock::TIMED, "Help-TimeMode"},
                                     {GameModeBlock::BLAST, "Help-Bomb-Mode"},
                                     {GameModeBlock::ADVANCE, "Help-Advance-Mode"},
                                     {GameModeBlock::CHALLENGE, nullptr}};
    for (const Case& t : cases) {
        // Each mode is started twice in the same installation: its popup has to show at the first
        // start and stay away at the second, while a mode without one shows none either time.
        for (int time = 0; time < 2; ++time) {
            // Keeps the basic help out of the way, so that only the mode's own popup is looked at.
            prefs.SetInt("isBasicHelpShown", 1);
            StartGame(t.mode, false);
            const bool popupShown = t.popup && runtime.world.Find(std::string("/Canvas/") + t.popup) != nullptr;
            EXPECT_EQ(popupShown, t.popup != nullptr && time == 0) << ModeName(t.mode) << " start " << time;
            // Closed through its own button, as a player would, before the mode is started again.
            if (popupShown) runtime.world.Find(std::string("/Canvas/") + t.popup)->GetComponent<HelpPopup>()->OnCloseButtonPressed();
            runtime.world.Advance(0.3f);
        }
    }
    // The basic help: shown until the first shape is picked up, then never again.
    prefs.DeleteKey("isBasicHelpShown");
    StartGame(GameModeBlock::CLASSIC, false);
    EXPECT_TRUE(Play().isHelpOnScreen);
    ASSERT_NE(runtime.world.Find("/Canvas/GamePlay/Help-Classic"), nullptr);
    Play().RemoveHelp();
    runtime.world.Advance(0.1f);
    EXPECT_EQ(runtime.world.Find("/Canvas/GamePlay/Help-Classic"), nullptr);
    EXPECT_EQ(prefs.GetInt("isBasicHelpShown"), 1);
    // The game screen is closed and opened again, because whether to show the help is decided at a
    // start.
    Stack().DeactivateGamePlay();
    runtime.world.Advance(0.1f);
    StartGame(GameModeBlock::CLASSIC, false);
    EXPECT_FALSE(Play().isHelpOnScreen);
}

TEST_F(BlockPuzzleScene, SoundMusicAndCoinsStartOnAndPayExactly) {
    LoadScene();
    AudioManagerBlock& audio = *AudioManagerBlock::Instance();
    EXPECT_TRUE(audio.isSoundEnabled);
    EXPECT_TRUE(audio.isMusicEnabled);
    CurrencyManager& coins = *CurrencyManager::Instance();
    EXPECT_EQ(coins.GetCoinBalance(), 100);
    audio.ToggleSoundStatus();
    // The stored number runs against the key's name: sound was on, and switching it over stores 1.
    EXPECT_EQ(prefs.GetInt("isSoundEnabled"), 1);
    coins.coinBalance = 200;
    // A price equal to the whole balance can still be paid, down to 0. With one coin less the
    // payment is refused and the balance stays untouched.
    EXPECT_TRUE(coins.deductBalance(200));
    EXPECT_EQ(coins.GetCoinBalance(), 0);
    coins.coinBalance = 199;
    EXPECT_FALSE(coins.deductBalance(200));
    EXPECT_EQ(coins.GetCoinBalance(), 199);
    // The label counts up to the balance.
    coins.AddCoinBalance(1000);
    // The balance is now 199 + 1000 = 1199; the second gives the label time to finish counting up.
    runtime.world.Advance(1.0f);
    EXPECT_EQ(runtime.world.Find("/Canvas/MainScreen/Coins/CoinText")->GetComponent<engine::Text>()->text, "1,199");
}

TEST_F(BlockPuzzleScene, ThemeTogglesAndColoursFollow) {
    LoadScene();
    UIThemeManager& themes = *UIThemeManager::Instance();
    EXPECT_TRUE(themes.isDarkThemeEnabled);
    engine::Image& background = *runtime.world.Find("/Canvas/Background")->GetComponent<engine::Image>();
    const engine::Color dark = background.color;
    // Opened before the theme changes, so that texts on a screen already showing have to take the
    // new colours too.
    Stack().Activate(Stack().gameOverScreen.Get());
    runtime.world.Advance(0.2f);
    themes.ToggleThemeStatus();
    // As with the sound setting, the number runs against the key's name: leaving the dark theme
    // stores 1.
    EXPECT_EQ(prefs.GetInt("isDarkThemeEnabled"), 1);
    EXPECT_NE(background.color.r, dark.r);
    EXPECT_EQ(background.color.r, themes.ColorOf("bg")->r);
    // The panel's texts, the coin reward too, stay readable on the light panel.
    for (const char* path : {"/Canvas/GameOver/Window/Score", "/Canvas/GameOver/Window/Reward/RewardText"})
        EXPECT_EQ(runtime.world.Find(path)->GetComponent<engine::Text>()->color.r, themes.ColorOf("text")->r) << path;
}

} // namespace
