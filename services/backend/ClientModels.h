#pragma once
// Request and reply types of every call the games send to the backend, with the field names the
// games use. Each request type names its reply type and its wire name through RequestTraits; the
// JSON form of each type (same field names) is what both transports carry.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

// UTC, millisecond resolution.
using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

// "2026-12-30T07:08:09.123Z".
std::string FormatIsoTime(TimePoint time);
// Accepts "YYYY-MM-DDTHH:MM:SS" with optional ".fff" and optional "Z"; false on anything else.
bool ParseIsoTime(const std::string& text, TimePoint& out);

// ---- Sign-in and registration (no session needed) ----

struct LoginWithCustomIDRequest {
    std::string TitleId; // empty: the client's configured title
    std::string CustomId;
    bool CreateAccount = false;
};

struct LoginWithPlayFabRequest {
    std::string TitleId;
    std::string Username;
    std::string Password;
};

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    std::optional<TimePoint> LastLoginTime; // the previous sign-in, absent on the first
};

struct RegisterPlayFabUserRequest {
    std::string TitleId;
    std::string Username;
    std::string Email;
    std::string Password;
    std::string DisplayName; // empty: the user name
};

struct RegisterPlayFabUserResult {
    std::string PlayFabId;
    std::string SessionTicket; // registration also signs in
    std::string Username;
};

struct SendAccountRecoveryEmailRequest {
    std::string Email;
    std::string TitleId;
};

// Identical whether or not an account has the address.
struct SendAccountRecoveryEmailResult {};

// ---- Account ----

struct GetAccountInfoRequest {
    std::string PlayFabId; // empty: the caller; another player's id is refused
};

struct UserTitleInfo {
    std::string DisplayName;
    TimePoint Created{};
    std::optional<TimePoint> LastLogin;
    bool isBanned = false;
};

struct UserPrivateAccountInfo {
    std::string Email;
};

struct UserAccountInfo {
    std::string PlayFabId;
    TimePoint Created{};
    std::string Username;
    std::string CustomId;
    UserTitleInfo TitleInfo;
    UserPrivateAccountInfo PrivateInfo;
};

struct GetAccountInfoResult {
    UserAccountInfo AccountInfo;
};

struct PlayerProfileViewConstraints {
    bool ShowDisplayName = true;
    bool ShowContactEmailAddresses = false;
};

struct GetPlayerProfileRequest {
    std::string PlayFabId; // empty: the caller
    PlayerProfileViewConstraints ProfileConstraints;
};

struct ContactEmailInfoModel {
    std::string EmailAddress;
    std::string Name;
    std::string VerificationStatus; // "Unverified": no mail leaves the machine
};

struct PlayerProfileModel {
    std::string PlayFabId;
    std::string DisplayName;
    // Only for the caller's own profile; another player's addresses stay private.
    std::vector<ContactEmailInfoModel> ContactEmailAddresses;
};

struct GetPlayerProfileResult {
    PlayerProfileModel PlayerProfile;
};

struct AddOrUpdateContactEmailRequest {
    std::string EmailAddress;
};

struct AddOrUpdateContactEmailResult {};

// ---- User data (the caller's own only) ----

struct UserDataRecord {
    std::string Value;
    TimePoint LastUpdated{};
};

struct GetUserDataRequest {
    std::string PlayFabId; // empty or the caller's id
    std::optional<std::vector<std::string>> Keys; // absent: every key
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> Data;
    std::uint32_t DataVersion = 0;
};

struct UpdateUserDataRequest {
    std::map<std::string, std::string> Data;
    std::vector<std::string> KeysToRemove;
};

struct UpdateUserDataResult {
    std::uint32_t DataVersion = 0;
};

// ---- Cloud script ----

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    nlohmann::json FunctionParameter; // an object, or null
    bool GeneratePlayStreamEvent = false;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    nlohmann::json FunctionResult;
};

// ---- Statistics and leaderboards ----

struct StatisticUpdate {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::optional<std::uint32_t> Version;
};

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> Statistics;
};

struct UpdatePlayerStatisticsResult {};

struct PlayerLeaderboardEntry {
    std::int32_t Position = 0; // 0-based
    std::string PlayFabId;
    std::string DisplayName;
    std::int32_t StatValue = 0;
};

struct GetLeaderboardRequest {
    std::string StatisticName;
    std::int32_t StartPosition = 0;
    std::optional<std::int32_t> MaxResultsCount; // absent: 10; at most 100
};

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    std::uint32_t Version = 0;
};

struct GetLeaderboardAroundPlayerRequest {
    std::string StatisticName;
    std::string PlayFabId; // empty: the caller
    std::optional<std::int32_t> MaxResultsCount; // absent: 10; at most 100
};

struct GetLeaderboardAroundPlayerResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    std::uint32_t Version = 0;
};

// ---- Service time ----

struct GetTimeRequest {};

struct GetTimeResult {
    TimePoint Time{};
};

// ---- Title data through the service's trusted functions (fixed key list) ----

struct GetTitleDataRequest {
    std::optional<std::vector<std::string>> Keys; // absent: every key
};

struct GetTitleDataResult {
    std::map<std::string, std::string> Data;
};

struct SetTitleDataRequest {
    std::string Key;
    std::string Value;
};

struct SetTitleDataResult {};

// Adds one to the title-data "guest" counter in one step and returns the new value, so two
// devices never take the same guest number.
struct NextGuestNumberRequest {};

