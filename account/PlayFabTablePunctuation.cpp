/*
 * Reads the player's statistics through leaderboard requests and shows them as a list of rows,
 * coin and jeton labels and the mining state. Each request takes the current client, and its reply
 * comes back later to one handler, which picks out the player's own row by display name. The
 * handlers also store values in the shared Data asset: Zibber, Jeton and level. The level read
 * ends by loading "LevelScene", so it is kept apart from the refreshes.
 */
#include "account/PlayFabTablePunctuation.h"

#include "account/CloudClient.h"
#include "account/PlayFabScoreGlobal.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace {

// An unset reference is skipped, so a scene can leave out labels it has no place for.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.Get()) o->SetActive(value);
}

} // namespace

void PlayFabTablePunctuation::Describe(engine::Settings<PlayFabTablePunctuation>& s) {
    s.Field("minerButton", &PlayFabTablePunctuation::minerButton);
    s.Field("_minerStateText", &PlayFabTablePunctuation::_minerStateText);
    s.Field("_axeAnimation", &PlayFabTablePunctuation::_axeAnimation);
    s.Field("_axeParticle", &PlayFabTablePunctuation::_axeParticle);
    s.Field("data", &PlayFabTablePunctuation::data);
    s.Field("coinText", &PlayFabTablePunctuation::coinText);
    s.Field("coinnewText", &PlayFabTablePunctuation::coinnewText);
    s.Field("_jetonText", &PlayFabTablePunctuation::_jetonText);
    s.Field("coinTextTopPanel", &PlayFabTablePunctuation::coinTextTopPanel);
    s.Field("getScore", &PlayFabTablePunctuation::getScore, 0);
    s.Field("leaderBoardPanel", &PlayFabTablePunctuation::leaderBoardPanel);
    s.Field("listenerPrefab", &PlayFabTablePunctuation::listenerPrefab);
    s.Field("listeningContainer", &PlayFabTablePunctuation::listeningContainer);
    s.Field("WarningPanel", &PlayFabTablePunctuation::WarningPanel);
    s.Field("WelcomePanel", &PlayFabTablePunctuation::WelcomePanel);
    s.Field("nameLeaderBoard", &PlayFabTablePunctuation::nameLeaderBoard, std::string());
}

void PlayFabTablePunctuation::RegisterMessages(engine::MessageTable& table) {
    table.Add("GetLeaderBoard", &PlayFabTablePunctuation::GetLeaderBoard);
    table.Add("GetJackpotEnterGame", &PlayFabTablePunctuation::GetJackpotEnterGame);
    table.Add("RefreshStat", &PlayFabTablePunctuation::RefreshStat);
    table.Add("GetLeaderBoardReturn", &PlayFabTablePunctuation::GetLeaderBoardReturn);
    table.Add("GetOnlyEnterGame", &PlayFabTablePunctuation::GetOnlyEnterGame);
    table.Add("CloseLeaderBoard", &PlayFabTablePunctuation::CloseLeaderBoard);
    table.Add("SaveStats", &PlayFabTablePunctuation::SaveStats);
}

// The reply handlers capture a bare this, so each request here is sent together with this check,
// which asks a Ref whether the component still exists. A new request needs it too, or a reply
// could run on a destroyed component.
std::function<bool()> PlayFabTablePunctuation::Guard() const {
    return [self = engine::Ref<const PlayFabTablePunctuation>(this)] { return static_cast<bool>(self); };
}

// With a client installed these two calls send four requests: the board, the "timer" row, the
// player's place on the same board, and the "Jackpot" row.
void PlayFabTablePunctuation::Start() {
    found = false;
    GetLeaderBoard();
    GetJackpotEnterGame();
}

void PlayFabTablePunctuation::OnPlayFabError(const backend::PlayFabError& error) {
    engine::Log::Error("Got an error: " + error.ErrorMessage);
}

// One request for every statistic of which only the player's row is wanted; the member pointer
// decides which handler gets the reply. The request names no player, just the statistic.
void PlayFabTablePunctuation::AroundPlayer(
    const std::string& statistic,
    void (PlayFabTablePunctuation::*handler)(const backend::GetLeaderboardAroundPlayerResult&)) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed");
        return;
    }
    backend::GetLeaderboardAroundPlayerRequest request;
    request.StatisticName = statistic;
    client->GetLeaderboardAroundPlayer(
        request, [this, handler](const backend::GetLeaderboardAroundPlayerResult& r) { (this->*handler)(r); },
        [this](const backend::PlayFabError& e) { OnPlayFabError(e); }, Guard());
}

