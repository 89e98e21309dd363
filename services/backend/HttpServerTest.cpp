#include "services/backend/HttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "services/backend/BackendClient.h"
#include "services/backend/BackendConnection.h"
#include "services/backend/HttpTransport.h"
#include "services/backend/ServiceTestSupport.h"

namespace backend::testing {
namespace {

using Code = PlayFabErrorCode;

// A service behind an HTTP server on 127.0.0.1 and a port the OS picked.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start() {
        store = std::make_shared<SqliteStore>(dir.File("http.db"));
        service = std::make_unique<GameService>(store, std::make_shared<SystemClock>(), FastOptions());
        router = std::make_unique<ServiceRouter>(*service);
        server = std::make_unique<HttpServer>(*router);
        port = server->Start();
        ASSERT_GT(port, 0);
    }
    void Stop() {
        server.reset();
        router.reset();
        service.reset();
        store.reset();
    }

    // One device: a client with its own HTTP transport.
    struct Device {
        ManualDispatcher frames;
        std::unique_ptr<BackendClient> client;
        template <class Pred>
        bool RunUntil(Pred done) {
            for (int i = 0; i < 2000; ++i) {
                frames.RunPending();
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return false;
        }
    };
    std::unique_ptr<Device> Connect() {
        auto device = std::make_unique<Device>();
        auto transport = std::make_shared<HttpTransport>(HttpTransportOptions{"127.0.0.1", port, 2, 3, 15});
        device->client = std::make_unique<BackendClient>(transport, device->frames.AsDispatcher());
        return device;
    }
    void SignUp(Device& device, const std::string& name) {
        bool finished = false;
        device.client->RegisterPlayFabUser({"", name, name + "@mail.test", "secret12", ""},
                                           [&](const RegisterPlayFabUserResult&) { finished = true; },
                                           [&](const PlayFabError& e) {
                                               ADD_FAILURE() << e.GenerateErrorReport();
                                               finished = true;
                                           });
        ASSERT_TRUE(device.RunUntil([&] { return finished; }));
    }

    // A raw POST, for bodies no client would send.
    std::pair<int, nlohmann::json> Post(const std::string& path, const std::string& body,
                                        const std::string& ticket = "") {
        httplib::Client raw("127.0.0.1", port);
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        auto result = raw.Post(path.c_str(), headers, body, "application/json");
        if (!result) return {0, nullptr};
        return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
    }

