/*
 * Builds the field row by row: each request slides the parent of the row objects one step and then
 * spawns a new row at the far end. Because the objects are children of that parent, moving it
 * moves them together. Requests are counted in pending and worked off by a single coroutine, so
 * steps never overlap. The first request comes from Start, so a game opens with a row.
 */
#include "games/ballshooter/Generator.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "games/ballshooter/Obstacle.h"

namespace ballshooter {

void Generator::Describe(engine::Settings<Generator>& s) {
    s.Field("PF_obstacle_Rectangle", &Generator::PF_obstacle_Rectangle);
    s.Field("PF_obstacle_Diamond", &Generator::PF_obstacle_Diamond);
    s.Field("PF_obstacle_Bomb", &Generator::PF_obstacle_Bomb);
    s.Field("PF_item_PlusOneBall", &Generator::PF_item_PlusOneBall);
    s.Field("obstacleParent", &Generator::obstacleParent);
}

void Generator::Start() {
    for (int i = 0; i < COLUMNS; ++i) generatePosition[static_cast<std::size_t>(i)] = engine::Vector3(ColumnX(i), 0.0f, ROW_Z);
    rows.oldObjects.fill(false);
    rows.newObjects.fill(false);
    Advance();
}

void Generator::Advance() {
    // Only the call that finds pending at 0 starts the routine. Two calls in a row leave pending
    // at 2 and one routine, which makes two steps and two rows.
    if (pending++ == 0) StartCoroutine(AdvanceRoutine());
}

engine::Routine Generator::AdvanceRoutine() {
    while (pending > 0) {
        if (engine::GameObject* parent = obstacleParent.Get()) {
            const engine::Vector3 start = parent->transform().position();
            engine::Vector3 at = start;
            for (;;) {
                // Frames of a stopped game (pause, game over) do not move the rows.
                if (world().time.timeScale > 0.0f) {
                    // A fixed distance per frame, not per second, so the slide takes longer at a
                    // lower frame rate.
                    at.z -= ADVANCE_PER_FRAME;
                    if (start.z - at.z > ROW_STEP) break;
                    if (engine::GameObject* p = obstacleParent.Get()) p->transform().SetPosition(at);
                }
                co_await engine::NextFrame{};
            }
            // The parent is looked up again because it may have gone while the routine waited.
            // Setting the exact end position keeps rounding errors from adding up over many rows.
            if (engine::GameObject* p = obstacleParent.Get())
                p->transform().SetPosition(engine::Vector3(start.x, start.y, start.z - ROW_STEP));
        }
        NewRow();
        // Counted down after the row exists, so isAdvancing stays true until then.
        --pending;
    }
}

void Generator::NewRow() {
    ++rowCount;
    engine::GameObject* parent = obstacleParent.Get();
    for (const Spawn& spawn : GenerateRow(rows, engine::Random::Source())) {
        const engine::AssetRef<engine::Template>* prefab = nullptr;
        switch (spawn.kind) {
        case SpawnKind::Rectangle: prefab = &PF_obstacle_Rectangle; break;
        case SpawnKind::Diamond: prefab = &PF_obstacle_Diamond; break;
        case SpawnKind::Bomb: prefab = &PF_obstacle_Bomb; break;
        case SpawnKind::PlusOne: prefab = &PF_item_PlusOneBall; break;
        }
        // A missing template costs only this object; the rest of the row is still made.
        if (!*prefab) {
            engine::Log::Error("Generator: no template for a new row's object");
            continue;
        }
        engine::GameObject& object = (*prefab)->Instantiate(world(), parent);
        object.transform().SetPosition(spawn.position);
        // Bombs and plus-one items keep the values of their templates.
        if (spawn.kind == SpawnKind::Rectangle || spawn.kind == SpawnKind::Diamond)
            if (Obstacle* obstacle = object.GetComponent<Obstacle>()) obstacle->SetLife(spawn.life);
    }
}

} // namespace ballshooter
