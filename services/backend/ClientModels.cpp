#include "services/backend/ClientModels.h"

#include <cstdio>
#include <limits>

namespace backend {

using nlohmann::json;

std::string FormatIsoTime(TimePoint time) {
    using namespace std::chrono;
    const auto days = floor<std::chrono::days>(time);
    const year_month_day ymd{days};
    const hh_mm_ss<milliseconds> hms{time - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return text;
}

bool ParseIsoTime(const std::string& text, TimePoint& out) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
    if (consumed != 19) return false;
    std::size_t pos = 19;
    int millis = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 3) millis = millis * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return false;
        for (int i = digits; i < 3; ++i) millis *= 10;
    }
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    if (pos != text.size()) return false;
    if (h > 23 || mi > 59 || s > 59) return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return false;
    out = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{millis};
    return true;
}

bool ParseJsonLimited(const std::string& text, nlohmann::json& out, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    out = nlohmann::json::parse(text, nullptr, false);
    return !out.is_discarded();
}

const std::vector<std::string>& AllRequestNames() {
    static const std::vector<std::string> names = {
        RequestTraits<LoginWithCustomIDRequest>::NAME_TEXT,
        RequestTraits<LoginWithPlayFabRequest>::NAME_TEXT,
        RequestTraits<RegisterPlayFabUserRequest>::NAME_TEXT,
        RequestTraits<SendAccountRecoveryEmailRequest>::NAME_TEXT,
        RequestTraits<GetAccountInfoRequest>::NAME_TEXT,
        RequestTraits<GetPlayerProfileRequest>::NAME_TEXT,
        RequestTraits<AddOrUpdateContactEmailRequest>::NAME_TEXT,
        RequestTraits<GetUserDataRequest>::NAME_TEXT,
        RequestTraits<UpdateUserDataRequest>::NAME_TEXT,
        RequestTraits<ExecuteCloudScriptRequest>::NAME_TEXT,
        RequestTraits<UpdatePlayerStatisticsRequest>::NAME_TEXT,
        RequestTraits<GetLeaderboardRequest>::NAME_TEXT,
        RequestTraits<GetLeaderboardAroundPlayerRequest>::NAME_TEXT,
        RequestTraits<GetTimeRequest>::NAME_TEXT,
        RequestTraits<GetTitleDataRequest>::NAME_TEXT,
        RequestTraits<SetTitleDataRequest>::NAME_TEXT,
        RequestTraits<NextGuestNumberRequest>::NAME_TEXT,
    };
    return names;
}

namespace {

[[noreturn]] void Fail(const char* key, const char* expected) {
    throw FieldError(std::string("field '") + key + "': expected " + expected);
}

const json* Field(const json& j, const char* key) {
    if (!j.is_object()) throw FieldError("expected a JSON object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

void Read(const json& j, const char* key, std::string& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_string()) Fail(key, "text");
        out = v->get<std::string>();
    }
}

void Read(const json& j, const char* key, bool& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_boolean()) Fail(key, "true or false");
        out = v->get<bool>();
    }
}

template <class Int>
Int ReadIntValue(const json& v, const char* key) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Fail(key, "a number in the 32-bit range");
        return static_cast<Int>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            n > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
            Fail(key, "a number in the 32-bit range");
        return static_cast<Int>(n);
    }
    Fail(key, "a whole number");
}

void Read(const json& j, const char* key, std::int32_t& out) {
    if (const json* v = Field(j, key)) out = ReadIntValue<std::int32_t>(*v, key);
}

void Read(const json& j, const char* key, std::uint32_t& out) {
    if (const json* v = Field(j, key)) out = ReadIntValue<std::uint32_t>(*v, key);
}

void Read(const json& j, const char* key, TimePoint& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_string() || !ParseIsoTime(v->get<std::string>(), out)) Fail(key, "an ISO 8601 time");
    }
}

void Read(const json& j, const char* key, std::vector<std::string>& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_array()) Fail(key, "a list of texts");
        out.clear();
        for (const auto& item : *v) {
            if (!item.is_string()) Fail(key, "a list of texts");
            out.push_back(item.get<std::string>());
        }
    }
}

