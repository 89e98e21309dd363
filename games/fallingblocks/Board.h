#pragma once
// The well: settled blocks and the falling piece on one tile map, whether a piece fits, line
// clears, the queue of current, next and held shapes, spawning, and the events of a lock's line
// clear and of the end of the game. Cells are whole units, x right, y up, layer z = 0.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/math/Rect.h"
#include "engine/math/VectorInt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "games/fallingblocks/TetrominoData.h"

class InputHandler;
class NextShape;
class Piece;

// The cells from (xMin, yMin) inclusive to (xMax, yMax) exclusive.
struct BoardBounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(int x, int y) const { return x >= xMin && x < xMax && y >= yMin && y < yMax; }
};

class Board : public engine::Component {
public:
    engine::Vector2Int _boardSize{10, 20};
    engine::Vector3Int _spawnPosition{-1, 8, 0};
    engine::Vector2Int _boundPosition{-5, -10};
    engine::AssetRef<TetrominoDataSO> _tetrominoData;
    engine::Ref<NextShape> _nextShapeHolder;
    engine::Ref<NextShape> _holdShapeHolder;
    engine::Ref<InputHandler> _inputHandler;

    TetrominoData _currentData, _nextData, _holdData;
    bool _isHoldingPiece = false;
    bool _holdTrigger = false;
    bool _isGameEnd = false;

    engine::EventList<int> OnClearLines; // rows removed by one lock, 0..4
    engine::Event OnGameEnd;

    static void Describe(engine::Settings<Board>& s);
    void Awake() override;

    engine::Vector2Int boardSize() const { return _boardSize; }
    Piece* GetPiece() const;
    engine::Tilemap* Tiles() const;
    BoardBounds Bounds() const {
        return {_boundPosition.x, _boundPosition.y, _boundPosition.x + _boardSize.x, _boundPosition.y + _boardSize.y};
    }

    // False (logged) when there are no shapes to deal.
    bool StartGame();
    void GenerateNewPiece();
    bool IsValidPosition(const Piece& piece, engine::Vector3Int position) const;
    void Set(const Piece& piece);
    void Clear(const Piece& piece);
    void ClearLines();
    bool IsLineFull(int row) const;
    void LineClear(int row);
    // False when the hold was refused (ended game, already used, lock in progress).
    bool HoldPiece();
    void GameEnd();
    // An empty well with a fresh queue and an empty hold, for a new game.
    void ResetBoard();

private:
    mutable engine::Ref<engine::Tilemap> _tilemap;
    mutable engine::Ref<Piece> _piece;
    TetrominoData RandomShape();
};
