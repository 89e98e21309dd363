#pragma once
// The service over HTTP: POST /Client/<RequestName> with a JSON body, the session ticket in the
// "X-Authorization" header, the reply as JSON (see ServiceRouter). Every malformed, oversized,
// truncated or too slow request gets a 4xx with the service's error body where the connection
// still allows one, and the server keeps serving.
//
// One thread runs an event loop over every connection, so a client that sends slowly (or not at
// all) costs a few hundred bytes and no thread: the request head and body each have a deadline,
// and connections past `maxConnections` are closed at once. Whole requests go to a pool of
// `threads` workers, which call the service; replies return to the loop to be written.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "services/backend/ServiceRouter.h"

namespace backend {

struct HttpServerOptions {
    std::string bindAddress = "127.0.0.1"; // loopback unless told otherwise
    int port = 0;                          // 0: the OS picks one
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t threads = 32;             // workers calling the service
    std::size_t maxConnections = 10000;   // also bounded by the process's open-file limit
    std::chrono::milliseconds headTimeout = std::chrono::seconds(10);  // from a request's first byte
    std::chrono::milliseconds bodyTimeout = std::chrono::seconds(10);  // from the end of its head
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(5);   // kept-alive, between requests
    std::chrono::milliseconds writeTimeout = std::chrono::seconds(10); // for the reply to leave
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
    // Stops accepting, finishes the requests being served, returns when the threads ended.
    void Stop();
    int Port() const { return port; }
    // Connections open now (for tests and the load test).
    std::size_t OpenConnections() const { return openConnections.load(); }

private:
    class Loop;
    ServiceRouter& router;
    HttpServerOptions options;
    std::unique_ptr<Loop> loop;
    std::thread thread;
    std::atomic<std::size_t> openConnections{0};
    int port = 0;
};

// Raises this process's soft limit on open files to its hard limit, so a server (or a test
// holding many connections) is bounded by the system rather than by a default of 1024.
void RaiseOpenFileLimit();

} // namespace backend
