/*
 * Turns typed requests into envelopes for the transport, and its replies back into typed
 * callbacks. Call encodes the request and builds a closure for the reply; SendRaw adds the title
 * id and session ticket and sends it, or refuses it when a session is missing. The closure decodes
 * the reply, stores a new session if there is one, and queues the callback on the dispatcher. The
 * session is reached from several threads under its mutex, which is released before the transport,
 * the dispatcher or a callback is called.
 */
#include "services/backend/BackendClient.h"

#include <type_traits>

namespace backend {

using nlohmann::json;

PlayFabError ErrorFromReply(const WireReply& reply, const std::string& requestName) {
    PlayFabError error;
    const json& body = reply.body;
    if (body.is_object() && body.contains("errorCode") && body["errorCode"].is_number_integer()) {
        error = PlayFabError::Make(static_cast<PlayFabErrorCode>(body["errorCode"].get<int>()),
                                   body.value("errorMessage", std::string()));
        // Name, status and details are optional: each replaces what Make set only when it has the
        // expected type.
        if (body.contains("error") && body["error"].is_string()) error.ErrorName = body["error"].get<std::string>();
        if (body.contains("status") && body["status"].is_string()) error.HttpStatus = body["status"].get<std::string>();
        if (body.contains("errorDetails") && body["errorDetails"].is_object()) {
            for (auto it = body["errorDetails"].begin(); it != body["errorDetails"].end(); ++it) {
                // Entries of another type are passed over. For example {"Email": ["bad", 3]} gives
                // one line under Email, and a key without any string gets no entry at all.
                if (!it.value().is_array()) continue;
                for (const auto& line : it.value())
                    if (line.is_string()) error.ErrorDetails[it.key()].push_back(line.get<std::string>());
            }
        }
    } else {
        error = PlayFabError::Make(PlayFabErrorCode::InternalError, "the service sent an unreadable reply");
    }
    // Set after both branches, because the assignments from Make replace the whole error.
    error.HttpCode = reply.status;
    error.RequestName = requestName;
    return error;
}

BackendClient::BackendClient(std::shared_ptr<Transport> transport_, Dispatcher dispatcher_, ClientSettings settings_)
    : transport(std::move(transport_)), dispatcher(std::move(dispatcher_)), settings(std::move(settings_)) {}

bool BackendClient::IsSignedIn() const {
    std::lock_guard lock(session->mutex);
    return !session->ticket.empty();
}

std::string BackendClient::PlayFabId() const {
    std::lock_guard lock(session->mutex);
    return session->playFabId;
}

void BackendClient::SignOut() {
    std::lock_guard lock(session->mutex);
    session->ticket.clear();
    session->playFabId.clear();
}

void BackendClient::SendRaw(const char* name, bool needsSession, json body, RawReply onReply) {
    Envelope envelope;
    envelope.request = name;
    envelope.body = std::move(body);
    if (envelope.body.is_object()) {
        // Only an empty TitleId is filled in. A value set by the caller stays, and a request
        // without the key does not gain one.
        auto it = envelope.body.find("TitleId");
        if (it != envelope.body.end() && it->is_string() && it->get<std::string>().empty()) *it = settings.titleId;
    }
    {
        // The ticket is copied in a block of its own, so the mutex is free again before the
        // transport is called. A reply that finishes inside Send may lock it, and it is not
        // recursive.
        std::lock_guard lock(session->mutex);
        envelope.sessionTicket = session->ticket;
    }
    if (needsSession && envelope.sessionTicket.empty()) {
        // Built in the shape of a service reply, so it takes the same failure path as a real one.
        // The reply closure dispatches again, so a refusal passes through the dispatcher twice.
        WireReply refused;
        refused.status = 401;
        refused.body = {{"code", 401},
                        {"status", "Unauthorized"},
                        {"error", "NotAuthenticated"},
                        {"errorCode", static_cast<int>(PlayFabErrorCode::NotAuthenticated)},
                        {"errorMessage", "Sign in first"}};
        // Still through the dispatcher, so the reply never arrives inside the call.
        dispatcher([onReply = std::move(onReply), refused = std::move(refused)]() mutable { onReply(std::move(refused)); });
        return;
    }
    transport->Send(std::move(envelope), std::move(onReply));
}

template <class Request>
void BackendClient::Call(const Request& request, ResultCallback<typename RequestTraits<Request>::Result> onSuccess,
                         ErrorCallback onError, OwnerGuard owner) {
    using Traits = RequestTraits<Request>;
    using Result = typename Traits::Result;
    const std::string name = Traits::NAME_TEXT;
    // Decided at compile time, so the session code below is built only for these two results and
    // the others need no SessionTicket or PlayFabId member.
    constexpr bool SIGNS_IN = std::is_same_v<Result, LoginResult> || std::is_same_v<Result, RegisterPlayFabUserResult>;
    std::uint64_t signIn = 0;
    if constexpr (SIGNS_IN) {
        std::lock_guard lock(session->mutex);
        // The number is taken before sending. If two sign-ins get 1 and 2, the reply to the second
        // matches the counter and is stored, while the first no longer matches whenever it
        // arrives. A stale sign-in still reaches its onSuccess; only the session is left alone.
        signIn = ++session->signInsSent;
    }
    // Runs on whatever thread the transport finishes on; decoding happens there, the callbacks
    // run on the main thread.
    auto finish = [session = session, dispatcher = dispatcher, name, signIn, onSuccess = std::move(onSuccess),
                   onError = std::move(onError), owner = std::move(owner)](WireReply reply) mutable {
        std::function<void()> work;
        if (reply.status == 200) {
            Result result{};
            bool decoded = true;
            // A body that does not fit the result type can throw here, and that must become an
            // error callback instead of escaping into the transport.
            try {
                from_json(reply.body, result);
            } catch (const std::exception&) {
                decoded = false;
            }
            if (decoded) {
                if constexpr (SIGNS_IN) {
                    std::lock_guard lock(session->mutex);
                    // A reply that arrives after a newer sign-in was sent is stale, whatever its order.
                    if (!result.SessionTicket.empty() && signIn == session->signInsSent) {
                        session->playFabId = result.PlayFabId;
                        session->ticket = result.SessionTicket;
                    }
                }
                // The work owns its result and callbacks, as it runs after this closure has
                // returned. The session was stored before the owner is asked, so a sign-in counts
                // even if its owner is gone.
                work = [onSuccess = std::move(onSuccess), owner = std::move(owner), result = std::move(result)] {
                    if (owner && !owner()) return;
                    if (onSuccess) onSuccess(result);
                };
            } else {
                // A 200 that cannot be decoded is turned into a 500 with an empty body, from which
                // ErrorFromReply makes InternalError.
                reply.status = 500;
                reply.body = json::object();
            }
        }
        // Still empty after a status other than 200 or a failed decode. The owner has not been
        // moved from in either case, so it can be moved here.
        if (!work) {
            PlayFabError error = ErrorFromReply(reply, name);
            work = [onError = std::move(onError), owner = std::move(owner), error = std::move(error)] {
                if (owner && !owner()) return;
                if (onError) onError(error);
            };
        }
        dispatcher(std::move(work));
    };
    json body;
    to_json(body, request);
    SendRaw(Traits::NAME_TEXT, Traits::NEEDS_SESSION_TICKET, std::move(body), std::move(finish));
}

// Defines one public method as a forwarder to Call and instantiates Call for its request type. The
// instantiation is needed because the body of Call is in this source file, so code elsewhere that
// uses the template directly has to link to it. A new request needs its declaration in the header
// and a line below.
#define BACKEND_CALL(NAME)                                                                                   \
    void BackendClient::NAME(const NAME##Request& request,                                                   \
                             ResultCallback<RequestTraits<NAME##Request>::Result> onSuccess, ErrorCallback onError, \
                             OwnerGuard owner) {                                                             \
        Call(request, std::move(onSuccess), std::move(onError), std::move(owner));                           \
    }                                                                                                        \
    template void BackendClient::Call<NAME##Request>(const NAME##Request&,                                   \
                                                     ResultCallback<RequestTraits<NAME##Request>::Result>,   \
                                                     ErrorCallback, OwnerGuard);
BACKEND_CALL(LoginWithCustomID)
BACKEND_CALL(LoginWithPlayFab)
BACKEND_CALL(RegisterPlayFabUser)
BACKEND_CALL(SendAccountRecoveryEmail)
BACKEND_CALL(GetAccountInfo)
BACKEND_CALL(GetPlayerProfile)
BACKEND_CALL(AddOrUpdateContactEmail)
BACKEND_CALL(GetUserData)
BACKEND_CALL(UpdateUserData)
BACKEND_CALL(ExecuteCloudScript)
BACKEND_CALL(UpdatePlayerStatistics)
BACKEND_CALL(GetLeaderboard)
BACKEND_CALL(GetLeaderboardAroundPlayer)
BACKEND_CALL(GetTime)
BACKEND_CALL(GetTitleData)
BACKEND_CALL(SetTitleData)
BACKEND_CALL(NextGuestNumber)
#undef BACKEND_CALL

} // namespace backend
