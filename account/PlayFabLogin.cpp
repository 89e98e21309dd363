/*
 * Signs a player in by remembered login, form, registration or guest account, then follows a chain
 * of service calls to the next scene: account info, profile, online key, scene load. Each sign-in
 * or registration takes a new road number, and replies on the chain are dropped once a newer road
 * has begun or the shared client belongs to another player. A separate client holds the device
 * session and is preferred for the guest title calls. guestPending and registerPending hold back
 * repeated presses. Prefs and the credential store carry the account to later starts.
 */
#include "account/PlayFabLogin.h"

#include "account/CloudClient.h"
#include "account/PlayFabCloudScripts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "services/credentials/CredentialStore.h"

#include <sodium.h>

#include <utility>

namespace {

using backend::PlayFabError;

// Gives a reference to the field's text, or to one shared empty string when the field is not set,
// so callers test for empty and need no null check. The string is static so that the reference
// outlives the call.
const std::string& TextOf(const engine::Ref<engine::InputField>& field) {
    static const std::string empty;
    engine::InputField* f = field.Get();
    return f ? f->text : empty;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.Get()) o->SetActive(value);
}

// Prefers the name the service sent with the error and falls back to the name of the code when it
// sent none.
std::string CodeName(const PlayFabError& error) {
    if (!error.ErrorName.empty()) return error.ErrorName;
    return std::string(backend::ErrorCodeName(error.Error));
}

// A fresh random password for a new guest account: 20 letters and digits.
std::string RandomGuestPassword() {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sodium_init returns 1 when it has already run, so only a negative value is a failure. The
    // empty result tells RegisterGuest to stop before it sends anything.
    if (sodium_init() < 0) return {};
    std::string password(20, ' ');
    // sizeof counts the literal's closing null: 62 characters make 63, so the bound is 62 and the
    // index runs from 0 to 61. randombytes_uniform favours no index, which a plain modulo of a
    // random byte would.
    for (char& c : password) c = ALPHABET[randombytes_uniform(sizeof ALPHABET - 1)];
    return password;
}

} // namespace

void PlayFabLogin::Describe(engine::Settings<PlayFabLogin>& s) {
    s.Field("GuestPanel", &PlayFabLogin::GuestPanel, false);
    s.Field("_registerPanel", &PlayFabLogin::_registerPanel);
    s.Field("_loadingPanel", &PlayFabLogin::_loadingPanel);
    s.Field("data", &PlayFabLogin::data);
    s.Field("customID", &PlayFabLogin::customID, std::string());
    s.Field("regEmail", &PlayFabLogin::regEmail);
    s.Field("regUsername", &PlayFabLogin::regUsername);
    s.Field("regPassword", &PlayFabLogin::regPassword);
    s.Field("panelRegister", &PlayFabLogin::panelRegister);
    s.Field("panelLogIn", &PlayFabLogin::panelLogIn);
    s.Field("logUsername", &PlayFabLogin::logUsername);
    s.Field("logPassword", &PlayFabLogin::logPassword);
    s.Field("loadScene", &PlayFabLogin::loadScene, std::string());
    s.Field("requestEmail", &PlayFabLogin::requestEmail);
    s.Field("textEmailSend", &PlayFabLogin::textEmailSend);
    s.Field("panelRecover", &PlayFabLogin::panelRecover);
    s.Field("errorText", &PlayFabLogin::errorText);
    s.Field("guestPassword", &PlayFabLogin::guestPassword, std::string());
    // The .invalid domain is reserved and never resolves, so with this default the made-up guest
    // addresses reach no real mailbox.
    s.Field("guestEmailDomain", &PlayFabLogin::guestEmailDomain, std::string("guest.invalid"));
}

void PlayFabLogin::RegisterMessages(engine::MessageTable& table) {
    table.Add("RememberLogin", &PlayFabLogin::RememberLogin);
    table.Add("GuestLogIn", &PlayFabLogin::GuestLogIn);
    table.Add("LogIn", &PlayFabLogin::LogIn);
    table.Add("InfoPlayerCorrect", &PlayFabLogin::InfoPlayerCorrect);
    table.Add("Register", &PlayFabLogin::Register);
    table.Add("AddOrUpdateContactEmail", &PlayFabLogin::AddOrUpdateContactEmail);
    table.Add("GetGuestData", &PlayFabLogin::GetGuestData);
    table.Add("RecoverPassword", &PlayFabLogin::RecoverPassword);
    table.Add("SendLeaderBoard", &PlayFabLogin::SendLeaderBoard);
    table.Add("SendCoinAmount", &PlayFabLogin::SendCoinAmount);
    table.Add("SendMinerState", &PlayFabLogin::SendMinerState);
}

