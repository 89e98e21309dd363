#include "services/backend/PlayFabError.h"

namespace backend {

std::string_view ErrorCodeName(PlayFabErrorCode code) {
    switch (code) {
    case PlayFabErrorCode::Success: return "Success";
    case PlayFabErrorCode::InvalidParams: return "InvalidParams";
    case PlayFabErrorCode::AccountNotFound: return "AccountNotFound";
    case PlayFabErrorCode::AccountBanned: return "AccountBanned";
    case PlayFabErrorCode::InvalidUsernameOrPassword: return "InvalidUsernameOrPassword";
    case PlayFabErrorCode::InvalidTitleId: return "InvalidTitleId";
    case PlayFabErrorCode::InvalidEmailAddress: return "InvalidEmailAddress";
    case PlayFabErrorCode::EmailAddressNotAvailable: return "EmailAddressNotAvailable";
    case PlayFabErrorCode::InvalidUsername: return "InvalidUsername";
    case PlayFabErrorCode::InvalidPassword: return "InvalidPassword";
    case PlayFabErrorCode::UsernameNotAvailable: return "UsernameNotAvailable";
    case PlayFabErrorCode::NameNotAvailable: return "NameNotAvailable";
    case PlayFabErrorCode::AccountDeleted: return "AccountDeleted";
    case PlayFabErrorCode::NotAuthenticated: return "NotAuthenticated";
    case PlayFabErrorCode::NotAuthorized: return "NotAuthorized";
    case PlayFabErrorCode::UnknownRequest: return "UnknownRequest";
    case PlayFabErrorCode::MalformedRequest: return "MalformedRequest";
    case PlayFabErrorCode::RequestTooLarge: return "RequestTooLarge";
    case PlayFabErrorCode::TitleDataKeyNotAllowed: return "TitleDataKeyNotAllowed";
    case PlayFabErrorCode::CloudScriptNotFound: return "CloudScriptNotFound";
    case PlayFabErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case PlayFabErrorCode::InternalError: return "InternalError";
    case PlayFabErrorCode::TooManyRequests: return "TooManyRequests";
    }
    return "Unknown";
}

bool ParseErrorCode(std::string_view text, PlayFabErrorCode& code) {
    static const PlayFabErrorCode ALL[] = {
        PlayFabErrorCode::InvalidParams, PlayFabErrorCode::AccountNotFound, PlayFabErrorCode::AccountBanned,
        PlayFabErrorCode::InvalidUsernameOrPassword, PlayFabErrorCode::InvalidTitleId,
        PlayFabErrorCode::InvalidEmailAddress, PlayFabErrorCode::EmailAddressNotAvailable,
        PlayFabErrorCode::InvalidUsername, PlayFabErrorCode::InvalidPassword, PlayFabErrorCode::UsernameNotAvailable,
        PlayFabErrorCode::NameNotAvailable, PlayFabErrorCode::AccountDeleted, PlayFabErrorCode::NotAuthenticated,
        PlayFabErrorCode::NotAuthorized, PlayFabErrorCode::UnknownRequest, PlayFabErrorCode::MalformedRequest,
        PlayFabErrorCode::RequestTooLarge, PlayFabErrorCode::TitleDataKeyNotAllowed,
        PlayFabErrorCode::CloudScriptNotFound, PlayFabErrorCode::ServiceUnavailable, PlayFabErrorCode::InternalError,
        PlayFabErrorCode::TooManyRequests,
    };
    if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        // Any number: the games show a general message for codes they do not know.
        code = static_cast<PlayFabErrorCode>(std::stoi(std::string(text)));
        return code != PlayFabErrorCode::Success;
    }
    for (PlayFabErrorCode known : ALL) {
        if (ErrorCodeName(known) == text) {
            code = known;
            return true;
        }
    }
    return false;
}

int ErrorHttpCode(PlayFabErrorCode code) {
    switch (code) {
    case PlayFabErrorCode::Success: return 200;
    case PlayFabErrorCode::NotAuthenticated: return 401;
    case PlayFabErrorCode::NotAuthorized:
    case PlayFabErrorCode::TitleDataKeyNotAllowed: return 403;
    case PlayFabErrorCode::UnknownRequest:
    case PlayFabErrorCode::CloudScriptNotFound: return 404;
    case PlayFabErrorCode::RequestTooLarge: return 413;
    case PlayFabErrorCode::TooManyRequests: return 429;
    case PlayFabErrorCode::InternalError: return 500;
    case PlayFabErrorCode::ServiceUnavailable: return 503;
    default: return 400;
    }
}

namespace {
const char* StatusText(int http) {
    switch (http) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 413: return "PayloadTooLarge";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 503: return "ServiceUnavailable";
    default: return "Error";
    }
}
} // namespace

PlayFabError PlayFabError::Make(PlayFabErrorCode code, std::string message) {
    PlayFabError error;
    error.Error = code;
    error.ErrorName = std::string(ErrorCodeName(code));
    error.ErrorMessage = std::move(message);
    error.HttpCode = ErrorHttpCode(code);
    error.HttpStatus = StatusText(error.HttpCode);
    return error;
}

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = (RequestName.empty() ? std::string("Request") : RequestName) + " failed: " + HttpStatus + " (" +
                         std::to_string(HttpCode) + ")\n";
    report += ErrorName + " (" + std::to_string(static_cast<int>(Error)) + "): " + ErrorMessage;
    for (const auto& [field, problems] : ErrorDetails) {
        for (const auto& problem : problems) report += "\n" + field + ": " + problem;
    }
    return report;
}

} // namespace backend
