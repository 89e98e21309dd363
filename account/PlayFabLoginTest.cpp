/*
 * Drives the sign-in scene as a player would, by typing into its fields and pressing its buttons,
 * and checks what reached the service and what the player sees. A test seeds accounts, preferences
 * or protected storage, loads "Login", and may use the service hooks to fail or hold replies.
 * Settle and Advance then let replies and timers run before requests, texts, panels and the active
 * scene are read, so the order seed, load, act, settle, check matters. GuestTest adds a way to
 * move the service's guest counter, on which the numbers in guest names depend.
 */
#include "account/AccountTestSupport.h"
#include "account/PlayFabLogin.h"

#include <fstream>
#include <iterator>

namespace {

using accounttest::AccountFixture;
using backend::PlayFabErrorCode;

constexpr std::string_view FORM = "/Canvas/LoginPanel";
constexpr std::string_view ERROR_TEXT = "/Canvas/ErrorText";
constexpr std::string_view LOADING = "/Canvas/LoadingPanel";

class PlayFabLoginTest : public AccountFixture {
protected:
    PlayFabLogin& Login() { return Get<PlayFabLogin>("/SignIn"); }
    // Goes through the real widgets rather than calling LogIn, so the button's wiring is covered
    // too. The caller must have the Login scene loaded, and has to settle afterwards before
    // reading any result.
    void SignInWithForm(const std::string& name, const std::string& password) {
        Type("/Canvas/LoginPanel/Username", name);
        Type("/Canvas/LoginPanel/Password", password);
        Press("/Canvas/LoginPanel/LoginButton");
    }
    std::string ActiveScene() const { return runtime->scenes.ActiveSceneName(); }
};

// One scene serves all the cases: each arms a single failure for the next sign-in, reads the
// message and the log line, then waits until the message line is blank again.
TEST_F(PlayFabLoginTest, ErrorCodesShowTheirMessage) {
    struct Case {
        PlayFabErrorCode code;
        const char* message;
    };
    // The texts are compared letter for letter. Five of the codes have no wording of their own
    // here and expect the same text as GENERIC_MESSAGE.
    const Case cases[] = {
        {PlayFabErrorCode::InvalidParams, "The information you entered is incomplete or incorrect."},
        {PlayFabErrorCode::AccountNotFound, "Please register to log in"},
        {PlayFabErrorCode::AccountBanned, "Your account it's banned"},
        {PlayFabErrorCode::InvalidUsernameOrPassword, "Username or password it's incorrect"},
        {PlayFabErrorCode::InvalidTitleId, "The information you entered is incomplete or incorrect."},
        {PlayFabErrorCode::InvalidEmailAddress, "This email does not exist or is incorrect."},
        {PlayFabErrorCode::EmailAddressNotAvailable, "his email not available"},
        {PlayFabErrorCode::InvalidUsername, "Username it's incorrect"},
        {PlayFabErrorCode::InvalidPassword, "The information you entered is incomplete or incorrect."},
        {PlayFabErrorCode::UsernameNotAvailable, "This usernames not available"},
        {PlayFabErrorCode::NameNotAvailable, "This usernames not available"},
        {PlayFabErrorCode::AccountDeleted, "Your account it's removed"},
        {PlayFabErrorCode::NotAuthenticated, "The information you entered is incomplete or incorrect."},
        {PlayFabErrorCode::ServiceUnavailable, "The information you entered is incomplete or incorrect."},
    };
    // Without this step the sign-in scene would hand over to "StartPanel", as
    // FirstLaunchSendsOnlyTheDeviceSignIn shows, and there would be no form to fill in.
    PassStartPanel();
    Load("Login");
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // Emptied for each case, so a line logged by an earlier code cannot satisfy the check
        // below.
        log->Clear();
        Hooks().FailNext("LoginWithPlayFab", c.code);
        SignInWithForm("ann", "secret1");
        Settle(3);
        EXPECT_EQ(TextAt(ERROR_TEXT), c.message);
        EXPECT_TRUE(log->Contains("Type of error: <color=#f51c00>" +
                                  std::string(backend::ErrorCodeName(c.code)) + "</color>"));
        // Just past MESSAGE_SECONDS (2.5), so the message has gone and the next case starts with
        // an empty line.
        Advance(2.6f);
        EXPECT_EQ(TextAt(ERROR_TEXT), "");
    }
    EXPECT_EQ(ActiveScene(), "Login");
}