// Each request here whose callbacks capture this also passes this predicate, which tests a Ref to
// the component instead of the raw pointer. A new request with such a callback needs it too, since
// a reply can arrive after the component is gone.
std::function<bool()> PlayFabLogin::Guard() const {
    return [self = engine::Ref<const PlayFabLogin>(this)] { return static_cast<bool>(self); };
}

// Maps a service error number to the line the player sees. 1009 falls through to 1058, so both
// give the same text.
std::string_view PlayFabLogin::ErrorMessage(int code) {
    switch (code) {
    case 1001: return "Please register to log in";
    case 1002: return "Your account it's banned";
    case 1003: return "Username or password it's incorrect";
    case 1005: return "This email does not exist or is incorrect.";
    case 1006: return "his email not available";
    case 1007: return "Username it's incorrect";
    case 1009:
    case 1058: return "This usernames not available";
    case 1322: return "Your account it's removed";
    default: return GENERIC_MESSAGE; // 1000, 1004, 1008 and every other code
    }
}

// ---- start-up -------------------------------------------------------------------------------

void PlayFabLogin::Start() {
    if (data) data->level = 0;

    // The device sign-in shares one identifier across every device, so it runs on a client of
    // its own: its session must never become the player's.
    deviceClient = CloudClient::Detached();
    if (deviceClient) {
        // Pending is set before the send, so that even a reply delivered at once would leave its
        // own state standing.
        deviceSignIn = DeviceSignIn::Pending;
        backend::LoginWithCustomIDRequest request;
        request.CustomId = customID;
        request.CreateAccount = true;
        deviceClient->LoginWithCustomID(
            request, [this](const backend::LoginResult& r) { OnLoginSuccess(r); },
            [this](const PlayFabError& e) { OnLoginFailure(e); }, Guard());
    } else {
        engine::Log::Error("PlayFabLogin: no backend client is installed");
    }

    engine::Prefs& prefs = engine::Prefs::Current();
    // Automatic sign-in waits until the start panel has been passed, and GuestPanel turns it off.
    // A remembered login wins over a stored guest: with Remember at 1 and guest "7", only
    // RememberLogin runs.
    if (prefs.GetInt("StartPanel") != 0 && !GuestPanel) {
        if (prefs.GetInt("Remember") == 1) {
            RememberLogin();
            engine::Log::Info("c");
        } else if (!prefs.GetString("guest").empty()) {
            GuestLogIn();
        }
    }
}

void PlayFabLogin::OnLoginSuccess(const backend::LoginResult&) {
    engine::Log::Info("<color=#00bc04>Login success</color>");
    deviceSignIn = DeviceSignIn::Ready;
    // A guest press made while the device session was pending continues here. std::exchange clears
    // the flag as it reads it, so one press leads to one title read.
    if (std::exchange(guestButtonWaiting, false)) SendGuestTitleRead();
}

void PlayFabLogin::OnLoginFailure(const PlayFabError& error) {
    engine::Log::Info("Type of error: <color=#f51c00>" + CodeName(error) + "</color>");
    deviceSignIn = DeviceSignIn::Failed;
    // A failed device sign-in does not drop the waiting press: TitleDataClient falls back to the
    // shared client.
    if (std::exchange(guestButtonWaiting, false)) SendGuestTitleRead();
}

// ---- sign-in ---------------------------------------------------------------------------------

std::uint64_t PlayFabLogin::BeginRoad() {
    // A new road starts with a full allowance of online checks and makes the previous number
    // stale. If road 4 is under way, the next sign-in gets 5, and a late reply carrying 4 no
    // longer matches.
    onlineChecks = 0;
    return ++currentRoad;
}