struct NextGuestNumberResult {
    std::int32_t Number = 0;
};

// ---- Request traits: reply type, wire name, whether a session is needed ----

template <class Request>
struct RequestTraits;

#define BACKEND_REQUEST(NAME, RESULT, NEEDS_SESSION)                                                \
    template <>                                                                                    \
    struct RequestTraits<NAME##Request> {                                                          \
        using Result = RESULT;                                                                     \
        static constexpr const char* NAME_TEXT = #NAME;                                            \
        static constexpr bool NEEDS_SESSION_TICKET = NEEDS_SESSION;                                \
    };
BACKEND_REQUEST(LoginWithCustomID, LoginResult, false)
BACKEND_REQUEST(LoginWithPlayFab, LoginResult, false)
BACKEND_REQUEST(RegisterPlayFabUser, RegisterPlayFabUserResult, false)
BACKEND_REQUEST(SendAccountRecoveryEmail, SendAccountRecoveryEmailResult, false)
BACKEND_REQUEST(GetAccountInfo, GetAccountInfoResult, true)
BACKEND_REQUEST(GetPlayerProfile, GetPlayerProfileResult, true)
BACKEND_REQUEST(AddOrUpdateContactEmail, AddOrUpdateContactEmailResult, true)
BACKEND_REQUEST(GetUserData, GetUserDataResult, true)
BACKEND_REQUEST(UpdateUserData, UpdateUserDataResult, true)
BACKEND_REQUEST(ExecuteCloudScript, ExecuteCloudScriptResult, true)
BACKEND_REQUEST(UpdatePlayerStatistics, UpdatePlayerStatisticsResult, true)
BACKEND_REQUEST(GetLeaderboard, GetLeaderboardResult, true)
BACKEND_REQUEST(GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerResult, true)
BACKEND_REQUEST(GetTime, GetTimeResult, false)
BACKEND_REQUEST(GetTitleData, GetTitleDataResult, true)
BACKEND_REQUEST(SetTitleData, SetTitleDataResult, true)
BACKEND_REQUEST(NextGuestNumber, NextGuestNumberResult, true)
#undef BACKEND_REQUEST

// Parses JSON text nested at most `maxDepth` deep; false for bad or too deeply nested text.
// Texts from the network go through this: unlimited nesting would exhaust the stack.
bool ParseJsonLimited(const std::string& text, nlohmann::json& out, std::size_t maxDepth = 64);

// Every wire name above, in the order listed.
const std::vector<std::string>& AllRequestNames();

// ---- JSON form. from_json throws FieldError on a wrong type or a number outside the field's
// range; the service answers that with InvalidParams. Absent and null fields keep their defaults. ----

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

#define BACKEND_JSON(TYPE)                                                                         \
    void to_json(nlohmann::json& j, const TYPE& v);                                                \
    void from_json(const nlohmann::json& j, TYPE& v);
BACKEND_JSON(LoginWithCustomIDRequest)
BACKEND_JSON(LoginWithPlayFabRequest)
BACKEND_JSON(LoginResult)
BACKEND_JSON(RegisterPlayFabUserRequest)
BACKEND_JSON(RegisterPlayFabUserResult)
BACKEND_JSON(SendAccountRecoveryEmailRequest)
BACKEND_JSON(SendAccountRecoveryEmailResult)
BACKEND_JSON(GetAccountInfoRequest)
BACKEND_JSON(UserTitleInfo)
BACKEND_JSON(UserPrivateAccountInfo)
BACKEND_JSON(UserAccountInfo)
BACKEND_JSON(GetAccountInfoResult)
BACKEND_JSON(PlayerProfileViewConstraints)
BACKEND_JSON(GetPlayerProfileRequest)
BACKEND_JSON(ContactEmailInfoModel)
BACKEND_JSON(PlayerProfileModel)
BACKEND_JSON(GetPlayerProfileResult)
BACKEND_JSON(AddOrUpdateContactEmailRequest)
BACKEND_JSON(AddOrUpdateContactEmailResult)
BACKEND_JSON(UserDataRecord)
BACKEND_JSON(GetUserDataRequest)
BACKEND_JSON(GetUserDataResult)
BACKEND_JSON(UpdateUserDataRequest)
BACKEND_JSON(UpdateUserDataResult)
BACKEND_JSON(ExecuteCloudScriptRequest)
BACKEND_JSON(ExecuteCloudScriptResult)
BACKEND_JSON(StatisticUpdate)
BACKEND_JSON(UpdatePlayerStatisticsRequest)
BACKEND_JSON(UpdatePlayerStatisticsResult)
BACKEND_JSON(PlayerLeaderboardEntry)
BACKEND_JSON(GetLeaderboardRequest)
BACKEND_JSON(GetLeaderboardResult)
BACKEND_JSON(GetLeaderboardAroundPlayerRequest)
BACKEND_JSON(GetLeaderboardAroundPlayerResult)
BACKEND_JSON(GetTimeRequest)
BACKEND_JSON(GetTimeResult)
BACKEND_JSON(GetTitleDataRequest)
BACKEND_JSON(GetTitleDataResult)
BACKEND_JSON(SetTitleDataRequest)
BACKEND_JSON(SetTitleDataResult)
BACKEND_JSON(NextGuestNumberRequest)
BACKEND_JSON(NextGuestNumberResult)
#undef BACKEND_JSON

} // namespace backend