void PlayFabTablePunctuation::GetLeaderBoard() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed");
        return;
    }
    backend::GetLeaderboardRequest request;
    request.StatisticName = nameLeaderBoard;
    // The three requests below are independent and their replies may come in any order, so no
    // handler may count on another having run.
    client->GetLeaderboard(
        request, [this](const backend::GetLeaderboardResult& r) { OnGetLeaderBoard(r); },
        [this](const backend::PlayFabError& e) { OnPlayFabError(e); }, Guard());
    AroundPlayer("timer", &PlayFabTablePunctuation::OnMinerTimerLeaderBoard);
    AroundPlayer(nameLeaderBoard, &PlayFabTablePunctuation::OnGetLeaderPosition);
}

void PlayFabTablePunctuation::GetJackpotEnterGame() {
    AroundPlayer("Jackpot", &PlayFabTablePunctuation::OnJackpotBoard);
}

void PlayFabTablePunctuation::RefreshStat() {
    GetLeaderBoard();
    GetJackpotEnterGame();
}

void PlayFabTablePunctuation::GetLeaderBoardReturn() { GetLeaderBoard(); }

// Not part of RefreshStat, because the reply to this read changes the scene.
void PlayFabTablePunctuation::GetOnlyEnterGame() {
    AroundPlayer("Level", &PlayFabTablePunctuation::OnLevelLeaderBoard);
}

void PlayFabTablePunctuation::ClearRows() {
    engine::GameObject* container = listeningContainer.Get();
    if (!container) return;
    // Goes from the last child to the first, so a removal cannot shift a child not yet visited.
    // The test comes before the decrement: three children give 2, 1, 0, and an empty list ends at
    // once without the unsigned index wrapping.
    for (std::size_t i = container->childCount(); i-- > 0;) {
        engine::GameObject& child = container->GetChild(i);
        if (&child == listenerPrefab.Get()) continue; // a template kept in the list is not a row
        engine::Object::Destroy(child);
    }
}

void PlayFabTablePunctuation::OnGetLeaderBoard(const backend::GetLeaderboardResult& result) {
    SetActive(leaderBoardPanel, true);
    // A refresh while the panel is open would otherwise list the board a second time.
    ClearRows();
    engine::GameObject* prefab = listenerPrefab.Get();
    engine::GameObject* container = listeningContainer.Get();
    for (const backend::PlayerLeaderboardEntry& row : result.Leaderboard) {
        if (prefab && container) {
            engine::GameObject& copy = world().Instantiate(*prefab, container);
            // Switched on explicitly, so the template itself can stay inactive in the scene.
            copy.SetActive(true);
            if (auto* entry = copy.GetComponent<PlayFabScoreGlobal>()) {
                // Positions count from zero, so position 0 is shown as rank 1. The value is
                // widened before the addition, which therefore cannot overflow a 32-bit number.
                SetText(entry->playerRankText, std::to_string(static_cast<std::int64_t>(row.Position) + 1));
                SetText(entry->playerNameText, row.DisplayName);
                SetText(entry->playerScoreText, std::to_string(row.StatValue));
            } else {
                engine::Log::Error("There is no PlayFabScoreGlobal component in the leaderboard row template");
            }
        }
        // Outside the check for template and container, so the coin labels are updated even where
        // no list is set up. If the player is not among the returned rows, they keep their text.
        if (data && data->IsOwnName(row.DisplayName)) {
            SetText(coinText, std::to_string(row.StatValue));
            SetText(coinTextTopPanel, std::to_string(row.StatValue));
        }
    }
}

// Uses the same statistic as the player's place on the board, but goes straight to OnTokenBalance,
// so a balance refresh does not open the leaderboard panel.
void PlayFabTablePunctuation::RefreshTokenBalance() {
    AroundPlayer(nameLeaderBoard, &PlayFabTablePunctuation::OnTokenBalance);
}