// Shared by the remembered, form and guest sign-ins, which differ in the source of the credentials
// and in the reply handlers. The road begins only after the client and input checks, so a press
// with an empty field leaves a sign-in already under way alone.
void PlayFabLogin::SendPlayerLogin(const std::string& username, const std::string& password, bool asGuest) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    if (username.empty() || password.empty()) {
        // Nothing is sent without both; the answer would be the same refusal.
        if (asGuest) guestPending = false;
        ShowMessage(GENERIC_MESSAGE);
        return;
    }
    const std::uint64_t road = BeginRoad();
    backend::LoginWithPlayFabRequest request;
    request.TitleId = client->Settings().titleId;
    request.Username = username;
    request.Password = password;
    auto onError = [this, road](const PlayFabError& e) { OnRoadError(road, e); };
    if (asGuest)
        client->LoginWithPlayFab(
            request, [this, road](const backend::LoginResult& r) { OnGuestLoginResult(road, r); },
            [this, road](const PlayFabError& e) {
                // Cleared before the road test in OnRoadError, because the flag must fall even
                // when a newer road has made this reply stale; otherwise the guest button would
                // stay blocked.
                guestPending = false;
                OnRoadError(road, e);
            },
            Guard());
    else
        client->LoginWithPlayFab(
            request, [this, road](const backend::LoginResult& r) { OnLoginResult(road, r); }, onError, Guard());
}

// Uses the stored name and the password from the credential store. If either comes back empty,
// SendPlayerLogin shows the generic message and sends nothing.
void PlayFabLogin::RememberLogin() {
    SendPlayerLogin(engine::Prefs::Current().GetString("NickName"),
                    services::CredentialStore::Current().GetString("PasswordAccount"), false);
}

// The random password saved when the guest was registered comes first; the configured
// guestPassword serves only a device that holds no such entry.
std::string PlayFabLogin::GuestSignInPassword() const {
    if (auto own = services::CredentialStore::Current().Get(GUEST_PASSWORD_KEY)) return *own;
    return guestPassword;
}

void PlayFabLogin::GuestLogIn() {
    engine::Prefs& prefs = engine::Prefs::Current();
    // Marks the guest sign-in as unfinished, which GuestController reads to show its sign-in
    // button. OnGuestLoginResult sets it back to 0 once the session is confirmed, so a failed
    // attempt leaves it at 1.
    prefs.SetInt("GuestLogin", 1);
    SendPlayerLogin("guest" + prefs.GetString("guest"), GuestSignInPassword(), true);
}

void PlayFabLogin::LogIn() { SendPlayerLogin(TextOf(logUsername), TextOf(logPassword), false); }

void PlayFabLogin::OnLoginResult(std::uint64_t road, const backend::LoginResult& result) {
    if (!OnSession(road, result.PlayFabId)) return;
    engine::Log::Info("<color=#00bc04>Valid login</color>");
    // Must be set before GetAccountInfo: the later steps compare it with the client's player and
    // use it to ask for the profile and user data.
    playFabID = result.PlayFabId;
    GetAccountInfo();
    SetActive(_loadingPanel, true);
    // An ordinary account replaces the device's guest, so the next Start finds no guest number to
    // sign in with.
    engine::Prefs::Current().SetString("guest", "");
}

void PlayFabLogin::OnGuestLoginResult(std::uint64_t road, const backend::LoginResult& result) {
    guestPending = false;
    if (!OnSession(road, result.PlayFabId)) return;
    engine::Log::Info("<color=#00bc04>Valid login</color>");
    playFabID = result.PlayFabId;
    GetAccountInfo();
    SetActive(_loadingPanel, true);
    engine::Prefs::Current().SetInt("GuestLogin", 0);
}

// ---- the road after a sign-in ---------------------------------------------------------------

void PlayFabLogin::GetAccountInfo() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    // Copied now instead of read in the callback: by the time the reply comes, currentRoad may
    // belong to a newer sign-in, and comparing it with itself would prove nothing.
    const std::uint64_t road = currentRoad;
    client->GetAccountInfo(
        {}, [this, road](const backend::GetAccountInfoResult& r) { OnInfoResult(road, r); },
        [this, road](const PlayFabError& e) { OnRoadError(road, e); }, Guard());
}

