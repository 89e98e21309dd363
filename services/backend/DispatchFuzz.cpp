// Fuzz target: any bytes as what a client sends to hub-server. The request reader must never
// crash or keep more than its limits, and each whole request it finds is dispatched to a real
// service (SQLite store in a temporary folder). The ticket "T" stands for a signed-in player's
// real ticket so that the signed-in requests are reached. Seeds: fuzz-seeds/*.http.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string_view>

#include "engine/log/Log.h"
#include "services/backend/GameService.h"
#include "services/backend/HttpRequestParser.h"
#include "services/backend/ServiceRouter.h"
#include "services/backend/SqliteStore.h"

namespace {

using namespace backend;

struct Service {
    std::filesystem::path dir;
    std::shared_ptr<SqliteStore> store;
    std::unique_ptr<GameService> service;
    std::unique_ptr<ServiceRouter> router;
    std::string ticket;
};

Service* state = nullptr;

WireReply Dispatch(Envelope envelope) {
    std::promise<WireReply> replied;
    auto future = replied.get_future();
    state->router->Handle(envelope, [&replied](WireReply reply) { replied.set_value(std::move(reply)); });
    return future.get();
}

void TearDown() {
    if (!state) return;
    state->router.reset();
    state->service.reset();
    state->store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(state->dir, ignored);
    delete state;
    state = nullptr;
}

void SetUp() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "hub-dispatch-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    state = new Service;
    state->dir = pattern;
    state->store = std::make_shared<SqliteStore>((state->dir / "fuzz.db").string());
    ServiceOptions options;
    options.passwordHash = PasswordHashSettings::Fast();
    state->service = std::make_unique<GameService>(state->store, std::make_shared<SystemClock>(), options);
    state->router = std::make_unique<ServiceRouter>(*state->service);
    Envelope signUp;
    signUp.request = "RegisterPlayFabUser";
    signUp.body = {{"TitleId", "HUB"}, {"Username", "fuzzer1"}, {"Email", "f@mail.test"}, {"Password", "secret12"}};
    const WireReply reply = Dispatch(signUp);
    if (reply.status != 200) std::abort();
    state->ticket = reply.body.value("SessionTicket", "");
    std::atexit(TearDown);
}

void Serve(const HttpRequest& request) {
    constexpr std::string_view prefix = "/Client/";
    if (request.method != "POST" || request.path.compare(0, prefix.size(), prefix) != 0) return;
    Envelope envelope;
    envelope.request = request.path.substr(prefix.size());
    envelope.sessionTicket = request.ticket == "T" ? state->ticket : request.ticket;
    envelope.clientAddress = "192.0.2.1";
    if (!request.body.empty() && !ParseJsonLimited(request.body, envelope.body)) return;
    Dispatch(std::move(envelope));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!state) SetUp();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Arrives in two pieces, split where the first byte says, so reading on from a partial
    // request is exercised too.
    const std::size_t split = size == 0 ? 0 : static_cast<std::size_t>(data[0]) * size / 256;
    HttpRequestParser parser(HttpRequestParser::Limits{});
    auto status = parser.Feed(bytes.substr(0, split));
    if (status != HttpRequestParser::Status::Failed) status = parser.Feed(bytes.substr(split));
    for (int served = 0; status == HttpRequestParser::Status::Complete && served < 16; ++served) {
        Serve(parser.Request());
        status = parser.Next();
    }
    if (status == HttpRequestParser::Status::NeedMore) parser.EndOfInput();
    return 0;
}
