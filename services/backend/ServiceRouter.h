#pragma once
// Puts the service on the wire: decodes an Envelope (request name, JSON body, session ticket)
// into the typed request, calls the service and encodes the outcome as a WireReply. Both the
// in-process transport and the HTTP server go through it, so both speak the same JSON.
#include <functional>
#include <string>
#include <unordered_map>

#include "services/backend/GameService.h"
#include "services/backend/Transport.h"

namespace backend {

class ServiceRouter {
public:
    explicit ServiceRouter(GameService& service);

    // `done` runs exactly once: at once for refusals and reads, on the store's thread for changes.
    void Handle(const Envelope& envelope, std::function<void(WireReply)> done);

    // Error reply body: {"code", "status", "error", "errorCode", "errorMessage", "errorDetails"}.
    static nlohmann::json ErrorBody(const PlayFabError& error);
    static WireReply ErrorReply(const PlayFabError& error);

    GameService& Service() { return service; }

private:
    using Handler = std::function<void(const Envelope&, std::function<void(WireReply)>)>;
    GameService& service;
    std::unordered_map<std::string, Handler> handlers;
};

} // namespace backend