void PlayFabLogin::OnInfoResult(std::uint64_t road, const backend::GetAccountInfoResult& result) {
    // Tested before anything is stored, so a stale reply cannot put one player's display name into
    // another player's data.
    if (!OnSession(road, playFabID)) return;
    displayName = result.AccountInfo.TitleInfo.DisplayName;
    if (data) data->DisplayName = displayName;
    engine::Log::Info("<color=#00bc04>" + displayName + "</color>");
    GetPlayerData();
}

void PlayFabLogin::GetPlayerData() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    const std::uint64_t road = currentRoad;
    backend::GetPlayerProfileRequest request;
    request.PlayFabId = playFabID;
    request.ProfileConstraints.ShowContactEmailAddresses = true;
    client->GetPlayerProfile(
        request, [this, road](const backend::GetPlayerProfileResult& r) { OnPlayerDataResult(road, r); },
        [this, road](const PlayFabError& e) { OnProfileError(road, e); }, Guard());
}

void PlayFabLogin::OnPlayerDataResult(std::uint64_t road, const backend::GetPlayerProfileResult&) {
    if (!OnSession(road, playFabID)) return;
    engine::Log::Info("<color=#00bc04>Your account is verified</color>");
    GetOnlineStatus();
}

void PlayFabLogin::GetOnlineStatus() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    const std::uint64_t road = currentRoad;
    // Counted when the request is sent. The first read and its retries share one allowance per
    // road.
    ++onlineChecks;
    backend::GetUserDataRequest request;
    request.PlayFabId = playFabID;
    client->GetUserData(
        request, [this, road](const backend::GetUserDataResult& r) { Result(road, r); },
        [this, road](const PlayFabError& e) { OnRoadError(road, e); }, Guard());
}

// Ends the chain as soon as the IsOnline key exists, whatever its value. Otherwise it asks the
// cloud script to create the key and reads again after a pause. With a limit of 3, reads 1 and 2
// would each lead to a retry and read 3 would give up.
void PlayFabLogin::Result(std::uint64_t road, const backend::GetUserDataResult& result) {
    if (!OnSession(road, playFabID)) return;
    if (result.Data.contains("IsOnline")) {
        InfoPlayerCorrect();
        return;
    }
    engine::Log::Info("<color=#f51c00>You don't have the IsOnline key. Creating the key...</color>");
    if (onlineChecks >= ONLINE_CHECK_ATTEMPTS) {
        engine::Log::Error("<color=#f51c00>The IsOnline key is still missing after " +
                           std::to_string(ONLINE_CHECK_ATTEMPTS) + " checks; giving up.</color>");
        HideLoadingPanel();
        ShowMessage(GENERIC_MESSAGE);
        return;
    }
    // This call reports nothing back, so the next read is what shows whether the key now exists.
    PlayFabCloudScripts::SetUserOnlineState(false);
    engine::Log::Info("<color=#00bc04>The key has been created correctly, it will reconnect automatically.</color>");
    StartCoroutine(RetryOnlineStatus(road));
}

engine::Routine PlayFabLogin::RetryOnlineStatus(std::uint64_t road) {
    co_await engine::WaitForSeconds(ONLINE_CHECK_PAUSE_SECONDS);
    // GetOnlineStatus takes its number from currentRoad, so without this test an old retry would
    // continue in the name of a newer road and use up its checks.
    if (OnRoad(road)) GetOnlineStatus();
}

void PlayFabLogin::InfoPlayerCorrect() { if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(loadScene); }

// ---- errors and the message line -------------------------------------------------------------

void PlayFabLogin::OnPlayFabError(const PlayFabError& error) {
    // The log gets the service's code name, while the player gets the plainer text chosen by
    // number.
    engine::Log::Info("Type of error: <color=#f51c00>" + CodeName(error) + "</color>");
    ShowMessage(ErrorMessage(static_cast<int>(error.Error)));
}

void PlayFabLogin::OnRoadError(std::uint64_t road, const PlayFabError& error) {
    // The failure of an old road stays silent: hiding the panel or showing a message here would
    // disturb the newer sign-in.
    if (!OnRoad(road)) return;
    // The form must be usable again after a failed road.
    HideLoadingPanel();
    OnPlayFabError(error);
}

// Ends the road like other failures, but shows the generic message for every code; the code itself
// goes only to the log.
void PlayFabLogin::OnProfileError(std::uint64_t road, const PlayFabError& error) {
    if (!OnRoad(road)) return;
    OnError(error);
    HideLoadingPanel();
    ShowMessage(GENERIC_MESSAGE);
}

