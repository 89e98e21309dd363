/*
 * Keeps the level in the Data asset in step with the player's "Level" statistic and the level map.
 * Start either opens sending at once or begins a read of the statistic. LevelUpdate raises the
 * level and asks for a send, which is parked while the read is open. The reply, good or failed,
 * opens the gate and releases a parked send.
 */
#include "games/match3/NewZibberGame.h"

#include <algorithm>

#include "account/AddScoreToPlayFab.h"
#include "economy/StatCalls.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "games/match3/LevelsMap.h"

void NewZibberGame::Describe(engine::Settings<NewZibberGame>& s) {
    s.Field("_data", &NewZibberGame::_data);
    s.Field("levelsMap", &NewZibberGame::levelsMap);
    s.Field("_gameScene", &NewZibberGame::_gameScene, false);
}

void NewZibberGame::RegisterMessages(engine::MessageTable& table) {
    table.Add("levelSet", &NewZibberGame::levelSet);
    table.Add("LevelUpdate", &NewZibberGame::LevelUpdate);
    table.Add("JackpotUpdate", &NewZibberGame::JackpotUpdate);
    table.Add("GetControlDatas", &NewZibberGame::GetControlDatas);
}

void NewZibberGame::Start() {
    if (!_data) {
        engine::Log::Error("NewZibberGame: no Data asset is set");
        return;
    }
    if (!_gameScene) {
        // No read is started in this case, so the gate has to open here; otherwise a send would
        // stay parked for good.
        levelKnown = true;
        return;
    }
    levelSet();
    GetControlDatas();
}

void NewZibberGame::levelSet() {
    if (!_data) return;
    if (_data->level == 0) _data->level = 1;
    LevelsMap::DovrelLevel = _data->level;
    if (LevelsMap* map = levelsMap.Get()) map->PlaceCharacterToLastUnlockedLevel();
}

void NewZibberGame::LevelUpdate() {
    if (!_data) return;
    _data->level += 1;
    SendLevel();
}

void NewZibberGame::SendLevel() {
    // Until the service has said where the player stands, a level sent could undo progress.
    if (!levelKnown) {
        sendWaiting = true;
        return;
    }
    sendWaiting = false;
    economy::SendStat("Level", std::max(_data->level, levelRead.value_or(0)));
}

void NewZibberGame::JackpotUpdate(int amount) { AddScoreToPlayFab::SendJetonChange(amount); }

void NewZibberGame::GetControlDatas() {
    economy::ReadOwnStat(
        "Level", _data,
        [this](std::optional<std::int32_t> value) {
            levelKnown = true;
            if (value) {
                levelRead = *value;
                // Only a higher value is taken over. If Data went from 3 to 4 during the read, a
                // reply of 9 makes it 9, while a reply of 2 leaves 4 to be sent.
                if (*value > _data->level) {
                    _data->level = *value;
                    levelSet();
                }
            }
            // levelKnown is already true here; were it set later, SendLevel would only park the
            // send again.
            if (sendWaiting) SendLevel();
        },
        economy::GuardOf(this),
        [this](const backend::PlayFabError&) {
            // Without the service's word the level goes out as it stands, as it always did.
            levelKnown = true;
            if (sendWaiting) SendLevel();
        });
}
