#pragma once
// One shape of the deal: its tetromino, the tile it is drawn with, and (after Initialize) its
// cells and kick table, shared with DataStakko and never changed. TetrominoDataSO is the data
// asset that deals shapes at random, each entry equally likely, with no memory of earlier ones.
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Settings.h"
#include "games/fallingblocks/DataStakko.h"

struct TetrominoData {
    std::string tile;
    Tetromino tetromino = Tetromino::I;
    const Cells* cells = nullptr;
    const KickTable* wallKicks = nullptr;

    static void Describe(engine::Settings<TetrominoData>& s);
    void Initialize();
};

class TetrominoDataSO {
public:
    std::vector<TetrominoData> _tetrominoes;
    // Draws come from here; the engine's generator unless a test sets one.
    engine::IRandomSource* random = nullptr;

    static void Describe(engine::Settings<TetrominoDataSO>& s);
    // Runs when the asset is loaded: initialises every entry; an empty list is logged.
    void OnValidate();
    bool Empty() const { return _tetrominoes.empty(); }
    // A copy of a random entry; a default I when the list is empty.
    TetrominoData GetRandomTetromino();
};