void PlayFabLogin::OnError(const PlayFabError& error) { engine::Log::Info(CodeName(error)); }

void PlayFabLogin::HideLoadingPanel() { SetActive(_loadingPanel, false); }

// Common exit for steps that find no client. It clears both pending flags and takes the loading
// panel down, so that the buttons and the form can be used again.
void PlayFabLogin::NoClient() {
    engine::Log::Error("PlayFabLogin: no backend client is installed");
    registerPending = false;
    guestPending = false;
    HideLoadingPanel();
    ShowMessage(GENERIC_MESSAGE);
}

// True only while the road is current and the shared client is signed in as the expected player; a
// missing client counts as false. A reply for road 5 and player A passes only if the current road
// is 5 and the client reports A.
bool PlayFabLogin::OnSession(std::uint64_t road, const std::string& player) const {
    if (!OnRoad(road)) return false;
    // Another component may have signed the client in as someone else since this road began.
    backend::BackendClient* client = CloudClient::Current();
    return client && client->PlayFabId() == player;
}

// The coroutine can outlive the caller's text, so it gets its own string instead of the view.
void PlayFabLogin::ShowMessage(std::string_view message) { StartCoroutine(WrongMessageCoroutine(std::string(message))); }

// Each message takes the next number. If message 2 replaces message 1 after one second, the first
// coroutine wakes, finds messagesShown at 2 and leaves the text alone; the second clears it when
// its own time is up.
engine::Routine PlayFabLogin::WrongMessageCoroutine(std::string message) {
    const int shown = ++messagesShown;
    if (engine::Text* t = errorText.Get()) t->text = message;
    co_await engine::WaitForSeconds(MESSAGE_SECONDS);
    // A newer message keeps its own full 2.5 s.
    if (shown != messagesShown) co_return;
    if (engine::Text* t = errorText.Get()) t->text.clear();
}

// ---- registration -----------------------------------------------------------------------------

void PlayFabLogin::Register() {
    // One registration at a time: a second press would make its reply the stale one.
    if (registerPending) return;
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    // These references point into the live fields. The request takes copies before the method
    // returns, so later typing does not change what is sent.
    const std::string& email = TextOf(regEmail);
    const std::string& username = TextOf(regUsername);
    const std::string& password = TextOf(regPassword);
    if (email.empty() || username.empty() || password.empty()) {
        ShowMessage(GENERIC_MESSAGE);
        return;
    }
    backend::RegisterPlayFabUserRequest request;
    request.TitleId = client->Settings().titleId;
    request.Email = email;
    request.Username = username;
    request.DisplayName = username;
    request.Password = password;
    registerPending = true;
    // A registration signs the client in, so it supersedes any sign-in road under way.
    const std::uint64_t road = BeginRoad();
    client->RegisterPlayFabUser(
        request, [this, road](const backend::RegisterPlayFabUserResult& r) { OnRegisterResult(road, r); },
        [this](const PlayFabError& e) {
            // The flag falls on failure as well as on success, so the player can correct the form
            // and press again.
            registerPending = false;
            OnPlayFabError(e);
        },
        Guard());
}

// Runs in full even for a superseded road, because the account exists either way: the flag falls,
// the message shows and the stored guest is dropped. Only the contact address depends on the
// session check.
void PlayFabLogin::OnRegisterResult(std::uint64_t road, const backend::RegisterPlayFabUserResult& result) {
    registerPending = false;
    engine::Log::Info("<color=#00bc04>Registro aceptado</color>");
    if (engine::Text* t = errorText.Get()) t->color = engine::Color(0, 1, 0, 1);
    ShowMessage("Successful Login");
    // The contact address needs the new account's own session; a newer sign-in owns the client.
    if (OnSession(road, result.PlayFabId))
        AddOrUpdateContactEmail();
    else
        ShowSignInForm();
    SetActive(_registerPanel, false);
    engine::Prefs::Current().SetString("guest", "");
}

// A form registration ends here whether or not the contact address was saved, and the player signs
// in with the new account.
void PlayFabLogin::ShowSignInForm() {
    SetActive(panelLogIn, true);
    SetActive(panelRegister, false);
}

