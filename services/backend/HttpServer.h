#pragma once
// The service over HTTP: POST /Client/<RequestName> with a JSON body, the session ticket in the
// "X-Authorization" header, the reply as JSON (see ServiceRouter). Malformed JSON, oversized
// bodies and unknown paths get a JSON error and the server keeps serving. Concurrent clients
// are served by a thread pool.
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "services/backend/ServiceRouter.h"

namespace httplib {
class Server;
}

namespace backend {

struct HttpServerOptions {
    std::string bindAddress = "127.0.0.1"; // loopback unless told otherwise
    int port = 0;                          // 0: the OS picks one
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t threads = 32;              // each kept-alive connection holds one
};

class HttpServer {
public:
    HttpServer(ServiceRouter& router, HttpServerOptions options = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving on a thread of its own; returns the port, or 0 when the
    // address or port cannot be bound.
    int Start();
    // Stops accepting, finishes the requests being served, returns when the thread ended.
    void Stop();
    int Port() const { return port; }

private:
    void Handle(const std::string& requestName, const std::string& body, const std::string& ticket, int& status,
                std::string& reply);

    ServiceRouter& router;
    HttpServerOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

} // namespace backend
