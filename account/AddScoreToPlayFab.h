#pragma once
// The one way games report statistic changes to the backend. Each operation sends a single
// update with one statistic and returns at once; nothing waits for the reply or retries it,
// except the jeton-to-token exchange, whose token credit waits for the jeton deduction, and
// jeton changes: one the service refuses (or that cannot be sent) is kept for the signed-in
// player and goes with the next jeton change or the next scene that has this writer.
// Games hold a Ref<AddScoreToPlayFab> set in their scene document and call it from buttons or
// game code, for example a won game: addScore->JackpotUpdate(100).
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
#include <string_view>

namespace backend {
struct PlayFabError;
struct GetLeaderboardAroundPlayerResult;
} // namespace backend

#include "account/PlayFabTablePunctuation.h"

class AddScoreToPlayFab : public engine::Component {
public:
    inline static constexpr int JETONS_PER_TOKEN = 100;
    // Token payouts kept on the device for the mining screen to send, followed by the display name.
    inline static constexpr std::string_view MINING_PENDING_KEY = "MiningPendingPayout_";

    static void Describe(engine::Settings<AddScoreToPlayFab>& s);
    static void RegisterMessages(engine::MessageTable& table);
    // Sends a jeton change kept from an earlier failure.
    void Start() override;
    // The stored key of the jeton change kept for a player.
    static std::string PendingJetonsKey(const std::string& playFabId);
    // JackpotUpdate for callers without a writer in their scene; logs successLine on success.
    static void SendJetonChange(int value, const std::string& successLine = {});

    // Sends a signed change of the jeton statistic "Jackpot" (wins positive, stakes negative),
    // with any change kept from a failed send before.
    void JackpotUpdate(int value);
    void AddTicketHorse();
    // Sends _AddScore to the statistic nameLeaderBoard, then refreshes the leaderboard panel.
    void AddScore();
    void LevelComplete();
    void DataCoinUpdate(int value);
    void FactoryUpdate(int amount);
    void SoldierUpdate(int amount);
    void AddLevelStart();
    // Pays amount + 3 per factory to "Puntuation", with the factory count held before the
    // refresh it starts replies.
    void MiningUpdate(int amount);
    // Reads the player's "Factory" row into Data.Factory.
    void GetControlFactory();
    void CalculatorDailyMining();
    // Exchanges the jetons typed into _inputField for tokens, 100 jetons per token.
    void ExchangeJetonAndCoin();
    // Shows the warning line for whole seconds, then hides it.
    engine::Routine WaitSeconds(int seconds);

    // The exchange amount typed by the player: a whole number, optionally negative, that fits
    // 32 bits; nullopt for anything else (empty, letters, spaces, out of range).
    static std::optional<std::int32_t> ParseAmount(std::string_view text);

    // Settings.
    engine::Ref<engine::Text> _dailyMiningAmount;
    engine::Ref<engine::Text> _warningText;
    engine::AssetRef<Data> _data;
    engine::Ref<PlayFabTablePunctuation> playFabTablePunctuation;
    std::int32_t _AddScore = 0;
    std::string nameLeaderBoard;
    engine::Ref<engine::InputField> _inputField;
    // State.
    std::int32_t exchangeCoin = 0;

private:
    struct ExchangeRun;
    using Success = std::function<void()>;
    using Failure = std::function<void(const backend::PlayFabError&)>;
    // One update of one statistic; the default callbacks log success or "Got an error: ".
    void SendStatistic(const std::string& name, std::int32_t value, Success onSuccess = {}, Failure onFailure = {});
    void OnSetStatsSuccess();
    void OnPlayFabError(const backend::PlayFabError& error);
    void OnControlFactory(const backend::GetLeaderboardAroundPlayerResult& result);
    void RefreshPanel();
    void ShowWarning(std::string_view text, int seconds);
    std::function<bool()> Guard() const;

    int warningShows = 0; // a newer warning keeps the line shown past an older one's wait
};