// Reads the address from the registration form; a guest has no form entry, so its made-up address
// goes to SendContactEmail directly.
void PlayFabLogin::AddOrUpdateContactEmail() { SendContactEmail(TextOf(regEmail)); }

void PlayFabLogin::SendContactEmail(const std::string& address) {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        ShowSignInForm();
        return;
    }
    backend::AddOrUpdateContactEmailRequest request;
    request.EmailAddress = address;
    client->AddOrUpdateContactEmail(
        request, [this](const backend::AddOrUpdateContactEmailResult&) { OnContactEmailResult(); },
        [this](const PlayFabError& e) {
            OnError(e);
            // The account exists all the same: the player signs in from the form.
            ShowSignInForm();
        },
        Guard());
}

void PlayFabLogin::OnContactEmailResult() {
    engine::Log::Info("<color=#00bc04>Your email addres has been added to the contact email</color>");
    ShowSignInForm();
}

// ---- guests -------------------------------------------------------------------------------------

backend::BackendClient* PlayFabLogin::TitleDataClient() {
    // Title data belongs to the title and not to one player, so either session can read it. The
    // device session comes first because it needs no player to be signed in. deviceClient keeps
    // ownership of the returned pointer.
    if (deviceClient && deviceClient->IsSignedIn()) return deviceClient.get();
    return CloudClient::Current();
}

// Starts the guest path: read the title data, then either sign the device's own guest in, or take
// a new number, register it and sign that guest in. guestPending is held along the way, and each
// exit must clear it or the button stays blocked.
void PlayFabLogin::GetGuestData() {
    // One guest road at a time: a second tap would register a second guest.
    if (guestPending) return;
    if (!deviceClient && !CloudClient::Current()) {
        NoClient();
        return;
    }
    guestPending = true;
    if (deviceSignIn == DeviceSignIn::None || deviceSignIn == DeviceSignIn::Pending) {
        // The press waits for the device session (sent at start) rather than failing for want of one.
        guestButtonWaiting = true;
        return;
    }
    SendGuestTitleRead();
}

void PlayFabLogin::SendGuestTitleRead() {
    backend::BackendClient* client = TitleDataClient();
    if (!client) {
        NoClient();
        return;
    }
    client->GetTitleData(
        {}, [this](const backend::GetTitleDataResult& r) { OnGuestTitleData(r); },
        [this](const PlayFabError& e) {
            guestPending = false;
            engine::Log::Error("Got error getting titleData:");
            engine::Log::Error(e.GenerateErrorReport());
        },
        Guard());
}

void PlayFabLogin::OnGuestTitleData(const backend::GetTitleDataResult& result) {
    // A service that never made a guest has no counter yet; the first guest starts it.
    auto it = result.Data.find("guest");
    const std::string device = engine::Prefs::Current().GetString("guest");
    // The stored guest is reused only when its number equals the service's value. With "7" on the
    // device, "7" signs guest7 in, while "8" or a missing entry leads to a new guest.
    if (it != result.Data.end() && !device.empty() && device == it->second) {
        GuestLogIn();
        return;
    }
    GuestDataPlus();
}

void PlayFabLogin::GuestDataPlus() {
    backend::BackendClient* client = TitleDataClient();
    if (!client) {
        NoClient();
        return;
    }
    // The service hands out the next number in one step, so two devices never share one.
    client->NextGuestNumber(
        {},
        [this](const backend::NextGuestNumberResult& r) {
            // Stored before RegisterGuest runs, which builds the name, the address and the
            // captured number from it.
            guest = r.Number;
            engine::Log::Info(std::to_string(guest));
            RegisterGuest();
        },
        [this](const PlayFabError& e) {
            guestPending = false;
            engine::Log::Error("Got error setting titleData:");
            engine::Log::Error(e.GenerateErrorReport());
        },
        Guard());
}

