#pragma once
// The second match-3 game as far as the hub needs it: a list of numbered level buttons (the one
// equal to Data.level is current, lower ones played with their stars, higher ones locked), a
// level scene titled "Level N" and, on a won level, the hub's level step and the 50-jeton win
// pop-up. Playing the level is a stand-in: its win button reaches all the goals at once.
#include <cstdint>
#include <string>

#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"

class AddScoreToPlayFab;
class PlayFabTablePunctuation;

class LevelButton : public engine::Component {
public:
    enum class State { Locked, Current, Played };
    static void Describe(engine::Settings<LevelButton>& s);
    std::int32_t number = 1;
    engine::Ref<engine::Text> label;
    State state = State::Locked;
};

// The win pop-up's own behaviour: its continue button goes back to the level list.
class WinPopup : public engine::Component {
public:
    static void Describe(engine::Settings<WinPopup>&) {}
    static void RegisterMessages(engine::MessageTable& table);
    void Continue();
};

class LevelGame : public engine::Component {
public:
    inline static constexpr int WIN_JETONS = 50;
    inline static constexpr std::string_view STARS_KEY = "level_stars_";
    inline static constexpr std::string_view WIN_POPUP = "Popups/WinPopup";

    static void Describe(engine::Settings<LevelGame>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;

    // The level the buttons play: Data.level, 0 counting as 1.
    std::int32_t CurrentLevel() const;
    void ShowLevels();
    void StartLevel();
    // All goals reached: the hub's level step, then the win pop-up.
    void Win();
    void BackToLevels();

    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;  // sends the level number
    engine::Ref<AddScoreToPlayFab> _addScoreToPlayFab; // pays the win
    engine::Ref<PlayFabTablePunctuation> playFabTablePunctuation;
    engine::AssetRef<Data> _data;
    engine::Ref<engine::GameObject> levelList;  // parent of the LevelButton objects
    engine::Ref<engine::GameObject> levelPanel; // the level being played
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<engine::GameObject> popupParent;

private:
    bool playing = false; // a level is on; a won level ends it once
    engine::Ref<engine::GameObject> popup;
};
