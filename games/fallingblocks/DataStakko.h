#pragma once
// The seven tetrominoes: their cells in spawn orientation, the quarter-turn matrix and the
// wall-kick tables (rows 0->R, R->0, R->2, 2->R, 2->L, L->2, L->0, 0->L; five offsets each, y up).
#include <array>

#include "engine/math/VectorInt.h"

enum class Tetromino { I = 0, O = 1, T = 2, J = 3, L = 4, S = 5, Z = 6 };
inline constexpr int TETROMINO_COUNT = 7;

using KickTable = std::array<std::array<engine::Vector2Int, 5>, 8>;
using Cells = std::array<engine::Vector2Int, 4>;

namespace DataStakko {
// cos and sin of a quarter turn in single precision: cos is -4.371139e-8, not 0.
extern const float cos;
extern const float sin;
extern const std::array<float, 4> RotationMatrix;
const Cells& CellsOf(Tetromino shape);
const KickTable& WallKicksOf(Tetromino shape);
extern const KickTable WallKicksI;
extern const KickTable WallKicksJLOSTZ;
const char* Name(Tetromino shape);
} // namespace DataStakko
