#pragma once
// Moves the rows one step toward the player at the end of each turn and adds a new row at the
// far end.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "games/ballshooter/BallShooterRules.h"

namespace ballshooter {

class Generator : public engine::Component {
public:
    static void Describe(engine::Settings<Generator>& s);

    static constexpr float ADVANCE_PER_FRAME = 0.1f;

    engine::AssetRef<engine::Template> PF_obstacle_Rectangle;
    engine::AssetRef<engine::Template> PF_obstacle_Diamond;
    engine::AssetRef<engine::Template> PF_obstacle_Bomb;
    engine::AssetRef<engine::Template> PF_item_PlusOneBall;
    engine::Ref<engine::GameObject> obstacleParent;
    RowState rows;
    std::array<engine::Vector3, COLUMNS> generatePosition{};

    void Start() override;

    // One step toward the player, then a new row. Calls while a step runs queue behind it.
    void Advance();
    bool isAdvancing() const { return pending > 0; }
    int rowsGenerated() const { return rowCount; }
    // The new row now, without moving (the end of Advance).
    void NewRow();

private:
    engine::Routine AdvanceRoutine();

    int pending = 0;
    int rowCount = 0;
};

} // namespace ballshooter
