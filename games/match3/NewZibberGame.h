#pragma once
// The hub's hook into the match-3 games: the shared level progress (Data.level and the "Level"
// statistic, the next level to play; 0 counts as 1), the 50-jeton reward per won level and the
// map character's placement. On the level map it reads the player's own "Level" first and never
// sends a level below the one the service holds, so a fresh launch cannot undo progress.
#include <cstdint>
#include <optional>

#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

class LevelsMap;

class NewZibberGame : public engine::Component {
public:
    static void Describe(engine::Settings<NewZibberGame>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;

    void levelSet();
    void LevelUpdate();
    void JackpotUpdate(int amount);
    void GetControlDatas();

    engine::AssetRef<Data> _data;
    engine::Ref<LevelsMap> levelsMap;
    bool _gameScene = false;

    // The player's "Level" as the service last said; nullopt before (or without) a reply.
    std::optional<std::int32_t> LevelRead() const { return levelRead; }

private:
    void SendLevel();

    std::optional<std::int32_t> levelRead;
    bool levelKnown = false; // the read replied (or failed): sends may go out
    bool sendWaiting = false;
};
