#pragma once
// The client side of the HTTP transport: requests go to a hub-server as POST /Client/<name>
// with a JSON body and the session ticket in "X-Authorization". A few worker threads with
// kept-alive connections send them; replies may arrive in any order. An unreachable server
// fails the request with ServiceUnavailable.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/Transport.h"

namespace backend {

struct HttpTransportOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    std::size_t workers = 4;
    int connectTimeoutSeconds = 3;
    int readTimeoutSeconds = 15;
};

class HttpTransport final : public Transport {
public:
    explicit HttpTransport(HttpTransportOptions options);
    // Waits for the requests being sent; requests still queued fail with ServiceUnavailable.
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Send(Envelope envelope, std::function<void(WireReply)> done) override;

private:
    struct Job {
        Envelope envelope;
        std::function<void(WireReply)> done;
    };
    void WorkerLoop();

    HttpTransportOptions options;
    std::mutex mutex;
    std::condition_variable signal;
    std::deque<Job> jobs;
    bool stopping = false;
    std::vector<std::thread> workers;
};

// Parses "inprocess", "http://HOST:PORT" or "HOST:PORT" for a hub option; false on other text.
struct BackendAddress {
    bool inProcess = true;
    std::string host;
    int port = 0;
};
bool ParseBackendAddress(const std::string& text, BackendAddress& out);

} // namespace backend
