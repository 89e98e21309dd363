/*
 * Runs the well: deals shapes, draws and erases the falling piece on the tile map, tests whether
 * it fits and removes full rows. The falling piece and the settled blocks share one map, so the
 * piece has to be erased with Clear before a fit test and drawn again with Set afterwards.
 * StartGame fills the queue and spawns; ClearLines moves the queue on without spawning, which
 * leaves GenerateNewPiece to its caller, while HoldPiece changes the queue and spawns by itself.
 */
#include "games/fallingblocks/Board.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "games/fallingblocks/Ghost.h"
#include "games/fallingblocks/InputHandler.h"
#include "games/fallingblocks/Piece.h"
#include "games/fallingblocks/SoundController.h"

using engine::Vector3Int;

void Board::Describe(engine::Settings<Board>& s) {
    s.Field("_boardSize", &Board::_boardSize, engine::Vector2Int(10, 20));
    s.Field("_spawnPosition", &Board::_spawnPosition, Vector3Int(-1, 8, 0));
    // Lower-left corner of the well. With a size of 10 by 20, columns run from -5 to 4 and rows
    // from -10 to 9.
    s.Field("_boundPosition", &Board::_boundPosition, engine::Vector2Int(-5, -10));
    s.Field("_tetrominoData", &Board::_tetrominoData);
    s.Field("_nextShapeHolder", &Board::_nextShapeHolder);
    s.Field("_holdShapeHolder", &Board::_holdShapeHolder);
    s.Field("_inputHandler", &Board::_inputHandler);
}

void Board::Awake() {
    if (InputHandler* input = _inputHandler.Get(); input && GetPiece()) input->Initialize(*GetPiece(), *this);
}

// Looked up on use: the piece may come after the board on the object.
Piece* Board::GetPiece() const {
    if (!_piece) _piece = engine::Ref<Piece>(GetComponent<Piece>());
    return _piece.Get();
}
// Children may be created after the board wakes: looked up on first use.
engine::Tilemap* Board::Tiles() const {
    if (!_tilemap) _tilemap = engine::Ref<engine::Tilemap>(GetComponentInChildren<engine::Tilemap>());
    return _tilemap.Get();
}

TetrominoData Board::RandomShape() {
    if (TetrominoDataSO* shapes = _tetrominoData.Get()) return shapes->GetRandomTetromino();
    TetrominoData fallback;
    fallback.Initialize();
    return fallback;
}

// Neither empties the well nor resets the flags; for a replay ResetBoard has to run first. Two
// shapes are dealt before the spawn because GenerateNewPiece places _currentData and displays
// _nextData.
bool Board::StartGame() {
    TetrominoDataSO* shapes = _tetrominoData.Get();
    if (!shapes || shapes->Empty() || !GetPiece() || !Tiles()) {
        engine::Log::Error("Board: no shapes, piece or tile map; the game does not start");
        return false;
    }
    _currentData = RandomShape();
    _nextData = RandomShape();
    GenerateNewPiece();
    GetPiece()->SetIsGameStart(true);
    return true;
}

// Leaves _currentData and _nextData alone, since StartGame deals both anew.
void Board::ResetBoard() {
    if (engine::Tilemap* map = Tiles()) map->ClearAllTiles();
    if (Piece* piece = GetPiece()) piece->ResetForNewGame();
    _isHoldingPiece = false;
    _holdTrigger = false;
    _isGameEnd = false;
    _holdData = TetrominoData();
    if (NextShape* hold = _holdShapeHolder.Get()) hold->HideAll();
}

void Board::GenerateNewPiece() {
    Piece* piece = GetPiece();
    if (!piece) return;
    piece->Initialize(*this, _spawnPosition, _currentData);
    if (IsValidPosition(*piece, _spawnPosition)) {
        Set(*piece);
    } else {
        piece->SetIsGameEnd(true);
        _isGameEnd = true;
        OnGameEnd.Invoke();
    }
    if (NextShape* next = _nextShapeHolder.Get()) next->ChangePieceDisplay(_nextData.tetromino);
}

