/*
 * Binds each shape to its shared cell and kick tables and deals random copies from the asset's
 * list.
 */
#include "games/fallingblocks/TetrominoData.h"

#include "engine/log/Log.h"

void TetrominoData::Describe(engine::Settings<TetrominoData>& s) {
    s.Field("tile", &TetrominoData::tile);
    s.Field("tetromino", &TetrominoData::tetromino, Tetromino::I).Names({"I", "O", "T", "J", "L", "S", "Z"});
}

// Stores addresses only, so copies of the entry share the tables. Run it again if tetromino
// changes, or the pointers keep the old shape.
void TetrominoData::Initialize() {
    cells = &DataStakko::CellsOf(tetromino);
    wallKicks = &DataStakko::WallKicksOf(tetromino);
}

void TetrominoDataSO::Describe(engine::Settings<TetrominoDataSO>& s) {
    s.Field("_tetrominoes", &TetrominoDataSO::_tetrominoes);
}

void TetrominoDataSO::OnValidate() {
    for (TetrominoData& data : _tetrominoes) data.Initialize();
    if (_tetrominoes.empty())
        engine::Log::Error("TetrominoDataSO: the shape list is empty; no falling-blocks game can start");
}

TetrominoData TetrominoDataSO::GetRandomTetromino() {
    if (_tetrominoes.empty()) {
        TetrominoData fallback;
        fallback.Initialize();
        return fallback;
    }
    engine::IRandomSource& source = random ? *random : engine::Random::Source();
    // The upper bound is exclusive: seven entries draw 0 to 6.
    TetrominoData data = _tetrominoes[static_cast<std::size_t>(source.Range(0, static_cast<int>(_tetrominoes.size())))];
    // Fills in the copy only; the list entry stays as it was.
    if (!data.cells) data.Initialize();
    return data;
}
