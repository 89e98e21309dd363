// The well, the piece and the input on a small fixture built in code: shapes from a scripted
// source, frames of 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/DataStakko.h"
#include "games/fallingblocks/InputHandler.h"
#include "games/fallingblocks/Piece.h"

namespace {

using engine::Vector2Int;
using engine::Vector3Int;

// Turns only the shape's own cells: no board, position or wall kick takes part. CellsOf gives the
// spawn cells, and direction is 1 for clockwise or -1 for counter-clockwise.
Cells Turned(Tetromino shape, int direction, int times) {
    Cells cells = DataStakko::CellsOf(shape);
    for (int i = 0; i < times; ++i) Piece::ApplyRotationMatrix(cells, shape, direction);
    return cells;
}

TEST(FallingBlocksData, QuarterTurnsFollowTheTableAndComeBack) {
    EXPECT_FLOAT_EQ(DataStakko::cos, -4.371139e-8f);
    // The quarter turn's cosine is a tiny negative float and not zero, yet the turned cells
    // checked below have to land exactly on whole numbers.
    EXPECT_NE(DataStakko::cos, 0.0f);
    for (int s = 0; s < TETROMINO_COUNT; ++s) {
        const auto shape = static_cast<Tetromino>(s);
        SCOPED_TRACE(DataStakko::Name(shape));
        const Cells start = DataStakko::CellsOf(shape);
        const bool centred = shape == Tetromino::I || shape == Tetromino::O;
        Cells once = Turned(shape, 1, 1);
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2Int c = start[i];
            const Vector2Int want = centred ? Vector2Int(c.y, 1 - c.x) : Vector2Int(c.y, -c.x);
            EXPECT_EQ(once[i], want) << "clockwise, cell " << i;
        }
        Cells back = Turned(shape, -1, 1);
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2Int c = start[i];
            const Vector2Int want = centred ? Vector2Int(1 - c.y, c.x) : Vector2Int(-c.y, c.x);
            EXPECT_EQ(back[i], want) << "counter-clockwise, cell " << i;
        }
        // The cells are compared index by index, so after four turns each one must be back in its
        // own slot, not merely somewhere in the same outline.
        EXPECT_EQ(Turned(shape, 1, 4), start);
        EXPECT_EQ(Turned(shape, -1, 4), start);
        Cells there = Turned(shape, 1, 1);
        Piece::ApplyRotationMatrix(there, shape, -1);
        EXPECT_EQ(there, start);
    }
}

