// hub-server's HTTP layer against requests no client of ours would send: broken framing, bodies
// past the limit however framed, and clients that send slowly or not at all. Loopback only;
// every loop here is bounded in count and time.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

#include "services/backend/HttpServer.h"
#include "services/backend/ServiceTestSupport.h"

namespace backend::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A plain TCP connection to the server, for bytes no HTTP library would send.
class RawClient {
public:
    RawClient(int port, const char* source = nullptr) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (source) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, source, &local.sin_addr);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) ADD_FAILURE() << "bind " << source;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawClient() {
        if (fd >= 0) ::close(fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    void HalfClose() { ::shutdown(fd, SHUT_WR); }

    // True when the server has something to say (a reply or a close) within `wait`.
    bool Readable(std::chrono::milliseconds wait) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
    }

    // Reads one reply (head and Content-Length body); status 0 when none came within `wait`.
    std::pair<int, nlohmann::json> ReadReply(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        const auto until = Clock::now() + wait;
        for (;;) {
            const std::size_t headEnd = got.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const std::size_t at = got.find("Content-Length: ");
                const std::size_t length = at < headEnd ? std::stoul(got.substr(at + 16)) : 0;
                if (got.size() >= headEnd + 4 + length) {
                    const int status = std::atoi(got.c_str() + 9);
                    auto body = nlohmann::json::parse(got.substr(headEnd + 4, length), nullptr, false);
                    got.erase(0, headEnd + 4 + length);
                    return {status, body};
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0 || !Readable(left)) return {0, nullptr};
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return {0, nullptr};
            got.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // True when the server closed the connection within `wait`.
    bool ClosedByServer(std::chrono::milliseconds wait) {
        const auto until = Clock::now() + wait;
        char buffer[4096];
        while (Clock::now() < until) {
            if (!Readable(std::chrono::milliseconds(50))) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
        }
        return false;
    }

    int fd = -1;
    bool connected = false;
    std::string got;
};

std::string Post(const std::string& name, const std::string& body, const std::string& extraHeaders = "") {
    return "POST /Client/" + name + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::size_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    return 0;
}

class HttpAttackTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }
    void TearDown() override {
        server.reset();
        router.reset();
        service.reset();
        store.reset();
    }
    void Start(HttpServerOptions options) {
        server.reset();
        if (!store) {
            store = std::make_shared<SqliteStore>(dir.File("attack.db"));
            service = std::make_unique<GameService>(store, std::make_shared<SystemClock>(), FastOptions());
            router = std::make_unique<ServiceRouter>(*service);
        }
        server = std::make_unique<HttpServer>(*router, options);
        port = server->Start();
        ASSERT_GT(port, 0);
    }
    // The server still answers an ordinary request at once.
    void ExpectServing(const std::string& after) {
        RawClient c(port);
        ASSERT_TRUE(c.Send(Post("GetTime", "{}"))) << after;
        auto [status, body] = c.ReadReply();
        EXPECT_EQ(status, 200) << "after " << after;
        EXPECT_TRUE(body.contains("Time")) << "after " << after;
    }

    TempDir dir;
    std::shared_ptr<SqliteStore> store;
    std::unique_ptr<GameService> service;
    std::unique_ptr<ServiceRouter> router;
    std::unique_ptr<HttpServer> server;
    int port = 0;
};

