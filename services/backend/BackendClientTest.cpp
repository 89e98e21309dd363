/*
 * Runs the client against a service in the same process, with a database in a temporary folder and
 * a dispatcher that the tests drain by hand. Callbacks wait in that dispatcher until a test runs
 * its frames, which makes it possible to check that nothing happens inside a call. Through the
 * transport's hooks the tests set the clock and statistics, force failures, hold replies and
 * release them in a chosen order, and look at the requests received.
 */
#include "services/backend/BackendClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "services/backend/InProcessTransport.h"
#include "services/backend/ServiceTestSupport.h"

namespace backend::testing {
namespace {

using Code = PlayFabErrorCode;

// A client on an in-process service, with a dispatcher the test drains as the frame loop would.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        transport = InProcessTransport::Open(dir.File("client.db"), FastOptions());
        client = std::make_unique<BackendClient>(transport, frames.AsDispatcher());
    }

    // Runs frames until `done` holds (at most about 5 s).
    template <class Pred>
    bool RunUntil(Pred done) {
        // Each pass gives the service up to 1 ms to finish its work and then delivers what is
        // queued; 5000 passes make the 5 s. The condition is tested only after a frame has run,
        // and a timeout returns false, so callers assert the result.
        for (int i = 0; i < 5000; ++i) {
            transport->Hooks().WaitIdle(std::chrono::milliseconds(1));
            frames.RunPending();
            if (done()) return true;
        }
        return false;
    }

    // Registers a player on this client (signing it in).
    void SignUp(const std::string& name) {
        // Both callbacks set the flag, so a failed registration ends the wait at once and shows
        // the service's report, not just a timeout.
        bool finished = false;
        client->RegisterPlayFabUser({"", name, name + "@mail.test", "secret12", ""},
                                    [&](const RegisterPlayFabUserResult&) { finished = true; },
                                    [&](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); finished = true; });
        ASSERT_TRUE(RunUntil([&] { return finished; }));
    }

    // The order matters, as members are destroyed in reverse: the client goes first, then the
    // transport, then the dispatcher, and last the folder that holds the database.
    TempDir dir;
    ManualDispatcher frames;
    std::shared_ptr<InProcessTransport> transport;
    std::unique_ptr<BackendClient> client;
};

TEST_F(ClientTest, RepliesArriveInALaterFrameNeverInsideTheCall) {
    std::vector<std::string> events;
    // Refused at once for want of a session, but still delivered later.
    client->GetUserData({}, [&](const GetUserDataResult&) { events.push_back("data"); },
                        [&](const PlayFabError& e) { events.push_back(std::string("data-error:") + e.ErrorName); });
    client->LoginWithCustomID({"", "device-1", true},
                              [&](const LoginResult& r) { events.push_back("login:" + std::to_string(r.NewlyCreated)); },
                              [&](const PlayFabError&) { events.push_back("error"); });
    client->GetTime({}, [&](const GetTimeResult&) { events.push_back("time"); }, [&](const PlayFabError&) {});
    // No frame has run yet. The refused GetUserData needs no answer from the service, but even its
    // error must still be waiting.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(RunUntil([&] { return events.size() == 3; }));
    // The three outcomes may arrive in any order, so they are sorted before the comparison. The 1
    // in "login:1" is NewlyCreated being true.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"data-error:NotAuthenticated", "login:1", "time"}));
    EXPECT_TRUE(client->IsSignedIn());
    EXPECT_FALSE(client->PlayFabId().empty());
}

TEST_F(ClientTest, CallbacksOfAGoneOwnerAreDropped) {
    SignUp("alice1");
    // The guard's copies share this one flag, so clearing it also reaches requests that were
    // already sent.
    auto alive = std::make_shared<bool>(true);
    OwnerGuard guard = [alive] { return *alive; };
    int calls = 0;
    // Success and failure raise the same counter, so a reply that slips past the guard is noticed
    // either way.
    client->GetAccountInfo({}, [&](const GetAccountInfoResult&) { ++calls; }, [&](const PlayFabError&) { ++calls; }, guard);
    client->GetUserData({"someone-else", std::nullopt}, [&](const GetUserDataResult&) { ++calls; },
                        [&](const PlayFabError&) { ++calls; }, guard);
    *alive = false; // the component is destroyed before the replies come
    int later = 0;
    client->GetTime({}, [&](const GetTimeResult&) { ++later; }, [&](const PlayFabError&) { ++later; });
    // The unguarded call shows that replies are being delivered, so a count of 0 is not just an
    // undrained queue. Waiting for idle and running one more frame catches guarded replies that
    // come later.
    ASSERT_TRUE(RunUntil([&] { return later == 1; }));
    ASSERT_TRUE(transport->Hooks().WaitIdle());
    frames.RunPending();
    EXPECT_EQ(calls, 0);
}

