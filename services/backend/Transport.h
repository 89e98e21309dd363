#pragma once
// How a client request reaches the service: the wire name, the JSON body and the session ticket
// go in; the HTTP-like status and the JSON reply come back. Both transports carry the same text.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

struct Envelope {
    std::string request;       // wire name, "GetUserData"
    nlohmann::json body;       // the request's JSON form
    std::string sessionTicket; // empty for the sign-in requests; never logged
    std::string clientAddress; // the peer's address as the server saw it; "" in-process
};

// A reply: status 200 with the result's JSON in `body`, or an error status with the error's
// JSON form (see ServiceRouter::ErrorBody) in `body`.
struct WireReply {
    int status = 200;
    nlohmann::json body;
};

class Transport {
public:
    virtual ~Transport() = default;
    // Sends one request. `done` runs exactly once, never inside Send, and possibly on another
    // thread; the client moves it to the main thread.
    virtual void Send(Envelope envelope, std::function<void(WireReply)> done) = 0;
};

} // namespace backend
