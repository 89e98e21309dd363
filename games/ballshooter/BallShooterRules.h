#pragma once
// The ball shooter's rules without engine objects: aiming, ball speed, rewards, colours and the
// generation of each new row of obstacles from a random source.
#include <array>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class IRandomSource;
}

namespace ballshooter {

inline constexpr int COLUMNS = 7;
inline constexpr float MAX_AIM_DEGREES = 70.0f;
inline constexpr float BALL_SPEED = 20.0f;     // units a second as a ball leaves the player
inline constexpr float ROW_STEP = 1.4f;        // how far the obstacles move toward the player a turn
inline constexpr float ROW_Z = 9.5f;           // where a new row appears
inline constexpr float DIAMOND_Z = 8.8f;
inline constexpr float VOLLEY_SPACING = 0.1f;  // seconds between two balls of a volley

// Degrees about the vertical axis for a drag of dx screen pixels (right is positive).
float AimDegrees(float dxPixels);
// A ball's velocity for a yaw in degrees.
engine::Vector3 VelocityFor(float yawDegrees, float speed = BALL_SPEED);
// Jetons paid at game over for a final score.
int RewardFor(int score);
// The second colour's hue: 0.02 further round the circle.
float NextHue(float hue);
// The column's centre x, column 0 at the left.
float ColumnX(int column);

enum class SpawnKind { Rectangle, Diamond, Bomb, PlusOne };

struct Spawn {
    SpawnKind kind = SpawnKind::Rectangle;
    int column = 0;            // a diamond covers this column and the next
    engine::Vector3 position;  // world position at generation
    int life = 1;              // obstacles only
};

// The generator's memory between rows: which columns the last row filled, and the life that
// grows as the game goes on.
struct RowState {
    std::array<bool, COLUMNS> oldObjects{};
    std::array<bool, COLUMNS> newObjects{};
    int obsLife = 1;
};

// One new row. Draws, per column: a diamond's life (when one fits), the 60 % chance of an object,
// then which object (90 rectangle, 3 bomb, 7 plus-one) and a rectangle's life; after the row,
// the 45 % chance that obstacles get one life stronger.
std::vector<Spawn> GenerateRow(RowState& state, engine::IRandomSource& random);

} // namespace ballshooter
