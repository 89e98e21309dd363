#pragma once
// Runs the service-side cloud script "SetOnlineState", which creates or updates the player's
// user-data key "IsOnline". Fire and forget: the outcome is not reported to the caller.
namespace PlayFabCloudScripts {
void SetUserOnlineState(bool state);
}