    TempDir dir;
    std::shared_ptr<SqliteStore> store;
    std::unique_ptr<GameService> service;
    std::unique_ptr<ServiceRouter> router;
    std::unique_ptr<HttpServer> server;
    int port = 0;
};

TEST_F(HttpTest, TheClientWorksOverHttpWithTheTicketInAHeader) {
    auto device = Connect();
    SignUp(*device, "alice1");
    int pending = 2;
    UpdatePlayerStatisticsRequest add;
    add.Statistics.push_back({"Jackpot", 120, std::nullopt});
    device->client->UpdatePlayerStatistics(add, [&](const auto&) { --pending; },
                                           [&](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    device->client->ExecuteCloudScript({"SetOnlineState", {{"OnlineState", true}}, true}, [&](const auto&) { --pending; },
                                       [&](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    ASSERT_TRUE(device->RunUntil([&] { return pending == 0; }));

    std::vector<PlayerLeaderboardEntry> rows;
    std::map<std::string, UserDataRecord> data;
    device->client->GetLeaderboardAroundPlayer({"Jackpot", "", std::nullopt},
                                               [&](const GetLeaderboardAroundPlayerResult& r) { rows = r.Leaderboard; },
                                               [](const PlayFabError&) {});
    device->client->GetUserData({}, [&](const GetUserDataResult& r) { data = r.Data; }, [](const PlayFabError&) {});
    ASSERT_TRUE(device->RunUntil([&] { return !rows.empty() && !data.empty(); }));
    EXPECT_EQ(rows[0].DisplayName, "alice1");
    EXPECT_EQ(rows[0].StatValue, 120);
    EXPECT_EQ(data.at("IsOnline").Value, "true");

    // A text that is not UTF-8 neither stops the client nor the server.
    std::optional<PlayFabError> refused;
    device->client->LoginWithPlayFab({"", "bad\xff\xfename", "secret12"}, [](const LoginResult&) {},
                                     [&](const PlayFabError& e) { refused = e; });
    ASSERT_TRUE(device->RunUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->Error, Code::InvalidUsernameOrPassword);

    // Without the header the same request is refused.
    auto [status, body] = Post("/Client/GetUserData", "{}");
    EXPECT_EQ(status, 401);
    EXPECT_EQ(body.value("error", ""), "NotAuthenticated");
}

TEST_F(HttpTest, BadRequestsGetAClearErrorAndTheServerKeepsServing) {
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"malformed JSON", "/Client/GetTime", "{\"a\":", 400, "MalformedRequest"},
        {"not an object", "/Client/GetTime", "[1,2,3]", 400, "MalformedRequest"},
        {"wrong field type", "/Client/LoginWithCustomID", R"({"TitleId":"HUB","CustomId":5})", 400, "InvalidParams"},
        {"out of range", "/Client/GetLeaderboard", R"({"StatisticName":"x","MaxResultsCount":99999999999})", 400,
         "InvalidParams"},
        {"oversized body", "/Client/GetTime", std::string(70 * 1024, ' '), 413, "RequestTooLarge"},
        {"unknown request", "/Client/DropEverything", "{}", 404, "UnknownRequest"},
        {"unknown path", "/admin", "{}", 404, "UnknownRequest"},
        {"nested too deeply", "/Client/ExecuteCloudScript",
         R"({"FunctionName":"SetOnlineState","FunctionParameter":)" + std::string(20000, '[') + std::string(20000, ']') + "}",
         400, "MalformedRequest"},
    };
    for (const Case& c : cases) {
        auto [status, body] = Post(c.path, c.body);
        EXPECT_EQ(status, c.status) << c.what;
        ASSERT_TRUE(body.is_object()) << c.what;
        EXPECT_EQ(body.value("error", ""), c.error) << c.what;
        EXPECT_FALSE(body.value("errorMessage", "").empty()) << c.what;
        auto [okStatus, okBody] = Post("/Client/GetTime", "{}");
        EXPECT_EQ(okStatus, 200) << "after " << c.what;
        EXPECT_TRUE(okBody.contains("Time")) << "after " << c.what;
    }
}

TEST_F(HttpTest, TwoDevicesNeverGetTheSameGuestNumber) {
    auto first = Connect();
    auto second = Connect();
    SignUp(*first, "alice1");
    SignUp(*second, "bob1");
    constexpr int EACH = 40;
    std::vector<int> numbers;
    int failures = 0;
    for (int i = 0; i < EACH; ++i)
        for (Device* d : {first.get(), second.get()})
            d->client->NextGuestNumber({}, [&](const NextGuestNumberResult& r) { numbers.push_back(r.Number); },
                                       [&](const PlayFabError&) { ++failures; });
    ASSERT_TRUE(first->RunUntil([&] {
        second->frames.RunPending();
        return numbers.size() + static_cast<std::size_t>(failures) == 2 * EACH;
    }));
    EXPECT_EQ(failures, 0);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.back(), 2 * EACH);
}

TEST_F(HttpTest, AnUnreachableServerFailsWithServiceUnavailable) {
    const int livePort = port;
    Stop();
    ManualDispatcher frames;
    BackendClient client(std::make_shared<HttpTransport>(HttpTransportOptions{"127.0.0.1", livePort, 1, 1, 1}),
                         frames.AsDispatcher());
    std::optional<PlayFabError> error;
    client.GetTime({}, [](const GetTimeResult&) {}, [&](const PlayFabError& e) { error = e; });
    for (int i = 0; i < 2000 && !error; ++i) {
        frames.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, Code::ServiceUnavailable);
    Start();
}

// Something that is not the service answers on the port (a proxy's page, a stray server).
TEST(HttpTransportTest, AnUnreadableReplyIsAFailureWhateverItsStatus) {
    for (int status : {200, 503}) {
        SCOPED_TRACE(status);
        httplib::Server stray;
        stray.Post(R"(/Client/.*)", [status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content("<html>gateway</html>", "text/html");
        });
        const int strayPort = stray.bind_to_any_port("127.0.0.1");
        ASSERT_GT(strayPort, 0);
        std::thread loop([&] { stray.listen_after_bind(); });
        {
            ManualDispatcher frames;
            BackendClient client(std::make_shared<HttpTransport>(HttpTransportOptions{"127.0.0.1", strayPort, 1, 3, 3}),
                                 frames.AsDispatcher());
            // A request whose reply has no fields: an unreadable body must not pass for one.
            bool succeeded = false;
            std::optional<PlayFabError> error;
            client.SendAccountRecoveryEmail({"ann@example.org", ""},
                                            [&](const SendAccountRecoveryEmailResult&) { succeeded = true; },
                                            [&](const PlayFabError& e) { error = e; });
            for (int i = 0; i < 2000 && !succeeded && !error; ++i) {
                frames.RunPending();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            EXPECT_FALSE(succeeded);
            EXPECT_EQ(error ? error->Error : Code::Success, Code::InternalError);
        } // the client closes its connection before the server stops
        stray.stop();
        loop.join();
    }
}

TEST(BackendConnectionTest, TheHubOptionPicksTheTransport) {
    TempDir dir;
    std::string error;
    struct Case {
        const char* address;
        bool ok;
        bool inProcess;
    };
    const Case cases[] = {
        {"inprocess", true, true},     {"", true, true},           {"http://127.0.0.1:7380", true, false},
        {"localhost:80", true, false}, {"http://host", false, false}, {"host:0", false, false},
        {"host:99999", false, false},  {"ftp://x:1x", false, false},
    };
    for (const Case& c : cases) {
        auto connection = ConnectBackend(c.address, dir.File("c.db"), error, FastOptions());
        EXPECT_EQ(connection.has_value(), c.ok) << c.address;
        if (connection) {
            EXPECT_TRUE(connection->transport) << c.address;
            EXPECT_EQ(connection->inProcess != nullptr, c.inProcess) << c.address;
        } else {
            EXPECT_NE(error.find(c.address), std::string::npos) << error;
        }
    }
}

#ifdef HUB_SERVER_PATH
// Runs the real executable; a kill without warning after the replies must lose nothing.
class HubServerProcess {
public:
    explicit HubServerProcess(const std::string& dataFile) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(HUB_SERVER_PATH, HUB_SERVER_PATH, "--port", "0", "--data", dataFile.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (line.size() < 400 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const auto colon = line.rfind(':', line.find(" (data"));
        if (colon != std::string::npos) port = std::atoi(line.c_str() + colon + 1);
    }
    ~HubServerProcess() { Kill(SIGKILL); }
    void Kill(int sig) {
        if (pid <= 0) return;
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
    int port = 0;

private:
    pid_t pid = -1;
};

TEST(HubServerTest, EveryCommittedChangeSurvivesAKilledServer) {
    TempDir dir;
    const std::string data = dir.File("hub.db");
    std::string ticket;
    {
        HubServerProcess server(data);
        ASSERT_GT(server.port, 0);
        httplib::Client raw("127.0.0.1", server.port);
        auto reg = raw.Post("/Client/RegisterPlayFabUser",
                            R"({"TitleId":"HUB","Username":"alice1","Email":"a@mail.test","Password":"secret12"})",
                            "application/json");
        ASSERT_TRUE(reg);
        ASSERT_EQ(reg->status, 200) << reg->body;
        ticket = nlohmann::json::parse(reg->body)["SessionTicket"];
        httplib::Headers auth{{"X-Authorization", ticket}};
        for (const char* body : {R"({"Statistics":[{"StatisticName":"Jackpot","Value":70}]})",
                                 R"({"Statistics":[{"StatisticName":"Jackpot","Value":-20}]})"}) {
            auto r = raw.Post("/Client/UpdatePlayerStatistics", auth, body, "application/json");
            ASSERT_TRUE(r);
            ASSERT_EQ(r->status, 200);
        }
        auto guest = raw.Post("/Client/NextGuestNumber", auth, "{}", "application/json");
        ASSERT_TRUE(guest);
        ASSERT_EQ(guest->status, 200);
        server.Kill(SIGKILL);
    }
    HubServerProcess again(data);
    ASSERT_GT(again.port, 0);
    httplib::Client raw("127.0.0.1", again.port);
    httplib::Headers auth{{"X-Authorization", ticket}};
    auto board = raw.Post("/Client/GetLeaderboardAroundPlayer", auth, R"({"StatisticName":"Jackpot"})", "application/json");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->status, 200) << board->body;
    EXPECT_EQ(nlohmann::json::parse(board->body)["Leaderboard"][0]["StatValue"], 50);
    auto title = raw.Post("/Client/GetTitleData", auth, "{}", "application/json");
    ASSERT_TRUE(title);
    EXPECT_EQ(nlohmann::json::parse(title->body)["Data"]["guest"], "1");
}
#endif

} // namespace
} // namespace backend::testing