void Read(const json& j, const char* key, std::map<std::string, std::string>& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_object()) Fail(key, "an object of texts");
        out.clear();
        for (auto it = v->begin(); it != v->end(); ++it) {
            if (!it.value().is_string()) Fail(key, "an object of texts");
            out[it.key()] = it.value().get<std::string>();
        }
    }
}

template <class T>
void Read(const json& j, const char* key, std::optional<T>& out) {
    if (Field(j, key)) {
        T value{};
        Read(j, key, value);
        out = std::move(value);
    }
}

// Nested types and lists of them go through their own from_json, with the field named on failure.
template <class T>
void ReadNested(const json& j, const char* key, T& out) {
    if (const json* v = Field(j, key)) {
        try {
            from_json(*v, out);
        } catch (const FieldError& e) {
            throw FieldError(std::string("field '") + key + "': " + e.what());
        }
    }
}

template <class T>
void ReadList(const json& j, const char* key, std::vector<T>& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_array()) Fail(key, "a list");
        out.clear();
        for (const auto& item : *v) {
            T value{};
            try {
                from_json(item, value);
            } catch (const FieldError& e) {
                throw FieldError(std::string("field '") + key + "': " + e.what());
            }
            out.push_back(std::move(value));
        }
    }
}

template <class T>
void ReadMap(const json& j, const char* key, std::map<std::string, T>& out) {
    if (const json* v = Field(j, key)) {
        if (!v->is_object()) Fail(key, "an object");
        out.clear();
        for (auto it = v->begin(); it != v->end(); ++it) {
            T value{};
            try {
                from_json(it.value(), value);
            } catch (const FieldError& e) {
                throw FieldError(std::string("field '") + key + "': " + e.what());
            }
            out[it.key()] = std::move(value);
        }
    }
}

void RequireObject(const json& j) {
    if (!j.is_object() && !j.is_null()) throw FieldError("expected a JSON object");
}

} // namespace

void to_json(json& j, const LoginWithCustomIDRequest& v) {
    j = {{"TitleId", v.TitleId}, {"CustomId", v.CustomId}, {"CreateAccount", v.CreateAccount}};
}
void from_json(const json& j, LoginWithCustomIDRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "TitleId", v.TitleId);
    Read(j, "CustomId", v.CustomId);
    Read(j, "CreateAccount", v.CreateAccount);
}

void to_json(json& j, const LoginWithPlayFabRequest& v) {
    j = {{"TitleId", v.TitleId}, {"Username", v.Username}, {"Password", v.Password}};
}
void from_json(const json& j, LoginWithPlayFabRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "TitleId", v.TitleId);
    Read(j, "Username", v.Username);
    Read(j, "Password", v.Password);
}

void to_json(json& j, const LoginResult& v) {
    j = {{"PlayFabId", v.PlayFabId}, {"SessionTicket", v.SessionTicket}, {"NewlyCreated", v.NewlyCreated}};
    if (v.LastLoginTime) j["LastLoginTime"] = FormatIsoTime(*v.LastLoginTime);
}
void from_json(const json& j, LoginResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "SessionTicket", v.SessionTicket);
    Read(j, "NewlyCreated", v.NewlyCreated);
    Read(j, "LastLoginTime", v.LastLoginTime);
}

void to_json(json& j, const RegisterPlayFabUserRequest& v) {
    j = {{"TitleId", v.TitleId},
         {"Username", v.Username},
         {"Email", v.Email},
         {"Password", v.Password},
         {"DisplayName", v.DisplayName}};
}
void from_json(const json& j, RegisterPlayFabUserRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "TitleId", v.TitleId);
    Read(j, "Username", v.Username);
    Read(j, "Email", v.Email);
    Read(j, "Password", v.Password);
    Read(j, "DisplayName", v.DisplayName);
}

void to_json(json& j, const RegisterPlayFabUserResult& v) {
    j = {{"PlayFabId", v.PlayFabId}, {"SessionTicket", v.SessionTicket}, {"Username", v.Username}};
}
void from_json(const json& j, RegisterPlayFabUserResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "SessionTicket", v.SessionTicket);
    Read(j, "Username", v.Username);
}

