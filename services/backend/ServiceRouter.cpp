/*
 * Keeps a table from request name to handler and runs the handler that an envelope names. A
 * handler decodes the JSON body into its typed request, calls the matching service method and
 * passes it a completion that turns the outcome into a reply. A refused body or an unknown name is
 * answered straight away and never reaches the service. The table is filled in the constructor and
 * only read after that.
 */
#include "services/backend/ServiceRouter.h"

namespace backend {
namespace {

// Adapts the wire callback to the typed completion a service method expects. Alternative 1 of the
// outcome is the error and becomes an error reply; alternative 0 is the result and goes out with
// status 200.
template <class Result>
Completion<Result> Encode(std::function<void(WireReply)> done) {
    return [done = std::move(done)](Outcome<Result> outcome) {
        if (outcome.index() == 1) return done(ServiceRouter::ErrorReply(std::get<1>(outcome)));
        WireReply reply;
        reply.status = 200;
        to_json(reply.body, std::get<0>(outcome));
        done(std::move(reply));
    };
}

// Decodes the body into the request; false (with the refusal sent) when it does not fit.
template <class Request>
bool Decode(const Envelope& envelope, Request& request, const std::function<void(WireReply)>& done) {
    // A null body counts as a request without fields and goes on to from_json, which decides
    // whether that will do. Arrays, numbers and strings are refused here.
    const nlohmann::json& body = envelope.body;
    if (!body.is_null() && !body.is_object()) {
        done(ServiceRouter::ErrorReply(
            PlayFabError::Make(PlayFabErrorCode::MalformedRequest, "The request body must be a JSON object")));
        return false;
    }
    try {
        from_json(body, request);
    } catch (const FieldError& e) {
        done(ServiceRouter::ErrorReply(PlayFabError::Make(PlayFabErrorCode::InvalidParams, e.what())));
        return false;
    }
    return true;
}

} // namespace

nlohmann::json ServiceRouter::ErrorBody(const PlayFabError& error) {
    // Starts as an object so that an error without details is sent as {} and not as null.
    nlohmann::json details = nlohmann::json::object();
    for (const auto& [field, lines] : error.ErrorDetails) details[field] = lines;
    return {{"code", error.HttpCode},
            {"status", error.HttpStatus},
            {"error", error.ErrorName},
            {"errorCode", static_cast<int>(error.Error)},
            {"errorMessage", error.ErrorMessage},
            {"errorDetails", details}};
}

WireReply ServiceRouter::ErrorReply(const PlayFabError& error) {
    WireReply reply;
    reply.status = error.HttpCode;
    reply.body = ErrorBody(error);
    return reply;
}

ServiceRouter::ServiceRouter(GameService& service_) : service(service_) {
    // Builds handlers for requests that need no session. The tag argument only carries the request
    // type, from which RequestTraits gives the result type. The handlers keep `this`, so the
    // router must stay at its address while they are in use.
    auto open = [this](auto method, auto requestTag) {
        using Request = decltype(requestTag);
        using Result = typename RequestTraits<Request>::Result;
        return [this, method](const Envelope& envelope, std::function<void(WireReply)> done) {
            // Decode borrows `done` and has already called it when it returns false. It is moved
            // into Encode only after success, so one of the two answers, not both.
            Request request{};
            if (!Decode(envelope, request, done)) return;
            (service.*method)(request, Encode<Result>(std::move(done)));
        };
    };
    // Same as `open`, but hands the envelope's ticket to the service as first argument. The router
    // does not check the ticket itself.
    auto session = [this](auto method, auto requestTag) {
        using Request = decltype(requestTag);
        using Result = typename RequestTraits<Request>::Result;
        return [this, method](const Envelope& envelope, std::function<void(WireReply)> done) {
            Request request{};
            if (!Decode(envelope, request, done)) return;
            (service.*method)(envelope.sessionTicket, request, Encode<Result>(std::move(done)));
        };
    };
    handlers["LoginWithCustomID"] = open(&GameService::LoginWithCustomID, LoginWithCustomIDRequest{});
    // The sign-in throttle is kept per address, so this one hands the peer's address on.
    handlers["LoginWithPlayFab"] = [this](const Envelope& envelope, std::function<void(WireReply)> done) {
        LoginWithPlayFabRequest request{};
        if (!Decode(envelope, request, done)) return;
        service.LoginWithPlayFab(request, Encode<LoginResult>(std::move(done)), envelope.clientAddress);
    };
    handlers["RegisterPlayFabUser"] = open(&GameService::RegisterPlayFabUser, RegisterPlayFabUserRequest{});
    handlers["SendAccountRecoveryEmail"] = open(&GameService::SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest{});
    handlers["GetTime"] = open(&GameService::GetTime, GetTimeRequest{});
    handlers["GetAccountInfo"] = session(&GameService::GetAccountInfo, GetAccountInfoRequest{});
    handlers["GetPlayerProfile"] = session(&GameService::GetPlayerProfile, GetPlayerProfileRequest{});
    handlers["AddOrUpdateContactEmail"] = session(&GameService::AddOrUpdateContactEmail, AddOrUpdateContactEmailRequest{});
    handlers["GetUserData"] = session(&GameService::GetUserData, GetUserDataRequest{});
    handlers["UpdateUserData"] = session(&GameService::UpdateUserData, UpdateUserDataRequest{});
    handlers["ExecuteCloudScript"] = session(&GameService::ExecuteCloudScript, ExecuteCloudScriptRequest{});
    handlers["UpdatePlayerStatistics"] = session(&GameService::UpdatePlayerStatistics, UpdatePlayerStatisticsRequest{});
    handlers["GetLeaderboard"] = session(&GameService::GetLeaderboard, GetLeaderboardRequest{});
    handlers["GetLeaderboardAroundPlayer"] =
        session(&GameService::GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest{});
    handlers["GetTitleData"] = session(&GameService::GetTitleData, GetTitleDataRequest{});
    handlers["SetTitleData"] = session(&GameService::SetTitleData, SetTitleDataRequest{});
    handlers["NextGuestNumber"] = session(&GameService::NextGuestNumber, NextGuestNumberRequest{});
}

void ServiceRouter::Handle(const Envelope& envelope, std::function<void(WireReply)> done) {
    // Looked up with find, since operator[] would add an empty handler for each unknown name.
    auto it = handlers.find(envelope.request);
    if (it == handlers.end()) {
        return done(ErrorReply(PlayFabError::Make(PlayFabErrorCode::UnknownRequest, "There is no such request")));
    }
    it->second(envelope, std::move(done));
}

} // namespace backend