TEST_F(HttpAttackTest, BrokenRequestsGetA4xxWithTheServiceErrorBody) {
    const std::string path = "POST /Client/GetTime HTTP/1.1\r\nHost: x\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool halfClose;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"Content-Length abc", path + "Content-Length: abc\r\n\r\n{}", false, 400, "MalformedRequest"},
        {"Content-Length -5", path + "Content-Length: -5\r\n\r\n{}", false, 400, "MalformedRequest"},
        {"garbage request line", "\x16\x03\x01 hello there\r\n\r\n", false, 400, "MalformedRequest"},
        {"NUL in a header", path + "X-Thing: a" + std::string(1, '\0') + "b\r\nContent-Length: 2\r\n\r\n{}", false, 400,
         "MalformedRequest"},
        {"NUL in the path", std::string("POST /Client/Get") + '\0' + "Time HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", false,
         400, "MalformedRequest"},
        {"200 KB header", path + "X-Big: " + std::string(200 * 1024, 'a') + "\r\n\r\n", false, 431, "RequestTooLarge"},
        {"truncated chunked body", path + "Transfer-Encoding: chunked\r\n\r\n10\r\n{\"a\":", true, 400,
         "MalformedRequest"},
        {"truncated body, half-closed", path + "Content-Length: 100\r\n\r\n{\"a\":", true, 400, "MalformedRequest"},
        {"both framings", path + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", false, 400,
         "MalformedRequest"},
        {"bad chunk size", path + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, 400, "MalformedRequest"},
        {"chunked body past the limit", path + "Transfer-Encoding: chunked\r\n\r\n8000\r\n" + std::string(0x8000, ' ') +
                                            "\r\n8001\r\n",
         false, 413, "RequestTooLarge"},
        {"unknown version", "POST /Client/GetTime HTTP/2.0\r\n\r\n", false, 400, "MalformedRequest"},
    };
    for (const Case& c : cases) {
        RawClient client(port);
        ASSERT_TRUE(client.connected);
        client.Send(c.bytes);
        if (c.halfClose) client.HalfClose();
        auto [status, body] = client.ReadReply();
        EXPECT_EQ(status, c.status) << c.what;
        ASSERT_TRUE(body.is_object()) << c.what;
        EXPECT_EQ(body.value("error", ""), c.error) << c.what;
        EXPECT_EQ(body.value("code", 0), c.status) << c.what;
        EXPECT_TRUE(client.ClosedByServer(std::chrono::seconds(3))) << c.what << ": the connection ends after it";
        ExpectServing(c.what);
    }
}

