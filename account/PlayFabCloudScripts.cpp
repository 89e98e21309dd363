/*
 * Sends the online flag through the current client as a cloud script call. Without a client
 * nothing is sent, and both reply handlers are empty, so callers learn neither success nor
 * failure.
 */
#include "account/PlayFabCloudScripts.h"

#include "account/CloudClient.h"

namespace PlayFabCloudScripts {

void SetUserOnlineState(bool state) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) return;
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = "SetOnlineState";
    request.FunctionParameter = nlohmann::json{{"OnlineState", state}};
    request.GeneratePlayStreamEvent = true;
    client->ExecuteCloudScript(request, [](const backend::ExecuteCloudScriptResult&) {},
                               [](const backend::PlayFabError&) {});
}

} // namespace PlayFabCloudScripts