TEST_F(PlayFabLoginTest, MessageLineShowsEachMessageForItsFullTime) {
    PassStartPanel();
    Load("Login");
    Settle();
    // Timeline: the first message comes at 0 s and would end at 2.5 s, the second comes at 2.0 s
    // and must last until 4.5 s. The checks fall at 2.7 s, 4.3 s and 4.6 s, so a first wait that
    // cleared the line regardless of the newer message would fail the first check.
    Login().OnPlayFabError(backend::PlayFabError::Make(PlayFabErrorCode::AccountBanned, "banned"));
    Advance(2.0f);
    Login().OnPlayFabError(backend::PlayFabError::Make(PlayFabErrorCode::AccountDeleted, "gone"));
    Advance(0.7f); // the first message's wait is over; the second keeps its own
    EXPECT_EQ(TextAt(ERROR_TEXT), "Your account it's removed");
    Advance(1.6f);
    EXPECT_EQ(TextAt(ERROR_TEXT), "Your account it's removed");
    Advance(0.3f);
    EXPECT_EQ(TextAt(ERROR_TEXT), "");
}

TEST_F(PlayFabLoginTest, EmptyFormFieldsSendNothing) {
    PassStartPanel();
    Load("Login");
    Settle();
    SignInWithForm("ann", "");
    Settle(3);
    EXPECT_TRUE(Sent("LoginWithPlayFab").empty());
    EXPECT_EQ(TextAt(ERROR_TEXT), "The information you entered is incomplete or incorrect.");
    Press("/Canvas/LoginPanel/RegisterButton");
    // Only the name is filled in; the address and the password stay empty, which must be enough to
    // keep the registration from being sent.
    Type("/Canvas/RegisterPanel/Username", "Ann");
    Press("/Canvas/RegisterPanel/RegisterButton");
    Settle(3);
    EXPECT_TRUE(Sent("RegisterPlayFabUser").empty());
}

