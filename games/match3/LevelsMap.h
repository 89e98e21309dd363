#pragma once
// The first match-3 game's level map, as far as the hub needs it: numbered levels, of which only
// the one equal to Data.level is open, and the map character standing on the level the hook
// names. Playing the open level is a stand-in for the game itself: it uses a life and ends in a
// won level, whose menu (AnimationEventManager) continues the map.
#include <cstdint>

#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"

class AnimationEventManager;

class MapLevel : public engine::Component {
public:
    static void Describe(engine::Settings<MapLevel>& s);
    std::int32_t number = 1;
};

class LevelsMap : public engine::Component {
public:
    // The level the map treats as reached; set only by the hub's hook.
    inline static std::int32_t DovrelLevel = 1;

    static void Describe(engine::Settings<LevelsMap>& s);
    static void RegisterMessages(engine::MessageTable& table);

    // Puts the character at once on level DovrelLevel (no walk) and marks that level.
    void PlaceCharacterToLastUnlockedLevel();
    // Plays the open level (stand-in): a life is used and the level-end menu opens.
    void PlayLevel();
    // The level number the character stands on, 0 when none matches.
    std::int32_t CharacterLevel() const { return characterLevel; }

    engine::AssetRef<Data> _data;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::GameObject> levels; // parent of the MapLevel objects
    engine::Ref<engine::GameObject> currentEffect;
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<AnimationEventManager> levelEndMenu;

private:
    void ShowLocks();
    std::int32_t characterLevel = 0;
};
