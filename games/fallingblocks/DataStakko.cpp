/*
 * Holds the constant shape data: spawn cells, wall kicks and names are looked up by the Tetromino
 * value, so table order and enum order have to agree.
 */
#include "games/fallingblocks/DataStakko.h"

#include <cmath>
#include <numbers>

using engine::Vector2Int;

namespace DataStakko {

// Results of the quarter turn need rounding, not truncation: for x = 1 and y = 1, cos + sin gives
// about 0.99999994 in single precision, which would truncate to 0. Both values are defined before
// RotationMatrix because initialisation within a file follows definition order.
const float cos = std::cos(std::numbers::pi_v<float> / 2.0f);
const float sin = std::sin(std::numbers::pi_v<float> / 2.0f);
const std::array<float, 4> RotationMatrix = {cos, sin, -sin, cos};

namespace {
// Rows follow the enum values. A missing row would still compile and leave that shape without its
// proper cells.
const std::array<Cells, TETROMINO_COUNT> CELLS = {{
    {Vector2Int(-1, 1), Vector2Int(0, 1), Vector2Int(1, 1), Vector2Int(2, 1)},  // I
    {Vector2Int(0, 1), Vector2Int(1, 1), Vector2Int(0, 0), Vector2Int(1, 0)},   // O
    {Vector2Int(0, 1), Vector2Int(-1, 0), Vector2Int(0, 0), Vector2Int(1, 0)},  // T
    {Vector2Int(-1, 1), Vector2Int(-1, 0), Vector2Int(0, 0), Vector2Int(1, 0)}, // J
    {Vector2Int(1, 1), Vector2Int(-1, 0), Vector2Int(0, 0), Vector2Int(1, 0)},  // L
    {Vector2Int(0, 1), Vector2Int(1, 1), Vector2Int(-1, 0), Vector2Int(0, 0)},  // S
    {Vector2Int(-1, 1), Vector2Int(0, 1), Vector2Int(0, 0), Vector2Int(1, 0)},  // Z
}};
} // namespace

// With orientations 0, R, 2, L numbered 0 to 3, a clockwise turn from s uses row 2s and a
// counterclockwise one row 2s - 1, wrapping to 7 for s = 0. Each odd row negates the row before
// it, so a turn back tries the opposite offsets; keep such pairs in step.
const KickTable WallKicksI = {{
    {Vector2Int(0, 0), Vector2Int(-2, 0), Vector2Int(1, 0), Vector2Int(-2, -1), Vector2Int(1, 2)},
    {Vector2Int(0, 0), Vector2Int(2, 0), Vector2Int(-1, 0), Vector2Int(2, 1), Vector2Int(-1, -2)},
    {Vector2Int(0, 0), Vector2Int(-1, 0), Vector2Int(2, 0), Vector2Int(-1, 2), Vector2Int(2, -1)},
    {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(-2, 0), Vector2Int(1, -2), Vector2Int(-2, 1)},
    {Vector2Int(0, 0), Vector2Int(2, 0), Vector2Int(-1, 0), Vector2Int(2, 1), Vector2Int(-1, -2)},
    {Vector2Int(0, 0), Vector2Int(-2, 0), Vector2Int(1, 0), Vector2Int(-2, -1), Vector2Int(1, 2)},
    {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(-2, 0), Vector2Int(1, -2), Vector2Int(-2, 1)},
    {Vector2Int(0, 0), Vector2Int(-1, 0), Vector2Int(2, 0), Vector2Int(-1, 2), Vector2Int(2, -1)},
}};

// The leading (0, 0) in each row stands for the plain turn without a shift.
const KickTable WallKicksJLOSTZ = {{
    {Vector2Int(0, 0), Vector2Int(-1, 0), Vector2Int(-1, 1), Vector2Int(0, -2), Vector2Int(-1, -2)},
    {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(1, -1), Vector2Int(0, 2), Vector2Int(1, 2)},
    {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(1, -1), Vector2Int(0, 2), Vector2Int(1, 2)},
    {Vector2Int(0, 0), Vector2Int(-1, 0), Vector2Int(-1, 1), Vector2Int(0, -2), Vector2Int(-1, -2)},
    {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(1, 1), Vector2Int(0, -2), Vector2Int(1, -2)},
    {Vector2Int(0, 0), Vector2Int(-1, 0), Vector2Int(-1, -1), Vector2Int(0, 2), Vector2Int(-1, 2)},
    {Vector2Int(0, 0), Vector2Int(-1, 0), Vector2Int(-1, -1), Vector2Int(0, 2), Vector2Int(-1, 2)},
    {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(1, 1), Vector2Int(0, -2), Vector2Int(1, -2)},
}};

// The index is unchecked, so shape has to be one of the seven enumerators.
const Cells& CellsOf(Tetromino shape) { return CELLS[static_cast<std::size_t>(shape)]; }

const KickTable& WallKicksOf(Tetromino shape) { return shape == Tetromino::I ? WallKicksI : WallKicksJLOSTZ; }

// Returns a string literal, which stays valid for the whole run and must not be freed.
const char* Name(Tetromino shape) {
    static constexpr const char* NAMES[] = {"I", "O", "T", "J", "L", "S", "Z"};
    return NAMES[static_cast<std::size_t>(shape)];
}

} // namespace DataStakko
