#include "account/SetOnlineState.h"

#include "account/PlayFabCloudScripts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

int& Owed() {
    static int owed = 0;
    return owed;
}

// Lives across scene loads so the reports owed by unloaded instances still go out at quit.
class QuitReporter : public engine::Component {
public:
    void OnApplicationQuit() override { SetOnlineState::SendQuitReports(); }
};

engine::Ref<engine::GameObject>& Reporter() {
    static engine::Ref<engine::GameObject> reporter;
    return reporter;
}

} // namespace

void SetOnlineState::Awake() { PlayFabCloudScripts::SetUserOnlineState(true); }

void SetOnlineState::Start() {
    ++Owed();
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (Reporter() || !scenes) return;
    engine::GameObject& reporter = world().CreateObject("OnlineStateReporter");
    reporter.AddComponent<QuitReporter>();
    scenes->DontDestroyOnLoad(reporter);
    Reporter() = &reporter;
}

void SetOnlineState::OnApplicationQuit() { SendQuitReports(); }

void SetOnlineState::SendQuitReports() {
    for (; Owed() > 0; --Owed()) PlayFabCloudScripts::SetUserOnlineState(false);
}

int SetOnlineState::PendingQuitReports() { return Owed(); }
void SetOnlineState::ResetQuitReports() { Owed() = 0; }