// Tests the cells at the given position, not at piece.position, so a move can be tried before it
// is made. Without a tile map only the bounds count.
bool Board::IsValidPosition(const Piece& piece, Vector3Int position) const {
    const engine::Tilemap* map = Tiles();
    const BoardBounds bounds = Bounds();
    for (const auto& c : piece.cells) {
        const Vector3Int target(position.x + c.x, position.y + c.y, position.z);
        if (!bounds.Contains(target.x, target.y)) return false;
        if (map && map->HasTile(target)) return false;
    }
    return true;
}

void Board::Set(const Piece& piece) {
    engine::Tilemap* map = Tiles();
    if (!map) return;
    for (const auto& c : piece.cells)
        map->SetTile(Vector3Int(piece.position.x + c.x, piece.position.y + c.y, piece.position.z), piece.data.tile);
}

void Board::Clear(const Piece& piece) {
    engine::Tilemap* map = Tiles();
    if (!map) return;
    for (const auto& c : piece.cells)
        map->SetTile(Vector3Int(piece.position.x + c.x, piece.position.y + c.y, piece.position.z), std::string());
}

bool Board::IsLineFull(int row) const {
    const engine::Tilemap* map = Tiles();
    if (!map) return false;
    const BoardBounds bounds = Bounds();
    for (int x = bounds.xMin; x < bounds.xMax; ++x)
        if (!map->HasTile(Vector3Int(x, row, 0))) return false;
    return true;
}

void Board::LineClear(int row) {
    engine::Tilemap* map = Tiles();
    if (!map) return;
    const BoardBounds bounds = Bounds();
    for (int x = bounds.xMin; x < bounds.xMax; ++x) map->SetTile(Vector3Int(x, row, 0), std::string());
    // Works upwards, so each row is read before it is overwritten. With row 7 cleared, rows 8 and
    // 9 move to 7 and 8, and row 9, with nothing above it, becomes empty.
    for (int r = row; r < bounds.yMax; ++r)
        for (int x = bounds.xMin; x < bounds.xMax; ++x) {
            const std::string* above = r + 1 < bounds.yMax ? map->GetTile(Vector3Int(x, r + 1, 0)) : nullptr;
            map->SetTile(Vector3Int(x, r, 0), above ? *above : std::string());
        }
}

void Board::ClearLines() {
    const BoardBounds bounds = Bounds();
    int count = 0;
    int row = bounds.yMin;
    while (row < bounds.yMax) {
        if (IsLineFull(row)) {
            // The row index stays put because the row above has just dropped into it. If -10 and
            // -9 are both full, the second is also found at -10 and count reaches 2.
            LineClear(row);
            ++count;
        } else {
            ++row;
        }
    }
    // Sent with 0 too, when the lock removed nothing.
    OnClearLines.Invoke(count);
    _holdTrigger = false;
    _currentData = _nextData;
    _nextData = RandomShape();
    if (count >= 1) RequestSound(AudioType::CLEARLINE);
}

bool Board::HoldPiece() {
    Piece* piece = GetPiece();
    if (!piece || _isGameEnd || _holdTrigger || piece->_isClearTime) return false;
    // Stays set until ClearLines resets it, which limits the player to one hold per piece.
    _holdTrigger = true;
    // With A falling and B next, the first hold stores A, drops B and deals a new next shape.
    // Later holds swap with the stored shape and leave the next one as it is.
    if (_isHoldingPiece) {
        std::swap(_holdData, _currentData);
    } else {
        _holdData = _currentData;
        _currentData = _nextData;
        _nextData = RandomShape();
        _isHoldingPiece = true;
    }
    if (NextShape* hold = _holdShapeHolder.Get()) hold->ChangePieceDisplay(_holdData.tetromino);
    // Has to precede the spawn: Clear works from the piece's present cells and position, and tiles
    // left behind could block the new piece.
    Clear(*piece);
    GenerateNewPiece();
    return true;
}

// Unlike a failed spawn, this sets the flags without invoking OnGameEnd.
void Board::GameEnd() {
    _isGameEnd = true;
    if (Piece* piece = GetPiece()) piece->SetIsGameEnd(true);
}