TEST_F(PlayFabLoginTest, FormSignInWalksTheRoadToTheHub) {
    RegisterAccount("Ann", "secret12");
    Restart();
    PassStartPanel();
    // A leftover guest number without any guest password sends nothing at start, so the form is
    // still there to use; signing in as Ann must then blank the number.
    Prefs().SetString("guest", "4");
    Load("Login");
    Settle();
    SignInWithForm("Ann", "secret12");
    Settle();
    EXPECT_EQ(ActiveScene(), "Hub");
    EXPECT_EQ(PlayerData().DisplayName, "Ann");
    EXPECT_EQ(PlayerData().level, 0);
    EXPECT_EQ(Prefs().GetString("guest"), ""); // the next start does not sign in as the guest
    for (const char* line : {"<color=#00bc04>Valid login</color>", "<color=#00bc04>Ann</color>",
                             "<color=#00bc04>Your account is verified</color>"})
        EXPECT_TRUE(log->Contains(line)) << line;
    // The password went to the service only, never to a log line or the preferences.
    EXPECT_FALSE(log->Contains("secret12"));
    // The preferences file is read as raw bytes instead of through its keys, so the password would
    // be found under whatever key it had been written.
    std::ifstream prefsFile(Prefs().File(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(prefsFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("secret12"), std::string::npos);
}

TEST_F(PlayFabLoginTest, DeviceSignInNeverBecomesThePlayersSession) {
    RegisterAccount("Ann", "secret12");
    // Noted while the session made by the registration is still current; it is compared with the
    // session's id at the end.
    const std::string ann = CloudClient::Current()->PlayFabId();
    Restart();
    PassStartPanel();
    Prefs().SetInt("Remember", 1);
    Prefs().SetString("NickName", "Ann");
    ASSERT_TRUE(Secrets().Set("PasswordAccount", "secret12"));
    // Must come before the load, because the scene sends both sign-ins as it starts and both
    // replies have to be caught.
    Hooks().HoldReplies(true);
    Load("Login");
    Settle(2);
    ASSERT_EQ(Hooks().Held().size(), 2u);
    // The player's reply first, the shared device's last: the worst order for the player.
    const auto held = Hooks().Held();
    // The list was copied before this loop, so releasing a reply cannot change what is being
    // iterated.
    for (const auto& h : held)
        if (h.request == "LoginWithPlayFab") Hooks().Release(h.id);
    Settle(2);
    for (const auto& h : held)
        if (h.request == "LoginWithCustomID") Hooks().Release(h.id);
    // The player's reply has already set the road going, and its later requests were held as well;
    // they must be let through before the hub can be reached.
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle();
    // If the device sign-in shared the player's client, its later reply would have replaced Ann's
    // id here.
    EXPECT_EQ(CloudClient::Current()->PlayFabId(), ann);
    EXPECT_EQ(ActiveScene(), "Hub");
    EXPECT_EQ(PlayerData().DisplayName, "Ann");
    EXPECT_TRUE(log->Contains("<color=#00bc04>Login success</color>"));
}

TEST_F(PlayFabLoginTest, RememberedSignInWinsOverTheGuestOne) {
    RegisterAccount("Ann", "secret12");
    Restart();
    PassStartPanel();
    Prefs().SetInt("Remember", 1);
    Prefs().SetString("NickName", "Ann");
    Prefs().SetString("guest", "3");
    ASSERT_TRUE(Secrets().Set("PasswordAccount", "secret12"));
    Load("Login");
    Settle();
    auto logins = Sent("LoginWithPlayFab");
    // The one request carries Ann's name, so the stored guest number 3 did not lead to a second
    // sign-in.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["Username"], "Ann");
    EXPECT_EQ(ActiveScene(), "Hub");
}

// The start panel is deliberately not passed here. A remembered name is stored as well, to show
// that it does not start a player sign-in on a first launch.
TEST_F(PlayFabLoginTest, FirstLaunchSendsOnlyTheDeviceSignIn) {
    Prefs().SetInt("Remember", 1);
    Prefs().SetString("NickName", "Ann");
    Load("Login");
    Settle();
    EXPECT_TRUE(Sent("LoginWithPlayFab").empty());
    EXPECT_EQ(Sent("LoginWithCustomID").size(), 1u);
    EXPECT_EQ(ActiveScene(), "StartPanel");
}

// Five script failures are armed, as many as ONLINE_CHECK_ATTEMPTS, so no run of the script can
// create the key while the checks last.
TEST_F(PlayFabLoginTest, MissingOnlineKeyIsCheckedFiveTimesASecondApartThenGivesUp) {
    RegisterAccount("Ann", "secret12");
    Restart();
    PassStartPanel();
    // A cloud script that never manages to create the key.
    for (int i = 0; i < 5; ++i) Hooks().FailNext("ExecuteCloudScript", PlayFabErrorCode::InternalError);
    Load("Login");
    Settle();
    SignInWithForm("Ann", "secret12");
    // Long enough for the replies up to the first look at the user data, but well short of the
    // one-second pause before the second look.
    Settle(10);
    EXPECT_TRUE(Active(LOADING));
    EXPECT_EQ(Sent("GetUserData").size(), 1u);
    Advance(0.7f);
    EXPECT_EQ(Sent("GetUserData").size(), 1u); // a second apart, not every frame
    // The four remaining looks are about one second apart, so five seconds cover them all and the
    // total comes to five.
    Advance(5.0f);
    EXPECT_EQ(Sent("GetUserData").size(), 5u);
    // Room for three more looks if the limit did not hold; the count must stay at five.
    Advance(3.0f);
    EXPECT_EQ(Sent("GetUserData").size(), 5u);
    EXPECT_EQ(ActiveScene(), "Login");
    EXPECT_FALSE(Active(LOADING));
    EXPECT_TRUE(log->Contains("<color=#f51c00>You don't have the IsOnline key. Creating the key...</color>"));
}

// Here the script is allowed to succeed: the first look misses the key, the script creates it, and
// the second look finds it, which makes two reads in all.
TEST_F(PlayFabLoginTest, MissingOnlineKeyCreatedByTheScriptLetsTheRoadOn) {
    RegisterAccount("Ann", "secret12");
    Restart();
    PassStartPanel();
    Load("Login");
    Settle();
    SignInWithForm("Ann", "secret12");
    // Covers the one-second pause between the two looks, which Settle alone is not relied on to
    // do.
    Advance(2.0f);
    EXPECT_EQ(ActiveScene(), "Hub");
    EXPECT_EQ(Sent("GetUserData").size(), 2u);
    EXPECT_TRUE(log->Contains("The key has been created correctly, it will reconnect automatically."));
}

// Fails each later request of the road in turn. The account is registered once and outlives the
// restarts, while each pass gets a fresh scene and session.
TEST_F(PlayFabLoginTest, FailuresAfterSignInHideTheLoadingPanel) {
    RegisterAccount("Ann", "secret12");
    for (const char* request : {"GetAccountInfo", "GetPlayerProfile", "GetUserData"}) {
        SCOPED_TRACE(request);
        Restart();
        PassStartPanel();
        Load("Login");
        Settle();
        // Only the next request of this name fails, so the steps before it succeed and the road
        // breaks exactly there.
        Hooks().FailNext(request, PlayFabErrorCode::ServiceUnavailable);
        SignInWithForm("Ann", "secret12");
        Settle();
        EXPECT_FALSE(Active(LOADING));
        EXPECT_EQ(TextAt(ERROR_TEXT), "The information you entered is incomplete or incorrect.");
        EXPECT_EQ(ActiveScene(), "Login");
    }
}

TEST_F(PlayFabLoginTest, RegistrationUsesTheNameAsDisplayNameAndSwitchesToTheForm) {
    PassStartPanel();
    Load("Login");
    Settle();
    Press("/Canvas/LoginPanel/RegisterButton");
    Type("/Canvas/RegisterPanel/Email", "ann@example.org");
    Type("/Canvas/RegisterPanel/Username", "Ann");
    Type("/Canvas/RegisterPanel/Password", "secret12");
    Press("/Canvas/RegisterPanel/RegisterButton");
    Settle();
    auto sent = Sent("RegisterPlayFabUser");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["DisplayName"], "Ann");
    EXPECT_EQ(sent[0]["TitleId"], "HUB");
    EXPECT_EQ(TextAt(ERROR_TEXT), "Successful Login");
    // Green at full strength, which marks this text as a success although it shares the line with
    // the error messages.
    EXPECT_EQ(Get<engine::Text>(ERROR_TEXT).color.g, 1.0f);
    EXPECT_EQ(Sent("AddOrUpdateContactEmail").at(0)["EmailAddress"], "ann@example.org");
    EXPECT_TRUE(Active(FORM));
    EXPECT_FALSE(Active("/Canvas/RegisterPanel"));
    // A taken name shows its refusal.
    Press("/Canvas/LoginPanel/RegisterButton");
    // Only the address is typed anew; the name and the password are still in their fields, so
    // "Ann" is sent a second time and refused as taken.
    Type("/Canvas/RegisterPanel/Email", "other@example.org");
    Press("/Canvas/RegisterPanel/RegisterButton");
    Settle();
    EXPECT_EQ(TextAt(ERROR_TEXT), "This usernames not available");
}

TEST_F(PlayFabLoginTest, OverLongOrOddInputGetsTheServicesRefusal) {
    PassStartPanel();
    Load("Login");
    Settle();
    struct Case {
        std::string email, name, password, message;
    };
    // Each row spoils a single field and leaves the other two acceptable, so the message expected
    // can only come from that field.
    const Case cases[] = {
        {"ann@example.org", std::string(300, 'a'), "secret12", "Username it's incorrect"},
        {"ann@example.org", "An'n; DROP", "secret12", "Username it's incorrect"},
        {"not an address", "Ann", "secret12", "This email does not exist or is incorrect."},
        {"ann@example.org", "Ann", std::string(5000, 'p'), "The information you entered is incomplete or incorrect."},
    };
    for (const Case& c : cases) {
        Type("/Canvas/RegisterPanel/Email", c.email);
        Type("/Canvas/RegisterPanel/Username", c.name);
        Type("/Canvas/RegisterPanel/Password", c.password);
        // Called directly, because the registration panel was never opened in this test.
        Login().Register();
        Settle();
        EXPECT_EQ(TextAt(ERROR_TEXT), c.message) << c.name.substr(0, 20);
        // Lets the message run out, so a case that showed nothing could not pass on the previous
        // text.
        Advance(2.6f);
    }
}

TEST_F(PlayFabLoginTest, OverLongOrOddSignInAndRecoveryInputGetsTheServicesRefusal) {
    RegisterAccount("Ann", "secret12");
    Restart();
    PassStartPanel();
    Load("Login");
    Settle();
    const std::string wrong = "Username or password it's incorrect";
    struct Case {
        std::string name, password;
    };
    // "Ann " has a trailing blank and must not be trimmed into the existing account's name. The
    // last row's bytes are not valid UTF-8, and must be refused like any other unknown name.
    const Case signIns[] = {
        {std::string(5000, 'a'), "secret12"},
        {"Ann' OR '1'='1", "secret12"},
        {"Ann", std::string(5000, 'p')},
        {"Ann ", "secret12"},
        {"\xff\xfe", "secret12"},
    };
    for (const Case& c : signIns) {
        SignInWithForm(c.name, c.password);
        Settle();
        // Fatal on purpose: after a sign-in that went through, the form would be gone and every
        // later case would act on a missing scene.
        ASSERT_EQ(ActiveScene(), "Login") << c.name.substr(0, 20);
        EXPECT_EQ(TextAt(ERROR_TEXT), wrong) << c.name.substr(0, 20);
        EXPECT_EQ(ActiveScene(), "Login");
        EXPECT_FALSE(Active(LOADING));
        Advance(2.6f);
    }
    // An overlong local part, a doubled at sign, and a line break followed by a further mail
    // header; each has to come back as an invalid address.
    for (const std::string& address : {std::string(5000, 'e') + "@example.org", std::string("ann@@example.org"),
                                       std::string("ann@example.org\r\nBcc: x@example.org")}) {
        Type("/Canvas/RecoverPanel/Email", address);
        Login().RecoverPassword();
        Settle();
        EXPECT_EQ(TextAt(ERROR_TEXT), "This email does not exist or is incorrect.") << address.substr(0, 20);
        // The confirmation must stay blank, or the player would wait for a mail that was refused.
        EXPECT_EQ(TextAt("/Canvas/RecoverPanel/Result"), "");
        Advance(2.6f);
    }
}

TEST_F(PlayFabLoginTest, RecoverySendsTheClientsTitleAndNothingWhenEmpty) {
    PassStartPanel();
    Load("Login");
    Settle();
    // The field is still empty at this point, so this press may not send anything.
    Login().RecoverPassword();
    Settle(3);
    EXPECT_TRUE(Sent("SendAccountRecoveryEmail").empty());
    Type("/Canvas/RecoverPanel/Email", "ann@example.org");
    Login().RecoverPassword();
    Settle();
    auto sent = Sent("SendAccountRecoveryEmail");
    ASSERT_EQ(sent.size(), 1u);
    // Compared with the installed client's own setting rather than a literal, so the test follows
    // whatever title the fixture sets up.
    EXPECT_EQ(sent[0]["TitleId"], CloudClient::Current()->Settings().titleId);
    EXPECT_EQ(TextAt("/Canvas/RecoverPanel/Result"), "Check the email to recover the password.");
}

// ---- guests -------------------------------------------------------------------------------------

class GuestTest : public PlayFabLoginTest {
protected:
    // Moves the service's guest counter to n as other devices would.
    void CounterAt(int n) {
        // A separate client keeps this sign-in away from the current one, whose session the tests
        // then use for the scene.
        auto other = CloudClient::Detached();
        bool signedIn = false;
        other->LoginWithCustomID({"", "counter-device", true}, [&](const backend::LoginResult&) { signedIn = true; }, {});
        // Waits for the session, at most 50 rounds, since asking for a number needs one.
        for (int i = 0; i < 50 && !signedIn; ++i) Settle(1);
        int reached = 0;
        // The counter moves by one for each request, so n of them are sent one after another, with
        // time for the reply in between.
        for (int i = 0; i < n; ++i) {
            other->NextGuestNumber({}, [&](const backend::NextGuestNumberResult& r) { reached = r.Number; }, {});
            Settle(2);
        }
        // Holds only when the counter starts at zero, so call this once per test and before any
        // guest is registered. A fatal assertion in a helper ends the helper alone; the calling
        // test runs on with the failure recorded.
        ASSERT_EQ(reached, n);
    }
};

// Nothing is settled between the load and the press, so the press has to be remembered and served
// once the device sign-in is answered.
TEST_F(GuestTest, FirstGuestOnAFreshServiceGetsNumberOneAndSignsIn) {
    PassStartPanel();
    Load("Login");
    Press("/Canvas/LoginPanel/GuestButton"); // before the device session is there
    Settle();
    EXPECT_EQ(Prefs().GetString("guest"), "1");
    EXPECT_EQ(Prefs().GetString("NickName"), "guest1");
    // Back at 0 after success; a guest sign-in that fails leaves it at 1, as the next test shows.
    EXPECT_EQ(Prefs().GetInt("GuestLogin"), 0);
    EXPECT_EQ(ActiveScene(), "Hub");
    EXPECT_EQ(PlayerData().DisplayName, "guest1");
    auto registration = Sent("RegisterPlayFabUser").at(0);
    // Built from the guest name and the default guestEmailDomain: "guest1", the at sign, then
    // "guest.invalid".
    EXPECT_EQ(registration["Email"], "guest1@guest.invalid");
    EXPECT_EQ(Sent("AddOrUpdateContactEmail").at(0)["EmailAddress"], "guest1@guest.invalid");
    // Its own random password, kept in the protected storage only.
    const std::string password = Secrets().GetString(PlayFabLogin::GUEST_PASSWORD_KEY);
    EXPECT_EQ(password.size(), 20u);
    // The same password is also kept under the key that remembered sign-ins read.
    EXPECT_EQ(Secrets().GetString("PasswordAccount"), password);
    EXPECT_FALSE(log->Contains(password));
}

TEST_F(GuestTest, DeviceOwningTheNewestNumberSignsInWithoutRegistering) {
    // This only uses up the numbers 1 to 7; no account named guest7 is registered, which is why
    // the sign-in fails in the end.
    CounterAt(7);
    PassStartPanel();
    Prefs().SetString("guest", "7");
    ASSERT_TRUE(Secrets().Set(PlayFabLogin::GUEST_PASSWORD_KEY, "whatever1"));
    Load("Login"); // signs in as the stored guest at start
    Settle();
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    // The stored number equals the counter's newest, so the device counts as its owner and must
    // not take number 8.
    EXPECT_TRUE(Sent("RegisterPlayFabUser").empty());
    auto logins = Sent("LoginWithPlayFab");
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(logins.back()["Username"], "guest7");
    // That account does not exist here: the failed guest sign-in stays marked.
    EXPECT_EQ(Prefs().GetInt("GuestLogin"), 1);
    EXPECT_EQ(TextAt(ERROR_TEXT), "Username or password it's incorrect");
}

TEST_F(GuestTest, GuestMadeBeforeOwnPasswordsSignsInWithTheConfiguredOne) {
    RegisterAccount("guest1", "shared123");
    CounterAt(1);
    PassStartPanel();
    Prefs().SetString("guest", "1");
    Load("Login"); // no configured password yet: the start-up sign-in sends nothing
    Settle();
    EXPECT_TRUE(Sent("LoginWithPlayFab").empty());
    // Set only after the start-up sign-in has passed, so the request found below can only come
    // from the button.
    Login().guestPassword = "shared123";
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    ASSERT_FALSE(Sent("LoginWithPlayFab").empty());
    EXPECT_EQ(Sent("LoginWithPlayFab").back()["Username"], "guest1");
    EXPECT_TRUE(Sent("RegisterPlayFabUser").size() == 1u); // only the fixture's
    EXPECT_EQ(ActiveScene(), "Hub");
    // The configured password is used as it is and must not be stored as this device's own guest
    // password.
    EXPECT_FALSE(Secrets().Get(PlayFabLogin::GUEST_PASSWORD_KEY));
}

TEST_F(GuestTest, DoublePressRegistersOneGuest) {
    PassStartPanel();
    Load("Login");
    Settle();
    Press("/Canvas/LoginPanel/GuestButton");
    // A short settle, so that the first press is still waiting for replies when the second one
    // arrives.
    Settle(2);
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    EXPECT_EQ(Sent("RegisterPlayFabUser").size(), 1u);
    EXPECT_EQ(Prefs().GetString("guest"), "1");
    EXPECT_EQ(ActiveScene(), "Hub");
    EXPECT_EQ(PlayerData().DisplayName, "guest1");
}

TEST_F(GuestTest, DeviceWithoutNumberRegistersTheNextOne) {
    CounterAt(7);
    PassStartPanel();
    Load("Login");
    Settle();
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    // Seven numbers are gone and this device owns none, so it gets 7 + 1 = 8.
    EXPECT_EQ(Sent("RegisterPlayFabUser").at(0)["Username"], "guest8");
    EXPECT_EQ(Prefs().GetString("guest"), "8");
    EXPECT_EQ(ActiveScene(), "Hub");
}

TEST_F(GuestTest, FailedRegistrationLeavesTheDeviceWithoutAGuest) {
    PassStartPanel();
    Load("Login");
    Settle();
    Hooks().FailNext("RegisterPlayFabUser", PlayFabErrorCode::UsernameNotAvailable);
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    // The number may be stored only once the account exists; otherwise the next press would try to
    // sign in as a guest that was never made.
    EXPECT_EQ(Prefs().GetString("guest"), "");
    EXPECT_TRUE(Sent("LoginWithPlayFab").empty());
    EXPECT_EQ(TextAt(ERROR_TEXT), "This usernames not available");
    // The next press takes a fresh number rather than an account that does not exist.
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    // Number 1 was used up by the failed attempt and is not handed out again, so the second press
    // gets 2.
    EXPECT_EQ(Sent("RegisterPlayFabUser").back()["Username"], "guest2");
    EXPECT_EQ(ActiveScene(), "Hub");
}

TEST_F(GuestTest, GuestSignsInAgainOnTheNextStart) {
    PassStartPanel();
    Load("Login");
    Settle();
    Press("/Canvas/LoginPanel/GuestButton");
    Settle();
    ASSERT_EQ(ActiveScene(), "Hub");
    Restart();
    // No button is pressed on this start: the stored number and the protected password alone must
    // bring the guest back to the hub.
    Load("Login");
    Settle();
    EXPECT_EQ(ActiveScene(), "Hub");
    EXPECT_EQ(PlayerData().DisplayName, "guest1");
    // Requests are counted across the restart, so one means that the second start registered
    // nothing.
    EXPECT_EQ(Sent("RegisterPlayFabUser").size(), 1u);
}

// A registration sent while a sign-in is under way supersedes it, and the other way round: the
// road only goes on as the account the client's session belongs to.
TEST_F(PlayFabLoginTest, OverlappingSignInAndRegistrationKeepOneAccount) {
    RegisterAccount("Ann", "secret12");
    for (bool registrationFirst : {false, true}) {
        SCOPED_TRACE(registrationFirst ? "registration first" : "sign-in first");
        Restart();
        PassStartPanel();
        Load("Login");
        Settle();
        // Requests from the setup and from the previous pass are still in the record, so the
        // checks below compare growth, not totals.
        const std::size_t infosBefore = Sent("GetAccountInfo").size();
        const std::size_t emailsBefore = Sent("AddOrUpdateContactEmail").size();
        Hooks().HoldReplies(true);
        // An account made in the first pass stays on the service, so the second pass needs another
        // name: "Cid" first, then "Bob".
        const std::string bob = registrationFirst ? "Bob" : "Cid";
        auto registerBob = [&] {
            Type("/Canvas/RegisterPanel/Email", bob + "@example.org");
            Type("/Canvas/RegisterPanel/Username", bob);
            Type("/Canvas/RegisterPanel/Password", "secret12");
            Login().Register();
        };
        // Called directly: the two forms are never shown together, but replies can overlap.
        if (registrationFirst) registerBob();
        Type("/Canvas/LoginPanel/Username", "Ann");
        Type("/Canvas/LoginPanel/Password", "secret12");
        Login().LogIn();
        if (!registrationFirst) registerBob();
        // Both requests are out and held before any reply is let go, so each reply is judged
        // against the newest road.
        Settle(2);
        Hooks().HoldReplies(false);
        Hooks().ReleaseAll();
        Settle();
        EXPECT_FALSE(log->Contains("NotAuthenticated"));
        if (registrationFirst) {
            // The sign-in is newer: Ann's road reaches the hub and Bob's address is never sent
            // on Ann's session.
            EXPECT_EQ(Sent("AddOrUpdateContactEmail").size(), emailsBefore);
            EXPECT_EQ(PlayerData().DisplayName, "Ann");
            EXPECT_EQ(ActiveScene(), "Hub");
        } else {
            // The registration is newer: Ann's road stops, the new account gets its address.
            EXPECT_EQ(Sent("GetAccountInfo").size(), infosBefore);
            EXPECT_EQ(Sent("AddOrUpdateContactEmail").size(), emailsBefore + 1);
            EXPECT_NE(PlayerData().DisplayName, "Ann");
            EXPECT_EQ(ActiveScene(), "Login");
            EXPECT_TRUE(Active(FORM));
        }
    }
}

TEST_F(PlayFabLoginTest, DoubleRegisterPressSendsOneAndLeavesTheFormShown) {
    PassStartPanel();
    Load("Login");
    Settle();
    Press("/Canvas/LoginPanel/RegisterButton");
    Type("/Canvas/RegisterPanel/Email", "ann@example.org");
    Type("/Canvas/RegisterPanel/Username", "Ann");
    Type("/Canvas/RegisterPanel/Password", "secret12");
    Press("/Canvas/RegisterPanel/RegisterButton");
    // Too short for the first registration to be finished, so the second press must be dropped
    // while it is pending.
    Settle(1);
    Press("/Canvas/RegisterPanel/RegisterButton");
    Settle();
    EXPECT_EQ(Sent("RegisterPlayFabUser").size(), 1u);
    EXPECT_TRUE(Active(FORM));
    // A failed contact address still leaves the player a form to sign in from.
    Press("/Canvas/LoginPanel/RegisterButton");
    Type("/Canvas/RegisterPanel/Email", "bob@example.org");
    Type("/Canvas/RegisterPanel/Username", "Bob");
    // Makes the account itself succeed and only the address step after it fail.
    Hooks().FailNext("AddOrUpdateContactEmail", PlayFabErrorCode::ServiceUnavailable);
    Press("/Canvas/RegisterPanel/RegisterButton");
    Settle();
    EXPECT_TRUE(Active(FORM));
    EXPECT_FALSE(Active("/Canvas/RegisterPanel"));
}

TEST_F(PlayFabLoginTest, WithoutABackendEveryPressSaysSo) {
    PassStartPanel();
    // Must precede the load, so that the scene finds no client from its very start.
    CloudClient::Uninstall();
    Load("Login");
    Settle();
    for (const char* button : {"/Canvas/LoginPanel/GuestButton", "/Canvas/LoginPanel/LoginButton"}) {
        SCOPED_TRACE(button);
        log->Clear();
        // Both fields are filled because an empty one gives the same message; the log line checked
        // below tells the two causes apart.
        Type("/Canvas/LoginPanel/Username", "Ann");
        Type("/Canvas/LoginPanel/Password", "secret12");
        Press(button);
        Settle(3);
        EXPECT_TRUE(log->Contains("PlayFabLogin: no backend client is installed"));
        EXPECT_EQ(TextAt(ERROR_TEXT), "The information you entered is incomplete or incorrect.");
        Advance(2.6f);
    }
    // A road that loses its client half-way hides the loading panel.
    Object(LOADING)->SetActive(true);
    Login().GetAccountInfo();
    EXPECT_FALSE(Active(LOADING));
    EXPECT_EQ(TextAt(ERROR_TEXT), "The information you entered is incomplete or incorrect.");
}

TEST_F(PlayFabLoginTest, RepliesAfterTheSceneWentAwayAreDropped) {
    RegisterAccount("Ann", "secret12");
    Restart();
    PassStartPanel();
    Load("Login");
    Settle();
    Hooks().HoldReplies(true);
    SignInWithForm("Ann", "secret12");
    Settle(2);
    // Ann's sign-in is still unanswered when its scene is replaced, so the reply released below
    // finds no controller to go to.
    Load("StartPanel");
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle();
    EXPECT_FALSE(log->Contains("Valid login"));
    EXPECT_EQ(ActiveScene(), "StartPanel");
}

} // namespace
