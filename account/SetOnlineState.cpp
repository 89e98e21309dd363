#include "account/SetOnlineState.h"

#include "account/PlayFabCloudScripts.h"

namespace {
int& Owed() {
    static int owed = 0;
    return owed;
}
} // namespace

void SetOnlineState::Awake() { PlayFabCloudScripts::SetUserOnlineState(true); }

void SetOnlineState::Start() { ++Owed(); }

void SetOnlineState::OnApplicationQuit() {
    for (; Owed() > 0; --Owed()) PlayFabCloudScripts::SetUserOnlineState(false);
}

int SetOnlineState::PendingQuitReports() { return Owed(); }
void SetOnlineState::ResetQuitReports() { Owed() = 0; }