// A player who signs in again before the first answer came must not end up as the first account
// because its reply happened to arrive last.
TEST_F(ClientTest, TheLatestSignInSentKeepsTheSessionWhateverTheReplyOrder) {
    // Both accounts must exist before the cases sign in to them. The ids are noted here for the
    // comparisons below, and the client starts the first case as bob1.
    SignUp("alice1");
    const std::string alice = client->PlayFabId();
    SignUp("bob1");
    const std::string bob = client->PlayFabId();
    InProcessHooks& hooks = transport->Hooks();
    struct Case {
        const char* first;
        const char* second;
        bool secondRepliesFirst;
        // A reference to one of the ids above, which therefore have to outlive the table. In each
        // case it belongs to the second name, whichever reply is released first.
        const std::string& expected;
    };
    const Case cases[] = {
        {"alice1", "bob1", true, bob},
        {"bob1", "alice1", true, alice},
        {"alice1", "bob1", false, bob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Holding begins before the sign-ins are sent, so neither reply can get through before the
        // test has chosen the order.
        hooks.HoldReplies(true);
        int replies = 0;
        for (const char* name : {c.first, c.second})
            client->LoginWithPlayFab({"", name, "secret12"}, [&](const LoginResult&) { ++replies; },
                                     [&](const PlayFabError&) { ++replies; });
        ASSERT_TRUE(RunUntil([&] { return hooks.Held().size() == 2; }));
        const auto held = hooks.Held();
        // When the second is to reply first, entry 1 is released and then entry 0, otherwise 0 and
        // then 1; this takes the list to be in the order sent. The wait in between makes sure that
        // the first reply is delivered before the other is let go.
        ASSERT_TRUE(hooks.Release(held[c.secondRepliesFirst ? 1 : 0].id));
        ASSERT_TRUE(RunUntil([&] { return replies == 1; }));
        ASSERT_TRUE(hooks.Release(held[c.secondRepliesFirst ? 0 : 1].id));
        ASSERT_TRUE(RunUntil([&] { return replies == 2; }));
        // Must come before the next request, whose reply would otherwise be held as well.
        hooks.HoldReplies(false);
        EXPECT_EQ(client->PlayFabId(), c.expected);
        // Asks the service whose ticket the client now sends, since PlayFabId() shows only the id
        // stored locally. The error callback also sets a value, so a failure ends the wait and
        // fails the comparison.
        std::optional<std::string> seenAs;
        client->GetAccountInfo({}, [&](const GetAccountInfoResult& r) { seenAs = r.AccountInfo.PlayFabId; },
                               [&](const PlayFabError&) { seenAs = ""; });
        ASSERT_TRUE(RunUntil([&] { return seenAs.has_value(); }));
        EXPECT_EQ(*seenAs, c.expected) << "later requests go out as the latest sign-in";
    }
}

TEST_F(ClientTest, ErrorsCarryCodeNameMessageAndReport) {
    std::optional<PlayFabError> error;
    client->LoginWithPlayFab({"", "nobody", "whatever1"}, [](const LoginResult&) {},
                             [&](const PlayFabError& e) { error = e; });
    ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->Error, Code::InvalidUsernameOrPassword);
    EXPECT_EQ(error->ErrorName, "InvalidUsernameOrPassword");
    EXPECT_EQ(error->HttpCode, 400);
    // Checks the request name and HTTP code that the client adds along with the name and code sent
    // by the service. The message is taken from the error itself, so its wording is free to
    // change.
    EXPECT_EQ(error->GenerateErrorReport(),
              "LoginWithPlayFab failed: BadRequest (400)\nInvalidUsernameOrPassword (1003): " + error->ErrorMessage);
}