TEST(FallingBlocksData, KickRowsComeFromTheOldOrientation) {
    // Clockwise rows are twice the old orientation. Counter-clockwise rows are one less, wrapped
    // into 0 to 7: from 3 it is 3 * 2 - 1 = 5, and from 0 it is -1, which wraps to 7.
    const int clockwise[] = {0, 2, 4, 6};
    const int counter[] = {7, 1, 3, 5};
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(Piece::WallKickIndex(a, 1), clockwise[a]);
        EXPECT_EQ(Piece::WallKickIndex(a, -1), counter[a]);
    }
    // Row 7 serves the counter-clockwise turn out of orientation 0. Its first offset is (0, 0),
    // the turn in place.
    const auto& zeroToL = DataStakko::WallKicksJLOSTZ[7];
    const Vector2Int want[] = {{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(zeroToL[static_cast<std::size_t>(i)], want[i]);
    EXPECT_EQ(DataStakko::WallKicksI[0][1], Vector2Int(-2, 0));
    // Addresses are compared: O has no table of its own and shares the one for J, L, S, T and Z.
    EXPECT_EQ(&DataStakko::WallKicksOf(Tetromino::O), &DataStakko::WallKicksJLOSTZ);
}

// Builds a Board, its Tilemap child, a Piece and an InputHandler by hand, with no scene document.
// Each test queues its shapes with Start, drives the objects directly or through the input, and
// lets time pass with Frames. The two listeners record line clears and game ends for the
// assertions.
class Well : public testing::Test {
protected:
    Well() {
        shapes = std::make_shared<TetrominoDataSO>();
        for (int s = 0; s < TETROMINO_COUNT; ++s) {
            TetrominoData data;
            data.tetromino = static_cast<Tetromino>(s);
            data.tile = std::string("t") + DataStakko::Name(data.tetromino);
            shapes->_tetrominoes.push_back(data);
        }
        // Validation runs after the list is filled, because an empty list makes it log an error.
        shapes->OnValidate();
        // A plain pointer to the fixture's own source, so the shapes come out in the order that
        // Start pushes them.
        shapes->random = &draws;
        engine::GameObject& object = runtime.world.CreateObject("Board");
        runtime.world.CreateObject("Tilemap", &object).AddComponent<engine::Tilemap>();
        board = &object.AddComponent<Board>();
        piece = &object.AddComponent<Piece>();
        board->_tetrominoData = engine::AssetRef<TetrominoDataSO>("shapes", shapes);
        input = &runtime.world.CreateObject("Input").AddComponent<InputHandler>();
        input->Initialize(*piece, *board);
        board->OnClearLines.AddListener([this](int n) { clears.push_back(n); });
        board->OnGameEnd.AddListener([this] { ++ends; });
    }
    // Starts a game whose first shapes are the given ones (current, next, then the rest).
    void Start(std::initializer_list<Tetromino> queue) {
        // The whole queue is pushed before StartGame, which already needs the current and the next
        // shape.
        for (Tetromino t : queue) draws.PushInt(static_cast<int>(t));
        // A failed ASSERT leaves this helper only; the test that called it runs on.
        ASSERT_TRUE(board->StartGame());
        input->StartGame();
    }
    // Fills columns -5 to 4 of one row. The default gap of 99 lies outside them, so without a
    // second argument the row is full.
    void Fill(int row, int gapColumn = 99) {
        for (int x = -5; x < 5; ++x)
            if (x != gapColumn) Tiles().SetTile(Vector3Int(x, row, 0), "x");
    }
    engine::Tilemap& Tiles() { return *board->Tiles(); }
    bool At(int x, int y) { return Tiles().HasTile(Vector3Int(x, y, 0)); }
    void Frames(float seconds) { runtime.world.Advance(seconds); }
    float Now() { return runtime.world.time.time; }

    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::ScriptedRandomSource draws{9};
    std::shared_ptr<TetrominoDataSO> shapes;
    Board* board = nullptr;
    Piece* piece = nullptr;
    InputHandler* input = nullptr;
    std::vector<int> clears;
    int ends = 0;
};

// The well is 10 columns by 20 rows: x from -5 to 4 and y from -10 to 9, both ends included.
TEST_F(Well, BoundsAndSpawnRows) {
    const BoardBounds b = board->Bounds();
    EXPECT_TRUE(b.Contains(-5, -10));
    EXPECT_TRUE(b.Contains(4, 9));
    EXPECT_FALSE(b.Contains(5, 0));
    EXPECT_FALSE(b.Contains(0, 10));
    EXPECT_FALSE(b.Contains(-6, 0));
    EXPECT_FALSE(b.Contains(0, -11));
    Start({Tetromino::I, Tetromino::T});
    // The spawn origin is (-1, 8) and the I's cells are (-1, 1) to (2, 1), which gives columns -2
    // to 1 in row 9.
    EXPECT_TRUE(At(-2, 9) && At(-1, 9) && At(0, 9) && At(1, 9)) << "the I takes the top row";
    EXPECT_EQ(Tiles().tileCount(), 4u);
}

TEST_F(Well, AKickedTurnAtTheLeftWallAndFailedTurnsRestoreEverything) {
    Start({Tetromino::T, Tetromino::O});
    piece->Rotate(1); // to R
    ASSERT_EQ(piece->_rotationIndex, 1);
    while (piece->MoveShape(Vector2Int(-1, 0))) {
    }
    // R at the wall: cells in columns -5 and -4, so the origin is x = -5.
    EXPECT_EQ(piece->position.x, -5);
    const int y = piece->position.y;
    // Turning in place would put a cell at column -6, outside the well. The kick row for a
    // clockwise turn from 1 is 2, and its second offset moves the origin from -5 to -4.
    piece->Rotate(1);
    EXPECT_EQ(piece->_rotationIndex, 2);
    EXPECT_EQ(piece->position, Vector3Int(-4, y, 0)) << "second offset of R->2, one column right";

    // Walled in on every side: no offset fits, nothing changes.
    board->ResetBoard();
    Start({Tetromino::J, Tetromino::O});
    piece->MoveShape(Vector2Int(0, -1));
    const Cells cells = piece->cells;
    const Vector3Int at = piece->position;
    board->Clear(*piece);
    // The whole well is filled, then the piece's own four cells are opened again and the piece is
    // drawn there, so every other position overlaps a block.
    for (int x = -5; x < 5; ++x)
        for (int row = -10; row < 10; ++row) Tiles().SetTile(Vector3Int(x, row, 0), "x");
    for (const auto& c : cells) Tiles().SetTile(Vector3Int(at.x + c.x, at.y + c.y, 0), "");
    board->Set(*piece);
    // All the offsets fail here. Cells, position and orientation must be put back together, or the
    // drawn tiles and the piece's state would disagree.
    piece->Rotate(-1);
    EXPECT_EQ(piece->cells, cells);
    EXPECT_EQ(piece->position, at);
    EXPECT_EQ(piece->_rotationIndex, 0);

    board->ResetBoard();
    Start({Tetromino::O, Tetromino::O});
    const Vector3Int o = piece->position;
    const Cells oCells = piece->cells;
    // Four clockwise turns and one back leave a net quarter turn, so the O does not finish on its
    // starting orientation.
    for (int i = 0; i < 4; ++i) piece->Rotate(1);
    piece->Rotate(-1);
    EXPECT_EQ(piece->position, o) << "an O never moves";
    // Compared as sets because a turn passes the O's cells round among themselves: (0, 1) goes to
    // (1, 1). The outline stays while the order in the array changes.
    std::set<std::pair<int, int>> before, after;
    for (auto c : oCells) before.insert({c.x, c.y});
    for (auto c : piece->cells) after.insert({c.x, c.y});
    EXPECT_EQ(before, after);
}

TEST_F(Well, LineClearsTakeFullRowsAndDropWhatIsAbove) {
    Start({Tetromino::I, Tetromino::O, Tetromino::T});
    board->Clear(*piece);
    Fill(-10);
    Fill(-9, 0); // partial, between two full rows
    Fill(-8);
    Tiles().SetTile(Vector3Int(2, -7, 0), "top");
    // Rows -10 and -8 go. Row -9 drops by one, since one cleared row lies under it, and the tile
    // in row -7 drops by two to row -9.
    board->ClearLines();
    EXPECT_EQ(clears, (std::vector<int>{2}));
    EXPECT_FALSE(At(0, -10)) << "the partial row's gap is now at the bottom";
    EXPECT_TRUE(At(1, -10));
    EXPECT_TRUE(At(2, -9)) << "the block above came down two rows";
    EXPECT_FALSE(At(2, -7));
    // ClearLines also brings on the next shape, so calling it directly moves the queue even
    // without a lock.
    EXPECT_EQ(board->_currentData.tetromino, Tetromino::O) << "the queue moved on";
    EXPECT_EQ(board->_nextData.tetromino, Tetromino::T);

    board->ClearLines();
    EXPECT_EQ(clears, (std::vector<int>{2, 0})) << "a lock with no full row reports 0";
    // Row 9 has no row above it to take tiles from, so it has to come out empty.
    Fill(9);
    board->ClearLines();
    EXPECT_EQ(clears.back(), 1) << "the top row clears too";
    EXPECT_FALSE(At(0, 9));
}

TEST_F(Well, GravityLocksOnlyHalfASecondAfterTheLastFall) {
    Start({Tetromino::O, Tetromino::T, Tetromino::I});
    // Gravity gets a step of 0.1 s, so the fall from origin row 8 to -10 takes about 1.8 s.
    piece->UpdateStepDelay(0.1f);
    // Fall to the floor: 18 rows at 0.1 s.
    while (piece->position.y > -10) Frames(0.05f);
    // The landing is noticed up to 0.05 s late because the loop advances in steps of that size.
    // The tolerance of 0.12 s below leaves room for it.
    const float landed = Now();
    // Sliding along the floor does not put the lock off.
    Frames(0.2f);
    input->RightDown();
    input->RightUp();
    Frames(0.2f);
    // About 0.4 s have passed since the landing. The sideways move in the middle neither locks the
    // piece nor restarts the half second.
    EXPECT_FALSE(piece->_isClearTime) << "still movable";
    while (!piece->_isClearTime) Frames(1.0f / 60.0f);
    EXPECT_NEAR(Now() - landed, 0.5f, 0.12f);
    // _isClearTime is true between the lock and the next spawn. That takes 0.1 s, so 0.15 s is
    // enough to see the new piece.
    Frames(0.15f);
    EXPECT_EQ(board->_currentData.tetromino, Tetromino::T) << "spawned after the 0.1 s sequence";
    EXPECT_EQ(clears.size(), 1u);

    // Paused: no fall, no lock time.
    runtime.world.time.timeScale = 0.0f;
    const Vector3Int at = piece->position;
    const float lockTime = piece->_lockTime;
    // Two seconds would cover many falls and a full lock delay if the paused clock still counted.
    Frames(2.0f);
    EXPECT_EQ(piece->position, at);
    EXPECT_EQ(piece->_lockTime, lockTime);
}

TEST_F(Well, HardDropCooldownAndDropsDuringTheLockSequenceChangeNothing) {
    // With four different shapes queued, a second spawn by mistake would show up as a T where the
    // O is expected.
    Start({Tetromino::I, Tetromino::O, Tetromino::T, Tetromino::J});
    input->HardDropDown();
    EXPECT_TRUE(piece->_isClearTime);
    EXPECT_TRUE(At(-2, -10));
    input->HardDropDown(); // within 0.2 s and during the sequence
    Frames(0.05f);
    input->HoldDown();     // a hold in the sequence does nothing either
    Frames(0.1f);
    EXPECT_EQ(clears.size(), 1u) << "one clear, one spawn";
    EXPECT_EQ(piece->data.tetromino, Tetromino::O);
    EXPECT_FALSE(board->_isHoldingPiece);
    // The lock sequence is over and the O is in play, so it is the 0.2 s cooldown alone that
    // refuses this drop. The one after the next 0.1 s comes at 0.25 s and is accepted.
    input->HardDropDown(); // 0.15 s after the first: refused
    EXPECT_FALSE(piece->_isClearTime);
    Frames(0.1f);
    input->HardDropDown();
    EXPECT_TRUE(piece->_isClearTime);
}

TEST_F(Well, HoldOncePerPieceAndSwap) {
    Start({Tetromino::T, Tetromino::S, Tetromino::Z, Tetromino::L});
    // The T is moved and turned before it is held, so its return at (-1, 8) in orientation 0 shows
    // that a hold resets both.
    piece->MoveShape(Vector2Int(1, 0));
    piece->Rotate(1);
    // With an empty hold slot the next shape comes into play: T is stored, S becomes current and Z
    // moves up.
    EXPECT_TRUE(board->HoldPiece());
    EXPECT_EQ(board->_holdData.tetromino, Tetromino::T);
    EXPECT_EQ(piece->data.tetromino, Tetromino::S);
    EXPECT_EQ(board->_nextData.tetromino, Tetromino::Z);
    EXPECT_FALSE(board->HoldPiece()) << "once per piece";
    EXPECT_EQ(Tiles().tileCount(), 4u) << "the held piece left the well";
    // Locking the S and spawning the Z makes holding possible again. This time the slot is taken,
    // so Z and T change places.
    input->HardDropDown();
    Frames(0.2f);
    EXPECT_EQ(piece->data.tetromino, Tetromino::Z);
    EXPECT_TRUE(board->HoldPiece());
    EXPECT_EQ(piece->data.tetromino, Tetromino::T) << "swapped back in";
    EXPECT_EQ(piece->position, Vector3Int(-1, 8, 0));
    EXPECT_EQ(piece->_rotationIndex, 0);
    EXPECT_EQ(board->_holdData.tetromino, Tetromino::Z);
}

TEST_F(Well, ABlockedSpawnEndsTheGameOnce) {
    Start({Tetromino::O, Tetromino::O, Tetromino::O});
    // The gap in column -5 keeps row 7 from being cleared when the O locks above it.
    Fill(7, -5); // the first O rests on it in the spawn rows, so the next cannot come in
    input->HardDropDown();
    Frames(0.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(board->_isGameEnd);
    EXPECT_TRUE(piece->IsGameEnded());
    // Counted after the end, so that later frames, a hard drop and a hold can be shown to leave
    // the well alone.
    const std::size_t tiles = Tiles().tileCount();
    Frames(3.0f);
    piece->HardDrop();
    EXPECT_FALSE(board->HoldPiece());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Tiles().tileCount(), tiles) << "the blocked piece is not drawn and nothing moves";
}

TEST_F(Well, AGameEndedDuringTheLockSequenceClearsAndSpawnsNothing) {
    Start({Tetromino::I, Tetromino::O});
    board->Clear(*piece);
    Fill(-10, -2);
    board->Set(*piece);
    while (piece->MoveShape(Vector2Int(0, -1))) {
    }
    // Lock begins the 0.1 s sequence and GameEnd falls inside it. The 0.3 s that follow would be
    // enough for the clear and the spawn, yet no clear is reported and the flag is reset.
    piece->Lock();
    board->GameEnd();
    Frames(0.3f);
    EXPECT_TRUE(clears.empty());
    EXPECT_TRUE(At(0, -10)) << "the row stays";
    EXPECT_FALSE(piece->_isClearTime);
}

TEST_F(Well, HeldButtonsRepeatAtTheirPace) {
    Start({Tetromino::O, Tetromino::O, Tetromino::O});
    // Gravity is put far beyond the length of the test, so only the buttons move the piece at
    // first.
    piece->UpdateStepDelay(100.0f);
    const int x = piece->position.x;
    input->LeftDown();
    // One move comes with the press, the first repeat after about 0.2 s and the next 0.1 s later.
    // At 0.35 s that makes three.
    Frames(0.35f);
    input->LeftUp();
    EXPECT_EQ(piece->position.x, x - 3) << "at the press, about 0.2 s and about 0.3 s";
    Frames(0.5f);
    EXPECT_EQ(piece->position.x, x - 3) << "released";

    // Goes back to column x, so the count below starts from the same place.
    for (int i = 0; i < 3; ++i) piece->MoveShape(Vector2Int(1, 0));
    input->LeftDown();
    input->RightDown();
    Frames(0.35f);
    input->LeftUp();
    input->RightUp();
    EXPECT_EQ(piece->position.x, x - 1 + 1 - 2) << "each press moves once its way; repeats go left";

    // Soft drop to the floor locks at the first repeat that cannot move.
    input->DownDown();
    while (!piece->_isClearTime && Now() < 10) Frames(1.0f / 60.0f);
    EXPECT_TRUE(piece->_isClearTime);
    // DownUp was not called: the lock itself switched the soft drop off.
    EXPECT_FALSE(input->_isMoveDown);

    // A hard drop stops the soft-drop repeat.
    Frames(0.3f);
    input->DownDown();
    input->HardDropDown();
    EXPECT_FALSE(input->_isMoveDown);
}

// Validation only logs the empty list. StartGame has to refuse it as well, and the piece must not
// be marked as started.
TEST(FallingBlocksData, AnEmptyShapeListIsAnErrorAndStartsNoGame) {
    engine::LogCapture logs;
    engine::Runtime runtime;
    auto shapes = std::make_shared<TetrominoDataSO>();
    shapes->OnValidate();
    EXPECT_TRUE(logs.Contains("the shape list is empty"));
    engine::GameObject& object = runtime.world.CreateObject("Board");
    runtime.world.CreateObject("Tilemap", &object).AddComponent<engine::Tilemap>();
    Board& board = object.AddComponent<Board>();
    object.AddComponent<Piece>();
    board._tetrominoData = engine::AssetRef<TetrominoDataSO>("empty", shapes);
    EXPECT_FALSE(board.StartGame());
    EXPECT_FALSE(board.GetPiece()->IsGameStarted());
}

} // namespace