void to_json(json& j, const SendAccountRecoveryEmailRequest& v) {
    j = {{"Email", v.Email}, {"TitleId", v.TitleId}};
}
void from_json(const json& j, SendAccountRecoveryEmailRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Email", v.Email);
    Read(j, "TitleId", v.TitleId);
}

void to_json(json& j, const SendAccountRecoveryEmailResult&) { j = json::object(); }
void from_json(const json& j, SendAccountRecoveryEmailResult&) { RequireObject(j); }

void to_json(json& j, const GetAccountInfoRequest& v) {
    j = json::object();
    if (!v.PlayFabId.empty()) j["PlayFabId"] = v.PlayFabId;
}
void from_json(const json& j, GetAccountInfoRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
}

void to_json(json& j, const UserTitleInfo& v) {
    j = {{"DisplayName", v.DisplayName}, {"Created", FormatIsoTime(v.Created)}, {"isBanned", v.isBanned}};
    if (v.LastLogin) j["LastLogin"] = FormatIsoTime(*v.LastLogin);
}
void from_json(const json& j, UserTitleInfo& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "DisplayName", v.DisplayName);
    Read(j, "Created", v.Created);
    Read(j, "LastLogin", v.LastLogin);
    Read(j, "isBanned", v.isBanned);
}

void to_json(json& j, const UserPrivateAccountInfo& v) { j = {{"Email", v.Email}}; }
void from_json(const json& j, UserPrivateAccountInfo& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Email", v.Email);
}

void to_json(json& j, const UserAccountInfo& v) {
    j = {{"PlayFabId", v.PlayFabId},
         {"Created", FormatIsoTime(v.Created)},
         {"Username", v.Username},
         {"TitleInfo", v.TitleInfo},
         {"PrivateInfo", v.PrivateInfo}};
    if (!v.CustomId.empty()) j["CustomIdInfo"] = {{"CustomId", v.CustomId}};
}
void from_json(const json& j, UserAccountInfo& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "Created", v.Created);
    Read(j, "Username", v.Username);
    if (const json* custom = Field(j, "CustomIdInfo")) Read(*custom, "CustomId", v.CustomId);
    ReadNested(j, "TitleInfo", v.TitleInfo);
    ReadNested(j, "PrivateInfo", v.PrivateInfo);
}

void to_json(json& j, const GetAccountInfoResult& v) { j = {{"AccountInfo", v.AccountInfo}}; }
void from_json(const json& j, GetAccountInfoResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    ReadNested(j, "AccountInfo", v.AccountInfo);
}

void to_json(json& j, const PlayerProfileViewConstraints& v) {
    j = {{"ShowDisplayName", v.ShowDisplayName}, {"ShowContactEmailAddresses", v.ShowContactEmailAddresses}};
}
void from_json(const json& j, PlayerProfileViewConstraints& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "ShowDisplayName", v.ShowDisplayName);
    Read(j, "ShowContactEmailAddresses", v.ShowContactEmailAddresses);
}

void to_json(json& j, const GetPlayerProfileRequest& v) {
    j = {{"ProfileConstraints", v.ProfileConstraints}};
    if (!v.PlayFabId.empty()) j["PlayFabId"] = v.PlayFabId;
}
void from_json(const json& j, GetPlayerProfileRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
    ReadNested(j, "ProfileConstraints", v.ProfileConstraints);
}

void to_json(json& j, const ContactEmailInfoModel& v) {
    j = {{"EmailAddress", v.EmailAddress}, {"Name", v.Name}, {"VerificationStatus", v.VerificationStatus}};
}
void from_json(const json& j, ContactEmailInfoModel& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "EmailAddress", v.EmailAddress);
    Read(j, "Name", v.Name);
    Read(j, "VerificationStatus", v.VerificationStatus);
}

