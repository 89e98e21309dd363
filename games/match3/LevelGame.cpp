/*
 * Runs the loop of level list, level panel and win pop-up, with _data->level as the record of
 * progress. ShowLevels draws the list from it, StartLevel sets playing, and Win accepts one call
 * per start: it advances the level, sends it, stores the stars, pays and opens the pop-up.
 * WinPopup::Continue then leads back through BackToLevels, which removes the pop-up and redraws
 * the list from the advanced level.
 */
#include "games/match3/LevelGame.h"

#include "account/AddScoreToPlayFab.h"
#include "account/PlayFabTablePunctuation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"

#include <algorithm>

void LevelButton::Describe(engine::Settings<LevelButton>& s) {
    s.Field("number", &LevelButton::number, 1);
    s.Field("label", &LevelButton::label);
}

void LevelGame::Describe(engine::Settings<LevelGame>& s) {
    s.Field("addScoreToPlayFab", &LevelGame::addScoreToPlayFab);
    s.Field("_addScoreToPlayFab", &LevelGame::_addScoreToPlayFab);
    s.Field("playFabTablePunctuation", &LevelGame::playFabTablePunctuation);
    s.Field("_data", &LevelGame::_data);
    s.Field("levelList", &LevelGame::levelList);
    s.Field("levelPanel", &LevelGame::levelPanel);
    s.Field("levelTitle", &LevelGame::levelTitle);
    s.Field("popupParent", &LevelGame::popupParent);
}

void LevelGame::RegisterMessages(engine::MessageTable& table) {
    table.Add("StartLevel", &LevelGame::StartLevel);
    table.Add("Win", &LevelGame::Win);
    table.Add("BackToLevels", &LevelGame::BackToLevels);
}

void LevelGame::Start() { ShowLevels(); }

// A missing asset and a stored 0 both read as level 1. Nothing is written back here; Win makes the
// lasting change from 0 to 1.
std::int32_t LevelGame::CurrentLevel() const {
    const std::int32_t level = _data ? _data->level : 0;
    return level == 0 ? 1 : level;
}

void LevelGame::ShowLevels() {
    if (engine::GameObject* panel = levelPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* list = levelList.Get()) list->SetActive(true);
    engine::GameObject* list = levelList.Get();
    if (!list) return;
    const std::int32_t current = CurrentLevel();
    for (LevelButton* b : list->GetComponentsInChildren<LevelButton>(true)) {
        // With current at 3, buttons 1 and 2 are Played, 3 is Current and 4 is Locked.
        b->state = b->number == current ? LevelButton::State::Current
                   : b->number < current ? LevelButton::State::Played
                                         : LevelButton::State::Locked;
        std::string caption = std::to_string(b->number);
        if (b->state == LevelButton::State::Played) {
            const int stars = engine::Prefs::Current().GetInt(std::string(STARS_KEY) + std::to_string(b->number));
            // The clamp comes before the cast because a negative count would turn into a huge
            // size_t; a stored 5 draws three stars.
            caption += "\n" + std::string(static_cast<std::size_t>(std::clamp(stars, 0, 3)), '*');
        }
        if (engine::Text* t = b->label.Get()) t->text = caption;
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = b->state != LevelButton::State::Locked;
        if (auto* image = b->GetComponent<engine::Image>())
            image->color = b->state == LevelButton::State::Current ? engine::Color(0.6f, 0.3f, 0.0f, 1)
                           : b->state == LevelButton::State::Played ? engine::Color(0.12f, 0.42f, 0.22f, 1)
                                                                    : engine::Color(0.3f, 0.3f, 0.35f, 1);
    }
}

void LevelGame::StartLevel() {
    if (engine::GameObject* list = levelList.Get()) list->SetActive(false);
    if (engine::GameObject* panel = levelPanel.Get()) panel->SetActive(true);
    if (engine::Text* t = levelTitle.Get()) t->text = "Level " + std::to_string(CurrentLevel());
    playing = true;
}

// playing drops before anything is sent, so a second press finds it false and cannot pay twice.
// From a stored 0 the level first becomes 1, won is 1, the level sent is 2 and the stars are saved
// under level_stars_1.
void LevelGame::Win() {
    if (!playing || !_data) return;
    playing = false;
    if (_data->level == 0) {
        engine::Log::Info("aa 0 geldi");
        _data->level = 1;
    }
    const std::int32_t won = _data->level;
    engine::Log::Info(std::to_string(_data->level));
    _data->level += 1;
    engine::Log::Info(std::to_string(_data->level));
    if (AddScoreToPlayFab* level = addScoreToPlayFab.Get()) {
        // AddScore takes no argument, so _AddScore is filled first, with the level just reached
        // and not the one won.
        level->_AddScore = _data->level;
        level->AddScore();
    } else {
        engine::Log::Error("LevelGame: no addScoreToPlayFab is set; the level is not sent");
    }
    if (PlayFabTablePunctuation* board = playFabTablePunctuation.Get()) board->GetLeaderBoardReturn();
    engine::Prefs::Current().SetInt(std::string(STARS_KEY) + std::to_string(won), 3);

    // The win pop-up pays before it opens.
    if (AddScoreToPlayFab* pay = _addScoreToPlayFab.Get()) pay->JackpotUpdate(WIN_JETONS);
    else engine::Log::Error("LevelGame: no _addScoreToPlayFab is set; the win is not paid");
    engine::Runtime* runtime = engine::Runtime::Current();
    auto popupTemplate = runtime ? runtime->resources.Get<engine::Template>(WIN_POPUP) : nullptr;
    // By now the level step, stars and payment have been handled, so a missing template costs just
    // the pop-up; the level panel stays up until BackToLevels is called.
    if (!popupTemplate) {
        engine::Log::Error("LevelGame: the pop-up '" + std::string(WIN_POPUP) + "' is missing");
        return;
    }
    engine::GameObject& shown = popupTemplate->Instantiate(runtime->world, popupParent.Get());
    popup = engine::Ref<engine::GameObject>(&shown);
}

void LevelGame::BackToLevels() {
    if (engine::GameObject* p = popup.Get()) world().Destroy(*p);
    popup.Reset();
    ShowLevels();
}

void WinPopup::RegisterMessages(engine::MessageTable& table) { table.Add("Continue", &WinPopup::Continue); }

// Without a LevelGame in the world there is no list to go back to, so the pop-up just destroys its
// own object.
void WinPopup::Continue() {
    if (LevelGame* game = world().FindObjectOfType<LevelGame>()) game->BackToLevels();
    else world().Destroy(gameObject());
}
