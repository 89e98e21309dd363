/*
 * Keeps two views of progress on one map: the character, effect and title follow the static
 * DovrelLevel, while the open button follows _data->level. PlaceCharacterToLastUnlockedLevel uses
 * both, so they need to be up to date before it is called, and it ends in ShowLocks to repaint the
 * buttons. PlayLevel spends a life through InitScript and opens the level-end menu, and leaves
 * both numbers unchanged.
 */
#include "games/match3/LevelsMap.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Button.h"
#include "games/match3/AnimationEventManager.h"
#include "games/match3/InitScript.h"

void MapLevel::Describe(engine::Settings<MapLevel>& s) { s.Field("number", &MapLevel::number, 1); }

void LevelsMap::Describe(engine::Settings<LevelsMap>& s) {
    s.Field("_data", &LevelsMap::_data);
    s.Field("character", &LevelsMap::character);
    s.Field("levels", &LevelsMap::levels);
    s.Field("currentEffect", &LevelsMap::currentEffect);
    s.Field("levelTitle", &LevelsMap::levelTitle);
    s.Field("levelEndMenu", &LevelsMap::levelEndMenu);
}

void LevelsMap::RegisterMessages(engine::MessageTable& table) {
    table.Add("PlaceCharacterToLastUnlockedLevel", &LevelsMap::PlaceCharacterToLastUnlockedLevel);
    table.Add("PlayLevel", &LevelsMap::PlayLevel);
}

void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    // Cleared first, so that CharacterLevel reports 0 when no level matches or the container is
    // gone; the character then stays where it was.
    characterLevel = 0;
    engine::GameObject* container = levels.Get();
    if (!container) return;
    for (MapLevel* level : container->GetComponentsInChildren<MapLevel>(true)) {
        if (level->number != DovrelLevel) continue;
        const engine::Vector3 at = level->transform().position();
        if (engine::GameObject* c = character.Get()) c->transform().SetPosition(at);
        if (engine::GameObject* e = currentEffect.Get()) e->transform().SetPosition(at);
        characterLevel = level->number;
    }
    if (engine::Text* t = levelTitle.Get()) t->text = "Level " + std::to_string(DovrelLevel);
    ShowLocks();
}

void LevelsMap::ShowLocks() {
    engine::GameObject* container = levels.Get();
    // Without the asset the buttons keep the state and colour they had.
    if (!container || !_data) return;
    // Only the level equal to the progress is open; no level shows a lock icon.
    for (MapLevel* level : container->GetComponentsInChildren<MapLevel>(true)) {
        const bool open = level->number == _data->level;
        if (auto* button = level->GetComponent<engine::Button>()) button->interactable = open;
        if (auto* image = level->GetComponent<engine::Image>())
            image->color = open ? engine::Color(0.6f, 0.3f, 0.0f, 1) : engine::Color(0.35f, 0.4f, 0.5f, 1);
    }
}

void LevelsMap::PlayLevel() {
    InitScript* game = InitScript::Instance();
    // A scene with no InitScript has no lives to spend, and the level then plays without cost.
    if (game && !game->SpendLife()) return; // no lives: the shop opens instead
    if (AnimationEventManager* menu = levelEndMenu.Get()) menu->Open();
}
