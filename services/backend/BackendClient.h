#pragma once
// The games' side of the backend: one call per request, each returning at once. The success or
// the failure callback runs later on the main thread (through the dispatcher), never inside the
// call. When the owner guard says the owner is gone at delivery time, both callbacks are dropped.
//
// A successful sign-in or registration keeps its session ticket; later calls send it. A call that
// needs a session while there is none fails with NotAuthenticated (also in a later frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/backend/ClientModels.h"
#include "services/backend/Dispatcher.h"
#include "services/backend/PlayFabError.h"
#include "services/backend/Transport.h"

namespace backend {

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;
// "Is the owner still alive?", asked on the main thread just before a callback would run.
using OwnerGuard = std::function<bool()>;

struct ClientSettings {
    std::string titleId = "HUB"; // sent when a request leaves TitleId empty
};

class BackendClient {
public:
    BackendClient(std::shared_ptr<Transport> transport, Dispatcher dispatcher, ClientSettings settings = {});

    const ClientSettings& Settings() const { return settings; }
    bool IsSignedIn() const;
    // The signed-in player's id; empty before a sign-in.
    std::string PlayFabId() const;
    // Forgets the session (the next calls that need one fail with NotAuthenticated).
    void SignOut();

    void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                           ErrorCallback onError, OwnerGuard owner = {});
    void LoginWithPlayFab(const LoginWithPlayFabRequest& request, ResultCallback<LoginResult> onSuccess,
                          ErrorCallback onError, OwnerGuard owner = {});
    void RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                             ResultCallback<RegisterPlayFabUserResult> onSuccess, ErrorCallback onError,
                             OwnerGuard owner = {});
    void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                  ResultCallback<SendAccountRecoveryEmailResult> onSuccess, ErrorCallback onError,
                                  OwnerGuard owner = {});
    void GetAccountInfo(const GetAccountInfoRequest& request, ResultCallback<GetAccountInfoResult> onSuccess,
                        ErrorCallback onError, OwnerGuard owner = {});
    void GetPlayerProfile(const GetPlayerProfileRequest& request, ResultCallback<GetPlayerProfileResult> onSuccess,
                          ErrorCallback onError, OwnerGuard owner = {});
    void AddOrUpdateContactEmail(const AddOrUpdateContactEmailRequest& request,
                                 ResultCallback<AddOrUpdateContactEmailResult> onSuccess, ErrorCallback onError,
                                 OwnerGuard owner = {});
    void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                     ErrorCallback onError, OwnerGuard owner = {});
    void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onSuccess,
                        ErrorCallback onError, OwnerGuard owner = {});
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultCallback<ExecuteCloudScriptResult> onSuccess, ErrorCallback onError,
                            OwnerGuard owner = {});
    void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                ResultCallback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError,
                                OwnerGuard owner = {});
    void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onSuccess,
                        ErrorCallback onError, OwnerGuard owner = {});
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                    ErrorCallback onError, OwnerGuard owner = {});
    void GetTime(const GetTimeRequest& request, ResultCallback<GetTimeResult> onSuccess, ErrorCallback onError,
                 OwnerGuard owner = {});
    void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                      ErrorCallback onError, OwnerGuard owner = {});
    void SetTitleData(const SetTitleDataRequest& request, ResultCallback<SetTitleDataResult> onSuccess,
                      ErrorCallback onError, OwnerGuard owner = {});
    void NextGuestNumber(const NextGuestNumberRequest& request, ResultCallback<NextGuestNumberResult> onSuccess,
                         ErrorCallback onError, OwnerGuard owner = {});

    // The generic form behind every call above.
    template <class Request>
    void Call(const Request& request, ResultCallback<typename RequestTraits<Request>::Result> onSuccess,
              ErrorCallback onError, OwnerGuard owner);

private:
    using RawReply = std::function<void(WireReply)>;
    void SendRaw(const char* name, bool needsSession, nlohmann::json body, RawReply onReply);

    // Shared with replies still in flight, so a reply that outlives the client touches nothing freed.
    struct Session {
        std::mutex mutex;
        std::string ticket;
        std::string playFabId;
        // Sign-ins sent so far; only the reply to the latest one may become the session.
        std::uint64_t signInsSent = 0;
    };

    std::shared_ptr<Transport> transport;
    Dispatcher dispatcher;
    ClientSettings settings;
    std::shared_ptr<Session> session = std::make_shared<Session>();
};

// Decodes an error reply; an unreadable one becomes InternalError with the status kept.
PlayFabError ErrorFromReply(const WireReply& reply, const std::string& requestName);

} // namespace backend
