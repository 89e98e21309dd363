#pragma once
// The hub's leaderboard panel: the ranked token list, the token, jeton and mining-state texts,
// and the entry into the match-3 game at the player's "Level". Every reply finds the player's
// own row by Data's display name; replies that arrive after the hub went away are dropped.
#include "common/Data.h"
#include "engine/scene/Resources.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace backend {
struct PlayFabError;
struct GetLeaderboardResult;
struct GetLeaderboardAroundPlayerResult;
} // namespace backend

class PlayFabTablePunctuation : public engine::Component {
public:
    static void Describe(engine::Settings<PlayFabTablePunctuation>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;

    // Sends the ranked list, the "timer" row and the player's own token row, without waiting.
    void GetLeaderBoard();
    void GetJackpotEnterGame();
    void RefreshStat();
    void GetLeaderBoardReturn();
    // Reads the player's "Level" and loads "LevelScene" once the reply is in.
    void GetOnlyEnterGame();
    void CloseLeaderBoard();
    // Sends getScore to nameLeaderBoard.
    void SaveStats();

    // Settings.
    engine::Ref<engine::Button> minerButton;
    engine::Ref<engine::Text> _minerStateText;
    engine::Ref<engine::GameObject> _axeAnimation;
    engine::Ref<engine::GameObject> _axeParticle;
    engine::AssetRef<Data> data;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> coinnewText;
    engine::Ref<engine::Text> _jetonText;
    engine::Ref<engine::Text> coinTextTopPanel;
    std::int32_t getScore = 0;
    engine::Ref<engine::GameObject> leaderBoardPanel;
    engine::Ref<engine::GameObject> listenerPrefab;
    engine::Ref<engine::GameObject> listeningContainer;
    engine::Ref<engine::GameObject> WarningPanel;
    engine::Ref<engine::GameObject> WelcomePanel;
    std::string nameLeaderBoard;
    // State: whether the last level read found the player's row.
    bool found = false;

    void OnGetLeaderBoard(const backend::GetLeaderboardResult& result);
    void OnGetLeaderPosition(const backend::GetLeaderboardAroundPlayerResult& result);
    // Reads the player's own token row into the token texts and Data.Zibber, without opening
    // the leaderboard panel (after an exchange).
    void RefreshTokenBalance();
    void OnTokenBalance(const backend::GetLeaderboardAroundPlayerResult& result);
    void OnMinerTimerLeaderBoard(const backend::GetLeaderboardAroundPlayerResult& result);
    void OnJackpotBoard(const backend::GetLeaderboardAroundPlayerResult& result);
    void OnLevelLeaderBoard(const backend::GetLeaderboardAroundPlayerResult& result);

private:
    void OnPlayFabError(const backend::PlayFabError& error);
    void AroundPlayer(const std::string& statistic,
                      void (PlayFabTablePunctuation::*handler)(const backend::GetLeaderboardAroundPlayerResult&));
    void ClearRows();
    std::function<bool()> Guard() const;
};
