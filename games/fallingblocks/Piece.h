#pragma once
// The falling tetromino: gravity, moves, turns with the kicks of its shape, hard drop and the
// lock sequence (a 0.1 s wait, the line clear, the next spawn). Times are game time, so a pause
// (time scale 0) stops it.
#include "engine/core/Component.h"
#include "engine/math/VectorInt.h"
#include "engine/scene/Settings.h"
#include "games/fallingblocks/TetrominoData.h"

class Board;

class Piece : public engine::Component {
public:
    float _stepDelay = 1.0f;
    float _lockDelay = 0.5f;
    float _clearTime = 0.1f;
    float _stepTime = 0.0f;
    float _lockTime = 0.0f;
    float hardDropDelay = 0.2f;
    float hardDropTime = 0.0f;
    int _rotationIndex = 0;
    bool _isClearTime = false;

    TetrominoData data;
    engine::Vector3Int position;
    Cells cells{};

    static void Describe(engine::Settings<Piece>& s);
    void Update() override;

    void SetIsGameStart(bool value) { _isGameStart = value; }
    void SetIsGameEnd(bool value) { _isGameEnd = value; }
    bool IsGameStarted() const { return _isGameStart; }
    bool IsGameEnded() const { return _isGameEnd; }

    void Initialize(Board& board, engine::Vector3Int spawn, const TetrominoData& shape);
    void UpdateStepDelay(float delay) { _stepDelay = delay; }
    bool MoveShape(engine::Vector2Int translation);
    bool Move(engine::Vector2Int translation);
    void Rotate(int direction);
    void HardDrop();
    void Lock();
    void Step();
    // Ends any lock sequence and clears the timers and flags, for a new game.
    void ResetForNewGame();

    // Turns the cells by a quarter turn (direction +1 clockwise, -1 counter-clockwise).
    static void ApplyRotationMatrix(Cells& cells, Tetromino shape, int direction);
    // The kick row of a turn from orientation `from` in direction.
    static int WallKickIndex(int from, int direction);

private:
    engine::Routine LockSequence();
    bool TestWallKicks(int from, int direction);
    float Now() const;

    bool _isGameStart = false;
    bool _isGameEnd = false;
    Board* _board = nullptr; // the board on the same object; set by Initialize
    engine::RoutineHandle lockRoutine;
};