void to_json(json& j, const PlayerProfileModel& v) {
    j = {{"PlayFabId", v.PlayFabId}, {"DisplayName", v.DisplayName}, {"ContactEmailAddresses", v.ContactEmailAddresses}};
}
void from_json(const json& j, PlayerProfileModel& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "DisplayName", v.DisplayName);
    ReadList(j, "ContactEmailAddresses", v.ContactEmailAddresses);
}

void to_json(json& j, const GetPlayerProfileResult& v) { j = {{"PlayerProfile", v.PlayerProfile}}; }
void from_json(const json& j, GetPlayerProfileResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    ReadNested(j, "PlayerProfile", v.PlayerProfile);
}

void to_json(json& j, const AddOrUpdateContactEmailRequest& v) { j = {{"EmailAddress", v.EmailAddress}}; }
void from_json(const json& j, AddOrUpdateContactEmailRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "EmailAddress", v.EmailAddress);
}

void to_json(json& j, const AddOrUpdateContactEmailResult&) { j = json::object(); }
void from_json(const json& j, AddOrUpdateContactEmailResult&) { RequireObject(j); }

void to_json(json& j, const UserDataRecord& v) {
    j = {{"Value", v.Value}, {"LastUpdated", FormatIsoTime(v.LastUpdated)}};
}
void from_json(const json& j, UserDataRecord& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Value", v.Value);
    Read(j, "LastUpdated", v.LastUpdated);
}

void to_json(json& j, const GetUserDataRequest& v) {
    j = json::object();
    if (!v.PlayFabId.empty()) j["PlayFabId"] = v.PlayFabId;
    if (v.Keys) j["Keys"] = *v.Keys;
}
void from_json(const json& j, GetUserDataRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "Keys", v.Keys);
}

void to_json(json& j, const GetUserDataResult& v) {
    j = {{"Data", json::object()}, {"DataVersion", v.DataVersion}};
    for (const auto& [key, record] : v.Data) j["Data"][key] = record;
}
void from_json(const json& j, GetUserDataResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    ReadMap(j, "Data", v.Data);
    Read(j, "DataVersion", v.DataVersion);
}

void to_json(json& j, const UpdateUserDataRequest& v) {
    j = {{"Data", v.Data}, {"KeysToRemove", v.KeysToRemove}};
}
void from_json(const json& j, UpdateUserDataRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Data", v.Data);
    Read(j, "KeysToRemove", v.KeysToRemove);
}

void to_json(json& j, const UpdateUserDataResult& v) { j = {{"DataVersion", v.DataVersion}}; }
void from_json(const json& j, UpdateUserDataResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "DataVersion", v.DataVersion);
}

void to_json(json& j, const ExecuteCloudScriptRequest& v) {
    j = {{"FunctionName", v.FunctionName},
         {"FunctionParameter", v.FunctionParameter},
         {"GeneratePlayStreamEvent", v.GeneratePlayStreamEvent}};
}
void from_json(const json& j, ExecuteCloudScriptRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "FunctionName", v.FunctionName);
    if (const json* p = Field(j, "FunctionParameter")) v.FunctionParameter = *p;
    Read(j, "GeneratePlayStreamEvent", v.GeneratePlayStreamEvent);
}

void to_json(json& j, const ExecuteCloudScriptResult& v) {
    j = {{"FunctionName", v.FunctionName}, {"FunctionResult", v.FunctionResult}};
}
void from_json(const json& j, ExecuteCloudScriptResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "FunctionName", v.FunctionName);
    if (const json* r = Field(j, "FunctionResult")) v.FunctionResult = *r;
}

void to_json(json& j, const StatisticUpdate& v) {
    j = {{"StatisticName", v.StatisticName}, {"Value", v.Value}};
    if (v.Version) j["Version"] = *v.Version;
}
void from_json(const json& j, StatisticUpdate& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "StatisticName", v.StatisticName);
    Read(j, "Value", v.Value);
    Read(j, "Version", v.Version);
}

void to_json(json& j, const UpdatePlayerStatisticsRequest& v) { j = {{"Statistics", v.Statistics}}; }
void from_json(const json& j, UpdatePlayerStatisticsRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    ReadList(j, "Statistics", v.Statistics);
}

