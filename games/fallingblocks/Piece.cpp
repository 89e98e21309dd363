/*
 * Moves one falling shape over a board it borrows by pointer. Update feeds the lock timer and
 * calls Step, which lowers the shape through MoveShape; player moves take the same route, and
 * turns go through Rotate. Each change lifts the shape off the board, tests it and puts it back.
 * Lock starts a coroutine that asks the board for the line clear and the next piece, and
 * _isClearTime refuses moves, turns and further locks until it ends.
 */
#include "games/fallingblocks/Piece.h"

#include <cmath>

#include "engine/core/World.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/SoundController.h"

using engine::Vector2Int;

void Piece::Describe(engine::Settings<Piece>& s) {
    s.Field("_stepDelay", &Piece::_stepDelay, 1.0f).Min(0.0f).Unit("s");
    s.Field("_lockDelay", &Piece::_lockDelay, 0.5f).Min(0.0f).Unit("s");
    s.Field("_clearTime", &Piece::_clearTime, 0.1f).Min(0.0f).Unit("s");
    s.Field("hardDropDelay", &Piece::hardDropDelay, 0.2f).Min(0.0f).Unit("s");
}

float Piece::Now() const { return world().time.time; }

void Piece::Initialize(Board& board, engine::Vector3Int spawn, const TetrominoData& shape) {
    _board = &board;
    position = spawn;
    data = shape;
    if (!data.cells) data.Initialize();
    // A copy, because turns rewrite the cells while data.cells points to the table all pieces
    // share.
    cells = *data.cells;
    _rotationIndex = 0;
    _stepTime = Now() + _stepDelay;
}

void Piece::ResetForNewGame() {
    // A sequence left waiting would clear lines and spawn a piece in the new game. Once stopped it
    // can't drop _isClearTime itself, so that is done here.
    if (lockRoutine) StopCoroutine(lockRoutine);
    lockRoutine = {};
    _isClearTime = false;
    _isGameEnd = false;
    _isGameStart = false;
    _lockTime = 0.0f;
    hardDropTime = 0.0f;
}

void Piece::Update() {
    if (!_isGameStart || _isGameEnd) return;
    _lockTime += world().time.deltaTime;
    Step();
}

void Piece::Step() {
    if (!(Now() > _stepTime)) return;
    _stepTime = Now() + _stepDelay;
    MoveShape(Vector2Int(0, -1));
    // A successful step down has just zeroed _lockTime, so only a blocked piece gets here with
    // time on it. With a 0.2 s step and a 0.5 s lock delay, the steps at 0.2 and 0.4 s pass and
    // the one at 0.6 s locks.
    if (_lockTime >= _lockDelay) {
        _lockTime = 0.0f;
        Lock();
    }
}

bool Piece::MoveShape(Vector2Int translation) {
    if (_isGameEnd || _isClearTime || !_board) return false;
    if (translation == Vector2Int(0, -1)) _stepTime = Now() + _stepDelay;
    // Off the board first, so that the piece's own tiles don't block the test; Set follows even
    // when the move is refused.
    _board->Clear(*this);
    const bool moved = Move(translation);
    _board->Set(*this);
    if (moved && translation.y == 0 && (translation.x == -1 || translation.x == 1)) RequestSound(AudioType::MOVE);
    return moved;
}

bool Piece::Move(Vector2Int translation) {
    if (!_board) return false;
    const engine::Vector3Int target(position.x + translation.x, position.y + translation.y, position.z);
    if (!_board->IsValidPosition(*this, target)) return false;
    position = target;
    if (translation == Vector2Int(0, -1)) _lockTime = 0.0f;
    return true;
}

void Piece::HardDrop() {
    if (_isGameEnd || Now() < hardDropTime) return;
    hardDropTime = Now() + hardDropDelay;
    while (MoveShape(Vector2Int(0, -1))) {
    }
    Lock();
}

void Piece::Lock() {
    if (_isGameEnd || _isClearTime) return;
    _isClearTime = true;
    RequestSound(AudioType::DROP);
    lockRoutine = StartCoroutine(LockSequence());
}

engine::Routine Piece::LockSequence() {
    co_await engine::WaitForSeconds(_clearTime);
    // A game that ended during the wait (the timer, or the game manager) stays as it is.
    if (_isGameEnd || !_board) {
        _isClearTime = false;
        co_return;
    }
    _board->ClearLines();
    _board->GenerateNewPiece();
    _isClearTime = false;
}

int Piece::WallKickIndex(int from, int direction) {
    // Two rows per orientation, wrapped into 0..7: from 1 clockwise gives 2, from 0
    // counter-clockwise gives -1, which wraps to 7.
    const int row = direction > 0 ? from * 2 : from * 2 - 1;
    return (row % 8 + 8) % 8;
}

void Piece::ApplyRotationMatrix(Cells& turned, Tetromino shape, int direction) {
    const auto& m = DataStakko::RotationMatrix;
    const float d = static_cast<float>(direction);
    for (auto& cell : turned) {
        const float x = static_cast<float>(cell.x);
        const float y = static_cast<float>(cell.y);
        if (shape == Tetromino::I || shape == Tetromino::O) {
            // These two shapes turn about a point half a cell off the origin. Clockwise, (-1, 1)
            // shifts to (-1.5, 0.5), turns to (0.5, 1.5) and rounds up to (1, 2).
            const float cx = x - 0.5f;
            const float cy = y - 0.5f;
            cell = Vector2Int(static_cast<int>(std::ceil(cx * m[0] * d + cy * m[1] * d)),
                              static_cast<int>(std::ceil(cx * m[2] * d + cy * m[3] * d)));
        } else {
            cell = Vector2Int(static_cast<int>(std::nearbyint(x * m[0] * d + y * m[1] * d)),
                              static_cast<int>(std::nearbyint(x * m[2] * d + y * m[3] * d)));
        }
    }
}

bool Piece::TestWallKicks(int from, int direction) {
    if (!data.wallKicks) return Move(Vector2Int(0, 0));
    const auto& row = (*data.wallKicks)[static_cast<std::size_t>(WallKickIndex(from, direction))];
    for (const Vector2Int& offset : row)
        if (Move(offset)) return true;
    return false;
}

void Piece::Rotate(int direction) {
    if (_isGameEnd || _isClearTime || !_board) return;
    _board->Clear(*this);
    const int old = _rotationIndex;
    _rotationIndex = ((old + direction) % 4 + 4) % 4;
    ApplyRotationMatrix(cells, data.tetromino, direction);
    if (!TestWallKicks(old, direction)) {
        // A negated quarter turn is its inverse, so this restores the cells; the refused kicks
        // never changed position.
        ApplyRotationMatrix(cells, data.tetromino, -direction);
        _rotationIndex = old;
    }
    _board->Set(*this);
    RequestSound(AudioType::ROTATE);
}
