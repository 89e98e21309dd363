#pragma once
// The error every backend call can fail with: a numeric code, its name, a message for people
// and a multi-line report for logs. The same type arrives from the in-process and the HTTP
// transport.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

enum class PlayFabErrorCode : int {
    Success = 0,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    AccountBanned = 1002,
    InvalidUsernameOrPassword = 1003,
    InvalidTitleId = 1004,
    InvalidEmailAddress = 1005,
    EmailAddressNotAvailable = 1006,
    InvalidUsername = 1007,
    InvalidPassword = 1008,
    UsernameNotAvailable = 1009,
    NameNotAvailable = 1058,
    AccountDeleted = 1322,
    // The service's own codes, 1900 and up.
    NotAuthenticated = 1900,     // no session ticket, an unknown one or an expired one
    NotAuthorized = 1901,        // the caller may not touch another player's records
    UnknownRequest = 1902,       // no such request name
    MalformedRequest = 1903,     // the body is not a JSON object
    RequestTooLarge = 1904,      // the body exceeds the server's limit
    TitleDataKeyNotAllowed = 1905, // a title-data key outside the fixed list
    CloudScriptNotFound = 1906,  // no cloud script function of that name
    ServiceUnavailable = 1907,   // the transport could not reach the service
    InternalError = 1908,        // the service failed (storage); nothing was changed
    TooManyRequests = 1909,      // too many failed sign-ins for a user name; wait and retry
};

// Name of the code as the games print it ("InvalidParams"); "Unknown" for other values.
std::string_view ErrorCodeName(PlayFabErrorCode code);
// Reads a code given by number ("1001") or by name ("AccountNotFound"); false for other text.
bool ParseErrorCode(std::string_view text, PlayFabErrorCode& code);
// HTTP status the server answers with for the code (400 for caller faults, 401, 403, 404, 413, 429, 500, 503).
int ErrorHttpCode(PlayFabErrorCode code);

struct PlayFabError {
    int HttpCode = 0;
    std::string HttpStatus;
    PlayFabErrorCode Error = PlayFabErrorCode::Success;
    std::string ErrorName;
    std::string ErrorMessage;
    // Per field: what was wrong with it.
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    // Name of the request that failed ("GetUserData"); filled by the client.
    std::string RequestName;

    // Builds an error with the code's name and HTTP status filled in.
    static PlayFabError Make(PlayFabErrorCode code, std::string message);

    // Several lines: "<request> failed: <HttpStatus> (<HttpCode>)", "<ErrorName> (<code>): <message>",
    // then one line per detail.
    std::string GenerateErrorReport() const;
};

} // namespace backend