void to_json(json& j, const UpdatePlayerStatisticsResult&) { j = json::object(); }
void from_json(const json& j, UpdatePlayerStatisticsResult&) { RequireObject(j); }

void to_json(json& j, const PlayerLeaderboardEntry& v) {
    j = {{"Position", v.Position}, {"PlayFabId", v.PlayFabId}, {"DisplayName", v.DisplayName}, {"StatValue", v.StatValue}};
}
void from_json(const json& j, PlayerLeaderboardEntry& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Position", v.Position);
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "DisplayName", v.DisplayName);
    Read(j, "StatValue", v.StatValue);
}

void to_json(json& j, const GetLeaderboardRequest& v) {
    j = {{"StatisticName", v.StatisticName}, {"StartPosition", v.StartPosition}};
    if (v.MaxResultsCount) j["MaxResultsCount"] = *v.MaxResultsCount;
}
void from_json(const json& j, GetLeaderboardRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "StatisticName", v.StatisticName);
    Read(j, "StartPosition", v.StartPosition);
    Read(j, "MaxResultsCount", v.MaxResultsCount);
}

void to_json(json& j, const GetLeaderboardResult& v) { j = {{"Leaderboard", v.Leaderboard}, {"Version", v.Version}}; }
void from_json(const json& j, GetLeaderboardResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    ReadList(j, "Leaderboard", v.Leaderboard);
    Read(j, "Version", v.Version);
}

void to_json(json& j, const GetLeaderboardAroundPlayerRequest& v) {
    j = {{"StatisticName", v.StatisticName}};
    if (!v.PlayFabId.empty()) j["PlayFabId"] = v.PlayFabId;
    if (v.MaxResultsCount) j["MaxResultsCount"] = *v.MaxResultsCount;
}
void from_json(const json& j, GetLeaderboardAroundPlayerRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "StatisticName", v.StatisticName);
    Read(j, "PlayFabId", v.PlayFabId);
    Read(j, "MaxResultsCount", v.MaxResultsCount);
}

void to_json(json& j, const GetLeaderboardAroundPlayerResult& v) {
    j = {{"Leaderboard", v.Leaderboard}, {"Version", v.Version}};
}
void from_json(const json& j, GetLeaderboardAroundPlayerResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    ReadList(j, "Leaderboard", v.Leaderboard);
    Read(j, "Version", v.Version);
}

void to_json(json& j, const GetTimeRequest&) { j = json::object(); }
void from_json(const json& j, GetTimeRequest&) { RequireObject(j); }

void to_json(json& j, const GetTimeResult& v) { j = {{"Time", FormatIsoTime(v.Time)}}; }
void from_json(const json& j, GetTimeResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Time", v.Time);
}

void to_json(json& j, const GetTitleDataRequest& v) {
    j = json::object();
    if (v.Keys) j["Keys"] = *v.Keys;
}
void from_json(const json& j, GetTitleDataRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Keys", v.Keys);
}

void to_json(json& j, const GetTitleDataResult& v) { j = {{"Data", v.Data}}; }
void from_json(const json& j, GetTitleDataResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Data", v.Data);
}

void to_json(json& j, const SetTitleDataRequest& v) { j = {{"Key", v.Key}, {"Value", v.Value}}; }
void from_json(const json& j, SetTitleDataRequest& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Key", v.Key);
    Read(j, "Value", v.Value);
}

void to_json(json& j, const SetTitleDataResult&) { j = json::object(); }
void from_json(const json& j, SetTitleDataResult&) { RequireObject(j); }

void to_json(json& j, const NextGuestNumberRequest&) { j = json::object(); }
void from_json(const json& j, NextGuestNumberRequest&) { RequireObject(j); }

void to_json(json& j, const NextGuestNumberResult& v) { j = {{"Number", v.Number}}; }
void from_json(const json& j, NextGuestNumberResult& v) {
    RequireObject(j);
    if (j.is_null()) return;
    Read(j, "Number", v.Number);
}

} // namespace backend
