#include "services/backend/HttpTransport.h"

#include <httplib.h>

#include "services/backend/ServiceRouter.h"

namespace backend {
namespace {

WireReply Unreachable(const std::string& why) {
    return ServiceRouter::ErrorReply(PlayFabError::Make(PlayFabErrorCode::ServiceUnavailable, why));
}

} // namespace

HttpTransport::HttpTransport(HttpTransportOptions options_) : options(std::move(options_)) {
    const std::size_t count = options.workers == 0 ? 1 : options.workers;
    for (std::size_t i = 0; i < count; ++i) workers.emplace_back([this] { WorkerLoop(); });
}

HttpTransport::~HttpTransport() {
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        left.swap(jobs);
    }
    signal.notify_all();
    for (auto& w : workers) w.join();
    for (auto& job : left) job.done(Unreachable("The client was closed before the request was sent"));
}

void HttpTransport::Send(Envelope envelope, std::function<void(WireReply)> done) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back({std::move(envelope), std::move(done)});
    }
    signal.notify_one();
}

void HttpTransport::WorkerLoop() {
    httplib::Client client(options.host, options.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(options.connectTimeoutSeconds, 0);
    client.set_read_timeout(options.readTimeoutSeconds, 0);
    client.set_write_timeout(options.readTimeoutSeconds, 0);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            signal.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        httplib::Headers headers;
        if (!job.envelope.sessionTicket.empty()) headers.emplace("X-Authorization", job.envelope.sessionTicket);
        // Invalid UTF-8 from a caller's text is replaced rather than thrown on this thread.
        const std::string body = job.envelope.body.is_null()
                                     ? std::string("{}")
                                     : job.envelope.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        auto result = client.Post(("/Client/" + job.envelope.request).c_str(), headers, body, "application/json");
        if (!result) {
            job.done(Unreachable("The service cannot be reached: " + httplib::to_string(result.error())));
            continue;
        }
        WireReply reply;
        reply.status = result->status;
        if (!ParseJsonLimited(result->body, reply.body)) {
            reply = ServiceRouter::ErrorReply(
                PlayFabError::Make(PlayFabErrorCode::InternalError, "The service sent an unreadable reply"));
            // A 200 with a page that is no reply must not decode as an empty success.
            reply.status = result->status == 200 ? 502 : result->status;
        }
        job.done(std::move(reply));
    }
}

bool ParseBackendAddress(const std::string& text, BackendAddress& out) {
    if (text.empty() || text == "inprocess") {
        out = BackendAddress{};
        return true;
    }
    std::string rest = text;
    if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= rest.size()) return false;
    const std::string portText = rest.substr(colon + 1);
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
    const int port = std::stoi(portText);
    if (port < 1 || port > 65535) return false;
    out.inProcess = false;
    out.host = rest.substr(0, colon);
    out.port = port;
    return true;
}

} // namespace backend