TEST_F(ClientTest, HooksFailHoldReleaseAndRecord) {
    InProcessHooks& hooks = transport->Hooks();
    ASSERT_TRUE(hooks.SetClock(std::string("2027-05-01T12:00:00Z")));
    SignUp("alice1");
    EXPECT_TRUE(hooks.ReceivedSinceLastCheck("RegisterPlayFabUser"));
    EXPECT_FALSE(hooks.ReceivedSinceLastCheck("RegisterPlayFabUser")) << "only since the last check";

    // A chosen failure, once.
    hooks.FailNext("UpdatePlayerStatistics", Code::AccountBanned);
    std::vector<std::string> outcomes;
    UpdatePlayerStatisticsRequest add;
    add.Statistics.push_back({"Jackpot", 5, std::nullopt});
    // The same update is sent twice: the first meets the forced failure and the second goes
    // through. Only one 5 is added, which is why the board read further down shows 5 and not 10.
    for (int i = 0; i < 2; ++i)
        client->UpdatePlayerStatistics(add, [&](const UpdatePlayerStatisticsResult&) { outcomes.push_back("ok"); },
                                       [&](const PlayFabError& e) { outcomes.push_back(e.ErrorName); });
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"AccountBanned", "ok"}));

    // Held replies released in a chosen order.
    hooks.HoldReplies(true);
    std::vector<std::string> order;
    client->GetTime({}, [&](const GetTimeResult&) { order.push_back("time"); }, [](const PlayFabError&) {});
    client->GetLeaderboardAroundPlayer({"Jackpot", "", std::nullopt},
                                       [&](const GetLeaderboardAroundPlayerResult& r) {
                                           order.push_back("board:" + std::to_string(r.Leaderboard.at(0).StatValue));
                                       },
                                       [](const PlayFabError&) {});
    client->GetAccountInfo({}, [&](const GetAccountInfoResult&) { order.push_back("info"); }, [](const PlayFabError&) {});
    ASSERT_TRUE(RunUntil([&] { return hooks.Held().size() == 3; }));
    EXPECT_TRUE(order.empty());
    const auto held = hooks.Held();
    // Entry 0 is the time, 1 the board and 2 the account info. Releasing 2, then 0, then whatever
    // is left has to give info, time, board.
    EXPECT_EQ(held[0].request, "GetTime");
    ASSERT_TRUE(hooks.Release(held[2].id));
    ASSERT_TRUE(hooks.Release(held[0].id));
    // An id can be released only once; the second attempt reports false.
    EXPECT_FALSE(hooks.Release(held[0].id));
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }));
    hooks.HoldReplies(false);
    hooks.ReleaseAll();
    ASSERT_TRUE(RunUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"info", "time", "board:5"}));

    // The record keeps every request, without passwords.
    const auto requests = hooks.Requests();
    // Stops the test here if nothing was recorded, because front() below needs at least one entry.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().request, "RegisterPlayFabUser");
    EXPECT_FALSE(requests.front().body.contains("Password"));
    EXPECT_EQ(requests.front().body.value("Username", ""), "alice1");
    EXPECT_TRUE(hooks.ReceivedSinceLastCheck("GetAccountInfo"));
}

TEST_F(ClientTest, HooksSetTheClockAndStatistics) {
    InProcessHooks& hooks = transport->Hooks();
    SignUp("alice1");
    // Far from the sign-in's time: the session stays.
    ASSERT_TRUE(hooks.SetClock(std::string("2031-05-01T23:59:59Z")));
    // Text that is not a time is refused, and the time read at the end shows that the earlier
    // setting is still in force.
    EXPECT_FALSE(hooks.SetClock(std::string("yesterday")));
    ASSERT_TRUE(hooks.SetStatistic("alice1", "Jackpot", 250));
    ASSERT_TRUE(hooks.SetStatistic("alice1", "Jackpot", 40)) << "set, not added";
    // A name without an account is refused; no player is created for it.
    EXPECT_FALSE(hooks.SetStatistic("nobody", "Jackpot", 1));
    std::string time;
    std::int32_t value = 0;
    client->GetTime({}, [&](const GetTimeResult& r) { time = FormatIsoTime(r.Time); }, [](const PlayFabError&) {});
    client->GetLeaderboardAroundPlayer({"Jackpot", "", std::nullopt},
                                       [&](const GetLeaderboardAroundPlayerResult& r) { value = r.Leaderboard.at(0).StatValue; },
                                       [](const PlayFabError&) {});
    // The two variables double as signs of arrival, so the statistic expected here must not be 0,
    // or the wait would run into its limit.
    ASSERT_TRUE(RunUntil([&] { return !time.empty() && value != 0; }));
    EXPECT_EQ(time, "2031-05-01T23:59:59.000Z");
    // The last value set wins: adding would have given 290, and keeping the highest 250.
    EXPECT_EQ(value, 40);
}

} // namespace
} // namespace backend::testing