void PlayFabTablePunctuation::OnGetLeaderPosition(const backend::GetLeaderboardAroundPlayerResult& result) {
    SetActive(leaderBoardPanel, true);
    OnTokenBalance(result);
}

void PlayFabTablePunctuation::OnTokenBalance(const backend::GetLeaderboardAroundPlayerResult& result) {
    if (!data) return;
    for (const backend::PlayerLeaderboardEntry& row : result.Leaderboard) {
        // The reply also holds the players ranked around this one, so rows under other names must
        // be passed over. With no own row, the labels and Zibber keep their values.
        if (!data->IsOwnName(row.DisplayName)) continue;
        const std::string value = std::to_string(row.StatValue);
        SetText(coinnewText, value);
        SetText(coinText, value);
        data->Zibber = static_cast<float>(row.StatValue);
        SetText(coinTextTopPanel, value);
    }
}

void PlayFabTablePunctuation::OnMinerTimerLeaderBoard(const backend::GetLeaderboardAroundPlayerResult& result) {
    SetActive(leaderBoardPanel, true);
    if (!data) return;
    for (const backend::PlayerLeaderboardEntry& row : result.Leaderboard) {
        if (!data->IsOwnName(row.DisplayName)) continue;
        // The statistic serves as a flag: 1 means that mining is running, any other value that it
        // is not. With 1 the button is locked and the axe and its particles are shown; with 0 it
        // is the reverse.
        const bool mining = row.StatValue == 1;
        if (engine::Button* button = minerButton.Get()) button->interactable = !mining;
        if (mining) {
            if (engine::Text* t = _minerStateText.Get()) {
                // The text's object is switched on in this branch alone; the other one changes the
                // words and leaves its visibility as it is.
                t->gameObject().SetActive(true);
                t->text = "Mining Continues...";
            }
        } else {
            SetText(_minerStateText, "Not Mining");
        }
        SetActive(_axeAnimation, mining);
        SetActive(_axeParticle, mining);
    }
}

void PlayFabTablePunctuation::OnJackpotBoard(const backend::GetLeaderboardAroundPlayerResult& result) {
    if (!data) return;
    // Without an own row neither the label nor Jeton changes, unlike the level below, which falls
    // back to 0.
    for (const backend::PlayerLeaderboardEntry& row : result.Leaderboard) {
        if (!data->IsOwnName(row.DisplayName)) continue;
        SetText(_jetonText, std::to_string(row.StatValue));
        data->Jeton = row.StatValue;
    }
}

// Runs when the reply to GetOnlyEnterGame arrives. Without a Data asset there is nowhere to put
// the level, so the scene is not entered.
void PlayFabTablePunctuation::OnLevelLeaderBoard(const backend::GetLeaderboardAroundPlayerResult& result) {
    if (!data) {
        engine::Log::Error("PlayFabTablePunctuation: no Data asset is set; \"LevelScene\" not loaded");
        return;
    }
    // Each read starts afresh and loads the scene once, with the last matching row's level.
    found = false;
    if (auto level = data->OwnRowValue(result.Leaderboard)) {
        data->level = *level;
        found = true;
    } else {
        // A player with no row for this statistic yet starts at level 0, and the scene is still
        // loaded.
        data->level = 0;
    }
    // Comes after data->level is set, so the scene that opens finds the new level in the shared
    // asset.
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene("LevelScene");
}

void PlayFabTablePunctuation::CloseLeaderBoard() {
    SetActive(leaderBoardPanel, false);
    // The rows are destroyed as well as hidden; the next board reply builds them again.
    ClearRows();
}

void PlayFabTablePunctuation::SaveStats() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("Got an error: no backend client is installed");
        return;
    }
    backend::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({nameLeaderBoard, getScore, std::nullopt});
    client->UpdatePlayerStatistics(
        request,
        [this](const backend::UpdatePlayerStatisticsResult&) {
            // Both fields are read when the reply arrives, so the line shows their values at that
            // moment, not those at the time of sending.
            engine::Log::Info(nameLeaderBoard + ": " + std::to_string(getScore));
        },
        [](const backend::PlayFabError& e) { engine::Log::Error("Got an error: " + e.ErrorMessage); }, Guard());
}