void PlayFabLogin::RegisterGuest() {
    // Uses the shared client, not the device one: registration signs its client in, and the guest
    // has to become the player.
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    engine::Log::Info(std::to_string(guest));
    const std::string name = "guest" + std::to_string(guest);
    const std::string password = RandomGuestPassword();
    if (password.empty()) {
        engine::Log::Error("PlayFabLogin: no random source for the guest password");
        guestPending = false;
        ShowMessage(GENERIC_MESSAGE);
        return;
    }
    backend::RegisterPlayFabUserRequest request;
    request.TitleId = client->Settings().titleId;
    request.Username = name;
    request.DisplayName = name;
    request.Email = name + "@" + guestEmailDomain;
    request.Password = password;
    const std::uint64_t road = BeginRoad();
    client->RegisterPlayFabUser(
        request,
        // The number travels with its own registration: a second press may have moved `guest` on.
        [this, road, number = guest, password](const backend::RegisterPlayFabUserResult& r) {
            OnRegisterGuestResult(road, r, number, password);
        },
        [this](const PlayFabError& e) {
            guestPending = false;
            OnPlayFabError(e);
        },
        Guard());
}

void PlayFabLogin::OnRegisterGuestResult(std::uint64_t road, const backend::RegisterPlayFabUserResult& result,
                                         std::int32_t registered, const std::string& password) {
    guestPending = false;
    // Only an account that exists becomes the device's guest.
    guest = registered;
    const std::string number = std::to_string(registered);
    const std::string name = "guest" + number;
    engine::Prefs& prefs = engine::Prefs::Current();
    services::CredentialStore& secrets = services::CredentialStore::Current();
    // Both secrets are written before the name and number, so a failed write returns without
    // recording a guest number whose password was not kept.
    if (!secrets.Set(GUEST_PASSWORD_KEY, password) || !secrets.Set("PasswordAccount", password)) {
        ShowMessage(GENERIC_MESSAGE);
        return;
    }
    // A sign-in pressed since owns the client now: the guest is kept for the next start only.
    const bool current = OnSession(road, result.PlayFabId);
    // NickName and PasswordAccount are the pair RememberLogin reads, so a remembered start can
    // sign this guest in too.
    prefs.SetString("NickName", name);
    prefs.SetString("guest", number);

    engine::Log::Info("<color=#00bc04>Registro aceptado</color>");
    if (engine::Text* t = errorText.Get()) t->color = engine::Color(0, 1, 0, 1);
    ShowMessage("Successful Login");
    SetActive(_registerPanel, false);
    // The steps below act on the shared client's session, so they must not run once a newer
    // sign-in owns it.
    if (!current) return;
    SendContactEmail(name + "@" + guestEmailDomain);
    guestPending = true; // until the guest's own sign-in replies
    // Registration has already signed the client in, but it is the reply to this sign-in that
    // starts the chain to the next scene and resets GuestLogin.
    GuestLogIn();
}

// ---- recovery -----------------------------------------------------------------------------------

void PlayFabLogin::RecoverPassword() {
    const std::string& email = TextOf(requestEmail);
    // An empty field is ignored without a message, and nothing is sent.
    if (email.empty()) return;
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        NoClient();
        return;
    }
    backend::SendAccountRecoveryEmailRequest request;
    request.Email = email;
    request.TitleId = client->Settings().titleId;
    client->SendAccountRecoveryEmail(
        request,
        [this](const backend::SendAccountRecoveryEmailResult&) {
            if (engine::Text* t = textEmailSend.Get()) t->text = "Check the email to recover the password.";
        },
        [this](const PlayFabError& e) { OnPlayFabError(e); }, Guard());
}

// ---- "Coin" writers -----------------------------------------------------------------------------

void PlayFabLogin::SendLeaderBoard(int amount) {
    backend::BackendClient* client = CloudClient::Current();
    // Without a client the amount is dropped silently, unlike the sign-in steps, which show a
    // message.
    if (!client) return;
    backend::UpdatePlayerStatisticsRequest request;
    // The version is left unset. Whether the amount replaces the stored "Coin" value or adds to it
    // depends on the aggregation set for that statistic in the service, not on this call.
    request.Statistics.push_back({"Coin", amount, std::nullopt});
    client->UpdatePlayerStatistics(
        request, [](const backend::UpdatePlayerStatisticsResult&) { engine::Log::Info("Successfull leaderboard sent"); },
        [this](const PlayFabError& e) { OnError(e); }, Guard());
}

// The amount is fixed, so a button can call this without an argument; SendMinerState does the same
// with 1.
void PlayFabLogin::SendCoinAmount() { SendLeaderBoard(50); }

void PlayFabLogin::SendMinerState() { SendLeaderBoard(1); }
