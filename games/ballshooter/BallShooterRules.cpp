/*
 * Works out aim, ball velocity, payout, hue and each new row from plain numbers, with no scene
 * needed. The row generator alone has a memory, the RowState its caller owns: a row reads the
 * columns the last one filled, then leaves its own for the next. Pass the same state from row to
 * row, and keep the order of the random draws, since scripted draws depend on it.
 */
#include "games/ballshooter/BallShooterRules.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"

namespace ballshooter {

float AimDegrees(float dxPixels) { return std::clamp(dxPixels / -3.0f, -MAX_AIM_DEGREES, MAX_AIM_DEGREES); }

engine::Vector3 VelocityFor(float yawDegrees, float speed) {
    const float a = yawDegrees * 3.14159265358979f / 180.0f;
    return engine::Vector3(std::sin(a) * speed, 0.0f, std::cos(a) * speed);
}

int RewardFor(int score) {
    if (score >= 3000) return 70;
    if (score >= 2000) return 60;
    if (score >= 1000) return 50;
    return 0;
}

float NextHue(float hue) {
    const float next = std::fmod(hue + 0.02f, 1.0f);
    // fmod keeps the sign of its input: a hue of -0.5 gives -0.48, which comes back as 0.52.
    return next < 0.0f ? next + 1.0f : next;
}

float ColumnX(int column) { return -4.2f + 1.4f * static_cast<float>(column); }

std::vector<Spawn> GenerateRow(RowState& state, engine::IRandomSource& random) {
    std::vector<Spawn> row;
    state.newObjects.fill(false);
    for (int i = 0; i < COLUMNS; ++i) {
        if ((i == 1 || i == 4) && !state.oldObjects[i] && !state.oldObjects[i + 1]) {
            const int life = random.Range(state.obsLife, 2 * state.obsLife);
            row.push_back({SpawnKind::Diamond, i, engine::Vector3(i == 1 ? -2.1f : 2.1f, 0.0f, DIAMOND_Z), life});
            state.newObjects[i] = true;
            state.newObjects[i + 1] = true;
        }
        const int r = random.Range(0, 100);
        // r is drawn even for a column under a diamond, so each column uses one.
        if (r > 59 || state.newObjects[i]) continue;
        const int r2 = random.Range(0, 100);
        Spawn spawn;
        spawn.column = i;
        spawn.position = engine::Vector3(ColumnX(i), 0.0f, ROW_Z);
        if (r2 <= 89) {
            spawn.kind = SpawnKind::Rectangle;
            // At obsLife 1 the range yields 0, which is raised to 1.
            spawn.life = std::max(1, random.Range(state.obsLife / 2, state.obsLife));
        } else if (r2 <= 92) {
            spawn.kind = SpawnKind::Bomb;
        } else {
            spawn.kind = SpawnKind::PlusOne;
        }
        row.push_back(spawn);
        state.newObjects[i] = true;
    }
    state.oldObjects = state.newObjects;
    if (random.Range(0.0f, 100.0f) < 45.0f) ++state.obsLife;
    return row;
}

} // namespace ballshooter
