#pragma once
// Controller of the sign-in scene, the application's first scene. It signs the player in
// (remembered credentials, the device's guest account, or the form), then walks the road
// account information -> profile -> user data with the "IsOnline" check -> the hub. It also
// registers accounts and guests, sends the recovery e-mail, and shows the service's errors on
// the message line for 2.5 s. Passwords are read from and kept in the protected credential
// storage, never in the preferences or a log line.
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
struct LoginResult;
struct GetAccountInfoResult;
struct GetPlayerProfileResult;
struct GetUserDataResult;
struct RegisterPlayFabUserResult;
struct GetTitleDataResult;
class BackendClient;
} // namespace backend

class PlayFabLogin : public engine::Component {
public:
    inline static constexpr float MESSAGE_SECONDS = 2.5f;
    // The "IsOnline" check asks the cloud script to create the key and looks again, at most
    // this many looks in all, this far apart.
    inline static constexpr int ONLINE_CHECK_ATTEMPTS = 5;
    inline static constexpr float ONLINE_CHECK_PAUSE_SECONDS = 1.0f;
    inline static constexpr std::string_view GENERIC_MESSAGE = "The information you entered is incomplete or incorrect.";
    // Protected-storage key of the random password of the guest account this device created.
    inline static constexpr std::string_view GUEST_PASSWORD_KEY = "GuestPassword";

    static void Describe(engine::Settings<PlayFabLogin>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Start() override;

    void RememberLogin();
    void GuestLogIn();
    void LogIn();
    void GetAccountInfo();
    void GetPlayerData();
    void GetOnlineStatus();
    void InfoPlayerCorrect();

    void Register();
    void AddOrUpdateContactEmail();
    void GetGuestData();
    void GuestDataPlus();
    void RegisterGuest();
    void RecoverPassword();

    void SendLeaderBoard(int amount);
    void SendCoinAmount();
    void SendMinerState();

    // The message line's text for a service error code (the sign-in's error table).
    static std::string_view ErrorMessage(int code);
    void OnPlayFabError(const backend::PlayFabError& error);
    engine::Routine WrongMessageCoroutine(std::string message);

    // Settings.
    bool GuestPanel = false;
    engine::Ref<engine::GameObject> _registerPanel;
    engine::Ref<engine::GameObject> _loadingPanel;
    engine::AssetRef<Data> data;
    std::string customID;
    engine::Ref<engine::InputField> regEmail;
    engine::Ref<engine::InputField> regUsername;
    engine::Ref<engine::InputField> regPassword;
    engine::Ref<engine::GameObject> panelRegister;
    engine::Ref<engine::GameObject> panelLogIn;
    engine::Ref<engine::InputField> logUsername;
    engine::Ref<engine::InputField> logPassword;
    std::string loadScene;
    engine::Ref<engine::InputField> requestEmail;
    engine::Ref<engine::Text> textEmailSend;
    engine::Ref<engine::GameObject> panelRecover;
    engine::Ref<engine::Text> errorText;
    // Password of guest accounts made before each guest got its own; empty when there are none.
    std::string guestPassword;
    // Domain of generated guest addresses; the default can never deliver mail to anyone.
    std::string guestEmailDomain = "guest.invalid";

    // State.
    std::string playFabID;
    std::string displayName;
    std::int32_t guest = 0;

private:
    // Each player sign-in starts a new road; replies of an older road are ignored.
    std::uint64_t BeginRoad();
    bool OnRoad(std::uint64_t road) const { return road == currentRoad; }

    void SendPlayerLogin(const std::string& username, const std::string& password, bool asGuest);
    void OnLoginResult(std::uint64_t road, const backend::LoginResult& result);
    void OnGuestLoginResult(std::uint64_t road, const backend::LoginResult& result);
    void OnInfoResult(std::uint64_t road, const backend::GetAccountInfoResult& result);
    void OnPlayerDataResult(std::uint64_t road, const backend::GetPlayerProfileResult& result);
    void Result(std::uint64_t road, const backend::GetUserDataResult& result);
    engine::Routine RetryOnlineStatus(std::uint64_t road);
    void OnRoadError(std::uint64_t road, const backend::PlayFabError& error);
    void OnProfileError(std::uint64_t road, const backend::PlayFabError& error);
    void OnError(const backend::PlayFabError& error);
    void OnLoginSuccess(const backend::LoginResult& result);
    void OnLoginFailure(const backend::PlayFabError& error);
    // True while `road` is the newest and the client's session is `player`'s.
    bool OnSession(std::uint64_t road, const std::string& player) const;
    // Without a client nothing can be sent: one log line, the form usable again, the message.
    void NoClient();
    void ShowSignInForm();
    void SendGuestTitleRead();
    void OnRegisterResult(std::uint64_t road, const backend::RegisterPlayFabUserResult& result);
    void OnRegisterGuestResult(std::uint64_t road, const backend::RegisterPlayFabUserResult& result,
                               std::int32_t registered, const std::string& password);
    void OnGuestTitleData(const backend::GetTitleDataResult& result);
    backend::BackendClient* TitleDataClient();
    void SendContactEmail(const std::string& address);
    void OnContactEmailResult();
    void ShowMessage(std::string_view message);
    void HideLoadingPanel();
    std::string GuestSignInPassword() const;
    std::function<bool()> Guard() const;

    // The start-up device sign-in's own client: its session serves the title-data requests of the
    // guest button, which need a session before any player is signed in.
    enum class DeviceSignIn { None, Pending, Ready, Failed };
    std::shared_ptr<backend::BackendClient> deviceClient;
    DeviceSignIn deviceSignIn = DeviceSignIn::None;
    bool guestButtonWaiting = false;
    // A press that sends a request is not taken again until its reply has been handled.
    bool registerPending = false;
    bool guestPending = false;

    std::uint64_t currentRoad = 0;
    int onlineChecks = 0;
    int messagesShown = 0;
};
