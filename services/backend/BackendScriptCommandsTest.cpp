#include "services/backend/BackendScriptCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/Runtime.h"
#include "services/backend/BackendClient.h"
#include "services/backend/ServiceTestSupport.h"

namespace backend::testing {
namespace {

class ScriptCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddBackendScriptCommands(runner, [this] { return transport ? &transport->Hooks() : nullptr; });
        runner.AddCommand({"send-time", "send-time", 0, 0, false, [this](engine::ScriptRunner::Context&) -> std::string {
                               client.GetTime({}, [this](const GetTimeResult& r) { replies.push_back(FormatIsoTime(r.Time)); },
                                              [this](const PlayFabError& e) { replies.push_back(e.ErrorName); });
                               return {};
                           }});
        transport->Hooks().SetClock(std::string("2027-06-01T09:00:00Z"));
        bool done = false;
        client.RegisterPlayFabUser({"", "alice1", "alice1@mail.test", "secret12", ""},
                                   [&](const RegisterPlayFabUserResult&) { done = true; },
                                   [&](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); done = true; });
        Pump([&] { return done; });
    }
    template <class Pred>
    void Pump(Pred done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            transport->Hooks().WaitIdle(std::chrono::milliseconds(1));
            frames.RunPending();
        }
    }

    TempDir dir;
    std::shared_ptr<InProcessTransport> transport = InProcessTransport::Open(dir.File("script.db"), FastOptions());
    ManualDispatcher frames;
    BackendClient client{transport, frames.AsDispatcher()};
    engine::Runtime runtime;
    std::ostringstream out, err;
    engine::ScriptRunner runner{runtime, out, err};
    std::vector<std::string> replies;
};

TEST_F(ScriptCommandsTest, CommandsSteerTheService) {
    ASSERT_EQ(runner.Run("server-clock 2027-06-01T10:59:59Z\n"
                         "send-time\n"
                         "server-fail GetTime AccountBanned\n"
                         "send-time\n"
                         "expect-request GetTime\n"
                         "server-stat alice1 Jackpot 300\n",
                         "backend.script"),
              0)
        << err.str();
    Pump([&] { return replies.size() == 2; });
    EXPECT_EQ(replies, (std::vector<std::string>{"2027-06-01T10:59:59.000Z", "AccountBanned"}));
    std::int32_t value = 0;
    client.GetLeaderboardAroundPlayer({"Jackpot", "", std::nullopt},
                                      [&](const GetLeaderboardAroundPlayerResult& r) { value = r.Leaderboard.at(0).StatValue; },
                                      [](const PlayFabError&) {});
    Pump([&] { return value != 0; });
    EXPECT_EQ(value, 300);
}

TEST_F(ScriptCommandsTest, BadLinesFailWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"server-clock noon", "expected a time"},
        {"server-fail NoSuchRequest 1001", "no request is called"},
        {"server-fail GetTime soon", "expected an error code"},
        {"server-stat nobody Jackpot 1", "no player 'nobody'"},
        {"server-stat alice1 Jackpot 2147483648", "32-bit"},
        {"expect-request GetTime", "received no GetTime"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(runner.Run(c.line, "bad.script"), 1) << c.line;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << c.line << ": " << err.str();
    }
    transport.reset();
    err.str("");
    EXPECT_EQ(runner.Run("server-clock 2027-06-01T10:59:59Z", "late.script"), 1);
    EXPECT_NE(err.str().find("no in-process service"), std::string::npos);
}

} // namespace
} // namespace backend::testing