TEST_F(HttpAttackTest, AChunkedBodyIsCutOffAtTheLimitNotBuffered) {
    RawClient client(port);
    ASSERT_TRUE(client.Send("POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "4000\r\n" + std::string(0x4000, ' ') + "\r\n"; // 16 KiB of body each
    const std::size_t before = ResidentKiB();
    std::size_t sent = 0;
    // At most 200 MB, as the attack sent; the reply must come long before.
    while (sent < 200u * 1024 * 1024 && !client.Readable(std::chrono::milliseconds(0))) {
        if (!client.Send(chunk)) break;
        sent += chunk.size();
    }
    auto [status, body] = client.ReadReply();
    EXPECT_EQ(status, 413);
    EXPECT_EQ(body.value("errorCode", 0), 1904);
    EXPECT_LT(sent, 16u * 1024 * 1024) << "the server stopped reading soon after the limit";
    EXPECT_LT(ResidentKiB(), before + 32 * 1024) << "the body was not kept";
    ExpectServing("a chunked body past the limit");
}

TEST_F(HttpAttackTest, RequestsBeyondTheHeadAndBodyDeadlinesGet408) {
    HttpServerOptions options;
    options.headTimeout = std::chrono::milliseconds(300);
    options.bodyTimeout = std::chrono::milliseconds(300);
    options.idleTimeout = std::chrono::milliseconds(300);
    Start(options);
    // One header line at a time, never finishing the head.
    RawClient dribble(port);
    ASSERT_TRUE(dribble.Send("POST /Client/GetTime HTTP/1.1\r\n"));
    const auto started = Clock::now();
    for (int i = 0; i < 20 && !dribble.Readable(std::chrono::milliseconds(100)); ++i) dribble.Send("X-Slow: 1\r\n");
    auto [status, body] = dribble.ReadReply();
    EXPECT_EQ(status, 408);
    EXPECT_EQ(body.value("error", ""), "MalformedRequest");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
    // A head that arrived, with its body stopping half-way.
    RawClient halfBody(port);
    ASSERT_TRUE(halfBody.Send(Post("GetTime", "{}").substr(0, Post("GetTime", "{}").size() - 1)));
    EXPECT_EQ(halfBody.ReadReply().first, 408);
    // An idle kept-alive connection is closed without a word.
    RawClient idle(port);
    ASSERT_TRUE(idle.Send(Post("GetTime", "{}")));
    EXPECT_EQ(idle.ReadReply().first, 200);
    EXPECT_TRUE(idle.ClosedByServer(std::chrono::seconds(3)));
    EXPECT_EQ(idle.got, "");
}

TEST_F(HttpAttackTest, KeptAliveAndPipelinedRequestsAreAnsweredInOrder) {
    RawClient client(port);
    ASSERT_TRUE(client.Send(Post("GetTime", "{}") + Post("Nope", "{}") + Post("GetTime", "[1]") +
                            "POST /Client/GetTime HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n{\r\n1\r\n}\r\n0\r\n\r\n"));
    const int expected[] = {200, 404, 400, 200};
    for (int status : expected) EXPECT_EQ(client.ReadReply().first, status);
    // A client that asks before sending its body is told to go on.
    RawClient asks(port);
    ASSERT_TRUE(asks.Send("POST /Client/GetTime HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n"));
    ASSERT_TRUE(asks.Readable(std::chrono::seconds(5)));
    char buffer[64] = {};
    const ssize_t n = ::recv(asks.fd, buffer, sizeof buffer - 1, 0);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "HTTP/1.1 100 Continue\r\n\r\n");
    asks.Send("{}");
    EXPECT_EQ(asks.ReadReply().first, 200);
}

TEST_F(HttpAttackTest, TheSignInThrottleKeysOnThePeerAddress) {
    RawClient signUp(port);
    signUp.Send(Post("RegisterPlayFabUser",
                     R"({"TitleId":"HUB","Username":"alice1","Email":"a@mail.test","Password":"secret12"})"));
    ASSERT_EQ(signUp.ReadReply().first, 200);
    const std::string wrong = R"({"TitleId":"HUB","Username":"alice1","Password":"wrong-pass"})";
    const std::string right = R"({"TitleId":"HUB","Username":"alice1","Password":"secret12"})";
    RawClient guesser(port, "127.0.0.2");
    for (int i = 0; i < ServiceOptions{}.freeFailedSignIns; ++i) {
        guesser.Send(Post("LoginWithPlayFab", wrong));
        ASSERT_EQ(guesser.ReadReply().first, 400) << i;
    }
    guesser.Send(Post("LoginWithPlayFab", right));
    EXPECT_EQ(guesser.ReadReply().first, 429) << "the guessing address waits";
    RawClient owner(port, "127.0.0.3");
    owner.Send(Post("LoginWithPlayFab", right));
    EXPECT_EQ(owner.ReadReply().first, 200) << "the owner at another address signs in";
}

// 1,000 connections that send half a request and then a header line now and then must not
// delay anyone else. Prints the figures; the assertions only catch a server that stalls.
TEST_F(HttpAttackTest, AThousandSlowClientsDoNotDelayOthers) {
    RaiseOpenFileLimit();
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const std::size_t slowCount =
        std::min<std::size_t>(1000, limit.rlim_cur == RLIM_INFINITY ? 1000 : (limit.rlim_cur - 200) / 2);
    const std::size_t before = ResidentKiB();
    std::vector<std::unique_ptr<RawClient>> slow;
    for (std::size_t i = 0; i < slowCount; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->connected);
        slow.back()->Send("POST /Client/GetTime HTTP/1.1\r\nHost: x\r\n");
    }
    for (int i = 0; i < 100 && server->OpenConnections() < slowCount; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server->OpenConnections(), slowCount);

    constexpr int REQUESTS = 300;
    std::vector<double> millis;
    RawClient kept(port);
    for (int i = 0; i < REQUESTS; ++i) {
        if (i % 30 == 0)
            for (std::size_t k = static_cast<std::size_t>(i) % 3; k < slow.size(); k += 3) slow[k]->Send("X-Slow: 1\r\n");
        const auto started = Clock::now();
        ASSERT_TRUE(kept.Send(Post("GetTime", "{}")));
        ASSERT_EQ(kept.ReadReply().first, 200) << i;
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    std::sort(millis.begin(), millis.end());
    const double p50 = millis[millis.size() / 2];
    const double p99 = millis[millis.size() * 99 / 100];
    const std::size_t grown = ResidentKiB() - std::min(before, ResidentKiB());
    std::printf("slow clients: %zu open, GetTime p50 %.2f ms, p99 %.2f ms, max %.2f ms, resident +%zu KiB\n", slowCount,
                p50, p99, millis.back(), grown);
    EXPECT_LT(p99, 1000.0) << "an ordinary request waited behind the slow clients";
    EXPECT_LT(grown, 64u * 1024) << "memory grew with the slow clients";
}

} // namespace
} // namespace backend::testing
