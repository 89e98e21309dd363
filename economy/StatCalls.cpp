/*
 * Wraps two backend requests so that callers deal with a plain value and optional callbacks. Both
 * functions look up the current client, build a request for one statistic and pass the owner guard
 * along with it. A missing client is treated like a refused request: it is logged and then given
 * to the caller's failure step.
 */
#include "economy/StatCalls.h"

#include "account/CloudClient.h"
#include "engine/log/Log.h"

namespace economy {
namespace {

void LogError(const backend::PlayFabError& error) { engine::Log::Error("Got an error: " + error.ErrorMessage); }

// Uses the same error type as a real refusal, so one failure handler covers both cases.
backend::PlayFabError NoClient() {
    return backend::PlayFabError::Make(backend::PlayFabErrorCode::ServiceUnavailable, "no backend client is installed");
}

} // namespace

void ReadOwnStat(const std::string& statistic, engine::AssetRef<Data> data, OwnRowReply onReply, backend::OwnerGuard owner,
                 FailureReply onFailure) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        LogError(NoClient());
        // Runs inside the call, before ReadOwnStat returns, so the caller's state must already be
        // set for a failure.
        if (onFailure) onFailure(NoClient());
        return;
    }
    backend::GetLeaderboardAroundPlayerRequest request;
    request.StatisticName = statistic;
    // The name is read when the reply comes, as the sign-in may have changed it meanwhile.
    client->GetLeaderboardAroundPlayer(
        request,
        [data = std::move(data), onReply = std::move(onReply)](const backend::GetLeaderboardAroundPlayerResult& result) {
            // onReply is called without a test and must not be empty, unlike onFailure. Missing
            // data gives nullopt, just like a reply without the player's row.
            onReply(data ? data->OwnRowValue(result.Leaderboard) : std::nullopt);
        },
        [onFailure = std::move(onFailure)](const backend::PlayFabError& error) {
            LogError(error);
            if (onFailure) onFailure(error);
        },
        std::move(owner));
}

void SendStat(const std::string& statistic, std::int32_t value, std::function<void()> onSuccess,
              FailureReply onFailure, backend::OwnerGuard owner) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        // Names the statistic, because a value dropped here never reaches the service.
        engine::Log::Error("Got an error: no backend client is installed; statistic '" + statistic + "' not sent");
        if (onFailure) onFailure(NoClient());
        return;
    }
    backend::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({statistic, value, std::nullopt});
    client->UpdatePlayerStatistics(
        request,
        [onSuccess = std::move(onSuccess)](const backend::UpdatePlayerStatisticsResult&) {
            // Runs only after the service accepted the update, so a caller can chain a dependent
            // second write here.
            if (onSuccess) onSuccess();
        },
        [onFailure = std::move(onFailure)](const backend::PlayFabError& error) {
            LogError(error);
            if (onFailure) onFailure(error);
        },
        std::move(owner));
}

} // namespace economy
