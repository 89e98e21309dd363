#include "services/backend/HttpServer.h"

#include <httplib.h>

#include <future>

namespace backend {

HttpServer::HttpServer(ServiceRouter& router_, HttpServerOptions options_)
    : router(router_), options(std::move(options_)), server(std::make_unique<httplib::Server>()) {
    const std::size_t threads = options.threads;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_payload_max_length(options.maxBodyBytes);
    server->set_keep_alive_max_count(100000);
    server->set_tcp_nodelay(true);
    server->set_keep_alive_timeout(5);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);

    server->Post(R"(/Client/([A-Za-z]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 500;
        std::string body;
        Handle(req.matches[1], req.body, req.get_header_value("X-Authorization"), status, body);
        res.status = status;
        res.set_content(body, "application/json");
    });
    // Every other failure the library answers by itself (unknown path, body too large) gets
    // the same JSON error shape.
    server->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        PlayFabErrorCode code = PlayFabErrorCode::UnknownRequest;
        std::string message = "There is no such request";
        if (res.status == 413) {
            code = PlayFabErrorCode::RequestTooLarge;
            message = "The request body is too large";
        } else if (res.status != 404) {
            code = PlayFabErrorCode::MalformedRequest;
            message = "The request could not be read";
        }
        PlayFabError error = PlayFabError::Make(code, message);
        const int status = res.status;
        error.HttpCode = status;
        res.set_content(ServiceRouter::ErrorBody(error).dump(), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
    server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(ServiceRouter::ErrorBody(PlayFabError::Make(PlayFabErrorCode::InternalError,
                                                                    "The service failed; nothing was changed"))
                            .dump(),
                        "application/json");
    });
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Handle(const std::string& requestName, const std::string& body, const std::string& ticket,
                        int& status, std::string& reply) {
    Envelope envelope;
    envelope.request = requestName;
    envelope.sessionTicket = ticket;
    if (!body.empty()) {
        if (!ParseJsonLimited(body, envelope.body)) {
            const WireReply refused = ServiceRouter::ErrorReply(PlayFabError::Make(
                PlayFabErrorCode::MalformedRequest, "The request body is not valid JSON (or nested too deeply)"));
            status = refused.status;
            reply = refused.body.dump();
            return;
        }
    }
    std::promise<WireReply> finished;
    auto future = finished.get_future();
    router.Handle(envelope, [&finished](WireReply r) { finished.set_value(std::move(r)); });
    WireReply result = future.get();
    status = result.status;
    // Replace invalid UTF-8 rather than fail: stored texts were checked, this is a last guard.
    reply = result.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int HttpServer::Start() {
    if (thread.joinable()) return port;
    if (options.port == 0) port = server->bind_to_any_port(options.bindAddress);
    else port = server->bind_to_port(options.bindAddress, options.port) ? options.port : 0;
    if (port <= 0) {
        port = 0;
        return 0;
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // Stop() only works once the loop runs; the socket already queues connections meanwhile.
    for (int i = 0; i < 2000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void HttpServer::Stop() {
    if (!thread.joinable()) return;
    server->stop();
    thread.join();
}

} // namespace backend
