/*
 * Exercises the game service end to end over a real SQLite store, and the store on its own where
 * file modes, migration and shared commits matter. In the fixture-based tests, Wait turns a
 * completion into a returned outcome and CodeOf reduces that to an error code, so asynchronous
 * calls read as plain checks. Time moves only when a test sets or advances the fixture's clock,
 * which makes session expiry, sign-in waits and period resets exact. Restart rebuilds the service
 * from what was stored, so a check made after it proves the value was persisted and not merely
 * held in memory. Leaderboards are compared with a small brute-force model kept alongside the
 * service.
 */
#include "services/backend/GameService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/log/Log.h"
#include "services/backend/ServiceTestSupport.h"

namespace backend::testing {
namespace {

using Code = PlayFabErrorCode;

// ---------------------------------------------------------------- accounts

class AccountTest : public ServiceFixture {};

TEST_F(AccountTest, RegistrationRefusalsCarryTheListedCodes) {
    Register("taken1");
    struct Case {
        const char* what;
        RegisterPlayFabUserRequest request;
        Code code;
    };
    // Every row is valid except for the one fault it names, so the expected code cannot come from
    // another check. The "name taken" row therefore brings a fresh address and the display name
    // "Fresh". The lengths sit just outside what is accepted or well clear of it: a name of 2 or
    // 21 letters, a password of 5 or 101 characters.
    const Case cases[] = {
        {"short name", {"HUB", "ab", "ab@mail.test", "secret12", ""}, Code::InvalidUsername},
        {"long name", {"HUB", "abcdefghijklmnopqrstu", "x@mail.test", "secret12", ""}, Code::InvalidUsername},
        {"symbol in name", {"HUB", "bob_1", "bob@mail.test", "secret12", ""}, Code::InvalidUsername},
        {"short password", {"HUB", "bob1", "bob@mail.test", "12345", ""}, Code::InvalidPassword},
        {"long password", {"HUB", "bob1", "bob@mail.test", std::string(101, 'p'), ""}, Code::InvalidPassword},
        {"bad address", {"HUB", "bob1", "bob@mail", "secret12", ""}, Code::InvalidEmailAddress},
        {"missing name", {"HUB", "", "bob@mail.test", "secret12", ""}, Code::InvalidParams},
        {"missing password", {"HUB", "bob1", "bob@mail.test", "", ""}, Code::InvalidParams},
        {"missing address", {"HUB", "bob1", "", "secret12", ""}, Code::InvalidParams},
        {"wrong title", {"OTHER", "bob1", "bob@mail.test", "secret12", ""}, Code::InvalidTitleId},
        {"name taken (any case)", {"HUB", "TAKEN1", "new@mail.test", "secret12", "Fresh"}, Code::UsernameNotAvailable},
        {"address taken", {"HUB", "bob1", "taken1@mail.test", "secret12", ""}, Code::EmailAddressNotAvailable},
        {"display name taken", {"HUB", "bob1", "bob@mail.test", "secret12", "taken1"}, Code::NameNotAvailable},
    };
    for (const Case& c : cases) {
        auto outcome = Wait<RegisterPlayFabUserResult>(
            [&](auto done) { service->RegisterPlayFabUser(c.request, done); });
        EXPECT_EQ(CodeOf(outcome), c.code) << c.what;
    }
    // None of the refusals left an account behind.
    EXPECT_FALSE(store->FindAccount(AccountKey::Username, "bob1"));
    // A non-empty ticket means the registration went through, so the refused attempts did not
    // reserve the user name either.
    EXPECT_FALSE(Register("bob1").empty());
}

// Code and message must both match; a difference in either would tell a caller which user names
// exist.
TEST_F(AccountTest, WrongPasswordAndUnknownUserGiveTheSameRefusal) {
    Register("alice1");
    auto wrong = Wait<LoginResult>(
        [&](auto done) { service->LoginWithPlayFab({"HUB", "alice1", "wrongpass"}, done); });
    auto unknown = Wait<LoginResult>(
        [&](auto done) { service->LoginWithPlayFab({"HUB", "nobody", "wrongpass"}, done); });
    // These must be assertions that stop the test: std::get<1> below throws if an outcome holds a
    // result instead of an error.
    ASSERT_EQ(CodeOf(wrong), Code::InvalidUsernameOrPassword);
    ASSERT_EQ(CodeOf(unknown), Code::InvalidUsernameOrPassword);
    EXPECT_EQ(std::get<1>(wrong).ErrorMessage, std::get<1>(unknown).ErrorMessage);

    // The name was registered in lower case and is sent in upper case, so this also shows that
    // user names match regardless of case.
    auto ok = Wait<LoginResult>([&](auto done) { service->LoginWithPlayFab({"HUB", "ALICE1", "secret12"}, done); });
    ASSERT_EQ(ok.index(), 0u);
    EXPECT_EQ(std::get<0>(ok).PlayFabId, playFabIds["alice1"]);
    EXPECT_TRUE(std::get<0>(ok).LastLoginTime.has_value());
    // An empty password is refused as a malformed request, not counted as a wrong one.
    EXPECT_EQ(CodeOf(Wait<LoginResult>([&](auto done) { service->LoginWithPlayFab({"HUB", "alice1", ""}, done); })),
              Code::InvalidParams);
}

// Walks the throttle through its whole life: the free failures, the doubling waits, the upper
// bound, and the reset after a success. The waits follow the fixture's clock, so no real time
// passes.
TEST_F(AccountTest, FailedSignInsSlowTheGuessingAddressNotTheOwner) {
    Register("alice1");
    Register("bob1");
    auto login = [&](const std::string& name, const std::string& password, const std::string& address) {
        return CodeOf(Wait<LoginResult>(
            [&](auto d) { service->LoginWithPlayFab({"HUB", name, password}, d, address); }));
    };
    const std::string guesser = "203.0.113.7", owner = "198.51.100.2";
    // Uses up the free allowance exactly. Each of these tries must still have its password
    // checked, and the last one starts the first wait.
    for (int i = 0; i < options.freeFailedSignIns; ++i)
        ASSERT_EQ(login("alice1", "wrong-pass", guesser), Code::InvalidUsernameOrPassword) << i;
    // The password is right, yet the answer is TooManyRequests, so the password is not consulted
    // during a wait. The upper-case name shows that changing case does not open a fresh allowance.
    EXPECT_EQ(login("ALICE1", "secret12", guesser), Code::TooManyRequests) << "the guessing address waits";
    EXPECT_EQ(login("alice1", "secret12", owner), Code::Success) << "the owner elsewhere is never held back";
    EXPECT_EQ(login("bob1", "wrong-pass", guesser), Code::InvalidUsernameOrPassword) << "other names are apart";

    // Each further failure from the guessing address doubles its wait.
    std::vector<std::chrono::milliseconds> waits;
    // Each round measures one wait. The try that ends the inner loop is itself a checked failure,
    // so it starts the next, doubled wait: failure 5 gives 1 s, failure 6 gives 2 s, failure 7
    // gives 4 s and failure 8 gives 8 s.
    for (int round = 0; round < 4; ++round) {
        std::chrono::milliseconds waited{0};
        // Polling in 250 ms steps gives exact results because every expected wait is a multiple of
        // 250 ms. The refused polls must not count as failures, or the wait would keep growing
        // while it is being measured.
        while (login("alice1", "wrong-pass", guesser) == Code::TooManyRequests) {
            clock->Advance(std::chrono::milliseconds(250));
            waited += std::chrono::milliseconds(250);
            // Ends the test instead of looping forever if a wait never runs out.
            ASSERT_LT(waited, std::chrono::hours(1));
        }
        waits.push_back(waited);
    }
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(1), std::chrono::seconds(2),
                                                             std::chrono::seconds(4), std::chrono::seconds(8)}));
    // Drives the doubling far past the bound. The wait stands at 16 s here; each pass outlasts the
    // current wait and adds one checked failure, giving 32, 64, 128, 256 and 512 s, and then the
    // default 15-minute bound in place of 1024 s.
    for (int i = 0; i < 30; ++i) {
        clock->Advance(options.signInDelayMax);
        login("alice1", "wrong-pass", guesser);
    }
    // Still blocked straight after the last failure; advancing by exactly the bound must then be
    // enough to get in.
    EXPECT_EQ(login("alice1", "secret12", guesser), Code::TooManyRequests);
    clock->Advance(options.signInDelayMax);
    EXPECT_EQ(login("alice1", "secret12", guesser), Code::Success) << "the wait never grows past its bound";
    // Had the success left the old failure count in place, this wrong password would start another
    // long wait and the correct one on the next line would be refused. Both are checked, so the
    // count began again from zero.
    EXPECT_EQ(login("alice1", "wrong-pass", guesser), Code::InvalidUsernameOrPassword) << "a success starts anew";
    EXPECT_EQ(login("alice1", "secret12", guesser), Code::Success);
}

// Signs in with the same device id three times: without leave to create, creating, and finding the
// existing account.
TEST_F(AccountTest, CustomIdCreatesOnLoginOnlyWhenAsked) {
    auto refused = Wait<LoginResult>([&](auto done) { service->LoginWithCustomID({"HUB", "device-1", false}, done); });
    EXPECT_EQ(CodeOf(refused), Code::AccountNotFound);

    auto created = Wait<LoginResult>([&](auto done) { service->LoginWithCustomID({"HUB", "device-1", true}, done); });
    ASSERT_EQ(created.index(), 0u);
    EXPECT_TRUE(std::get<0>(created).NewlyCreated);
    // The create flag is still set here, but the account exists by now, so it must be found and
    // not made a second time.
    auto again = Wait<LoginResult>([&](auto done) { service->LoginWithCustomID({"HUB", "device-1", true}, done); });
    ASSERT_EQ(again.index(), 0u);
    EXPECT_FALSE(std::get<0>(again).NewlyCreated);
    EXPECT_EQ(std::get<0>(again).PlayFabId, std::get<0>(created).PlayFabId);
    // Same player, different ticket: each sign-in opens a session of its own.
    EXPECT_NE(std::get<0>(again).SessionTicket, std::get<0>(created).SessionTicket);
    EXPECT_EQ(CodeOf(Wait<LoginResult>([&](auto done) { service->LoginWithCustomID({"HUB", "", true}, done); })),
              Code::InvalidParams);
}

// The two states differ for a session that is already open. A ban keeps the session but refuses
// its calls as AccountBanned, while deletion removes the session, so its ticket is simply unknown
// and gives NotAuthenticated.
TEST_F(AccountTest, BannedAndDeletedAccountsAreRefusedAndTheirSessionsEnd) {
    const std::string bannedTicket = Register("banned1");
    const std::string deletedTicket = Register("deleted1");
    // Puts the account on a board before it is deleted; otherwise the empty board checked further
    // down would prove nothing.
    ASSERT_EQ(AddStat(deletedTicket, "Jackpot", 10), Code::Success);
    ASSERT_TRUE(service->SetAccountState(playFabIds["banned1"], AccountState::Banned));
    ASSERT_TRUE(service->SetAccountState(playFabIds["deleted1"], AccountState::Deleted));

    EXPECT_EQ(CodeOf(Wait<LoginResult>([&](auto d) { service->LoginWithPlayFab({"HUB", "banned1", "secret12"}, d); })),
              Code::AccountBanned);
    EXPECT_EQ(CodeOf(Wait<LoginResult>([&](auto d) { service->LoginWithPlayFab({"HUB", "deleted1", "secret12"}, d); })),
              Code::AccountDeleted);
    // The state only shows after the right password.
    EXPECT_EQ(CodeOf(Wait<LoginResult>([&](auto d) { service->LoginWithPlayFab({"HUB", "banned1", "badpass1"}, d); })),
              Code::InvalidUsernameOrPassword);
    EXPECT_EQ(AddStat(bannedTicket, "Jackpot", 1), Code::AccountBanned);
    EXPECT_EQ(AddStat(deletedTicket, "Jackpot", 1), Code::NotAuthenticated);
    // A third player has to do the reading, since neither of the other two can make an
    // authenticated call any more.
    const std::string other = Register("other1");
    EXPECT_TRUE(Top(other, "Jackpot").empty()) << "a deleted account leaves the boards";

    // The ban has to come back from the store, not only from the running service's memory.
    Restart();
    EXPECT_EQ(CodeOf(Wait<LoginResult>([&](auto d) { service->LoginWithPlayFab({"HUB", "banned1", "secret12"}, d); })),
              Code::AccountBanned);
}

// Covers an empty ticket, one that was never issued, one that is carried over a restart, and one
// that has run out.
TEST_F(AccountTest, SessionsNeedAKnownUnexpiredTicket) {
    const std::string ticket = Register("alice1");
    EXPECT_EQ(AddStat("", "Level", 1), Code::NotAuthenticated);
    EXPECT_EQ(AddStat(std::string(64, '0'), "Level", 1), Code::NotAuthenticated);
    EXPECT_EQ(AddStat(ticket, "Level", 1), Code::Success);
    Restart();
    EXPECT_EQ(AddStat(ticket, "Level", 2), Code::Success) << "sessions survive a restart";
    // The clock has not moved since the registration, so this lands exactly on the expiry time. A
    // ticket is already refused at that instant, not just after it.
    clock->Advance(options.sessionLifetime);
    EXPECT_EQ(AddStat(ticket, "Level", 3), Code::NotAuthenticated);
}

// Account info is for the owner alone, while a profile is open to other players with its contact
// addresses left out.
TEST_F(AccountTest, AccountInfoProfileAndContactEmail) {
    const std::string alice = Register("alice1");
    const std::string bob = Register("bob1");
    EXPECT_EQ(CodeOf(Wait<AddOrUpdateContactEmailResult>(
                  [&](auto d) { service->AddOrUpdateContactEmail(alice, {"not-an-address"}, d); })),
              Code::InvalidEmailAddress);
    // The contact address is separate from the address given at registration.
    ASSERT_EQ(CodeOf(Wait<AddOrUpdateContactEmailResult>(
                  [&](auto d) { service->AddOrUpdateContactEmail(alice, {"alice@contact.test"}, d); })),
              Code::Success);

    // An empty request means the caller's own account.
    auto info = Wait<GetAccountInfoResult>([&](auto d) { service->GetAccountInfo(alice, {}, d); });
    ASSERT_EQ(info.index(), 0u);
    EXPECT_EQ(std::get<0>(info).AccountInfo.TitleInfo.DisplayName, "alice1");
    EXPECT_EQ(std::get<0>(info).AccountInfo.Username, "alice1");
    EXPECT_EQ(CodeOf(Wait<GetAccountInfoResult>([&](auto d) { service->GetAccountInfo(bob, {playFabIds["alice1"]}, d); })),
              Code::NotAuthorized);

    // The same request, asking for both the display name and the contact addresses, is sent by the
    // owner and by another player, so any difference between the replies comes from who is asking.
    GetPlayerProfileRequest own{playFabIds["alice1"], {true, true}};
    auto mine = Wait<GetPlayerProfileResult>([&](auto d) { service->GetPlayerProfile(alice, own, d); });
    ASSERT_EQ(mine.index(), 0u);
    ASSERT_EQ(std::get<0>(mine).PlayerProfile.ContactEmailAddresses.size(), 1u);
    EXPECT_EQ(std::get<0>(mine).PlayerProfile.ContactEmailAddresses[0].EmailAddress, "alice@contact.test");
    auto seenByBob = Wait<GetPlayerProfileResult>([&](auto d) { service->GetPlayerProfile(bob, own, d); });
    // Bob's request succeeds although it asks for the addresses: the private part is left out
    // silently instead of the whole call being refused.
    ASSERT_EQ(seenByBob.index(), 0u);
    EXPECT_EQ(std::get<0>(seenByBob).PlayerProfile.DisplayName, "alice1");
    EXPECT_TRUE(std::get<0>(seenByBob).PlayerProfile.ContactEmailAddresses.empty());
    EXPECT_EQ(CodeOf(Wait<GetPlayerProfileResult>(
                  [&](auto d) { service->GetPlayerProfile(bob, {"0000000000000000", {}}, d); })),
              Code::AccountNotFound);
}

// The caller gets the same answer whether or not the address belongs to an account; the difference
// is recorded only in the store.
TEST_F(AccountTest, RecoveryRepliesAlikeForKnownAndUnknownAddressesAndIsRecorded) {
    Register("alice1");
    auto known = Wait<SendAccountRecoveryEmailResult>(
        [&](auto d) { service->SendAccountRecoveryEmail({"alice1@mail.test", "HUB"}, d); });
    auto unknown = Wait<SendAccountRecoveryEmailResult>(
        [&](auto d) { service->SendAccountRecoveryEmail({"stranger@mail.test", "HUB"}, d); });
    ASSERT_EQ(known.index(), 0u);
    ASSERT_EQ(unknown.index(), 0u);
    // The replies are compared in their JSON form, so a field that differed on the wire would show
    // up here.
    nlohmann::json a, b;
    to_json(a, std::get<0>(known));
    to_json(b, std::get<0>(unknown));
    EXPECT_EQ(a, b);
    EXPECT_EQ(CodeOf(Wait<SendAccountRecoveryEmailResult>(
                  [&](auto d) { service->SendAccountRecoveryEmail({"nonsense", "HUB"}, d); })),
              Code::InvalidEmailAddress);
    EXPECT_EQ(CodeOf(Wait<SendAccountRecoveryEmailResult>(
                  [&](auto d) { service->SendAccountRecoveryEmail({"alice1@mail.test", "OTHER"}, d); })),
              Code::InvalidTitleId);

    // Looks at the table through a separate read-only connection. Changes complete only once they
    // are durable, so the rows of the two accepted requests are already visible to it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store->Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // The second column is 1 when the address matched an account and 0 when it did not. Ordering
    // by id gives the rows in the order the requests were made.
    sqlite3_prepare_v2(db, "SELECT email, account_id IS NOT NULL FROM recovery_requests ORDER BY id", -1, &s, nullptr);
    std::vector<std::string> rows;
    // SQLite's text pointer is valid only until the next step, so each row is copied into a string
    // at once.
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ":" +
                       std::to_string(sqlite3_column_int(s, 1)));
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    // Exactly two rows: the malformed address and the wrong title left nothing behind.
    EXPECT_EQ(rows, (std::vector<std::string>{"alice1@mail.test:1", "stranger@mail.test:0"}));
}

// ---------------------------------------------------------------- statistics

class StatisticTest : public ServiceFixture {};

// Sends each list of values in turn and compares what the board holds at the end.
TEST_F(StatisticTest, AggregationPerStatisticName) {
    const std::string t = Register("alice1");
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* statistic;
        std::vector<std::int32_t> sent;
        std::int32_t expected;
    };
    // Summed names add up and clamp to the 32-bit range: 100 - 50 + 25 = 75, and MAX + 1 stays at
    // MAX. MAX + MIN is -1, which needs no clamping. The others keep the last value even when it
    // is lower, as in 3, 7, 5 giving 5, and a sent 0 replaces a 2.
    const Case cases[] = {
        {"Jackpot", {100, -50, 25}, 75},
        {"Puntuation", {MAX, 1}, MAX},         // saturates at the top
        {"HorseTicket", {MIN, -1, -5}, MIN},    // and at the bottom
        {"Zibber", {MAX, MIN}, -1},
        {"Level", {3, 7, 5}, 5},
        {"Mining", {2, 0}, 0},
        {"SomethingNew", {4, 9}, 9},            // unlisted names hold the last value
    };
    for (const Case& c : cases) {
        for (std::int32_t v : c.sent) ASSERT_EQ(AddStat(t, c.statistic, v), Code::Success) << c.statistic;
        // Only one player exists, so the window around them is the single row being tested.
        auto rows = Around(t, c.statistic);
        ASSERT_EQ(rows.size(), 1u) << c.statistic;
        EXPECT_EQ(rows[0].StatValue, c.expected) << c.statistic;
    }
}

// Follows a "timer" value across two UTC midnights, with the service running for the first and
// restarted after the second.
TEST_F(StatisticTest, TimerReturnsToZeroAtTheStartOfEachPeriod) {
    // Starts at 23:59:00 on 4 March 2027, so that 59 seconds stay within the day and one more
    // second reaches midnight exactly.
    clock->Set(TimePoint(std::chrono::sys_days(std::chrono::year(2027) / 3 / 4) + std::chrono::hours(23) +
                         std::chrono::minutes(59)));
    const std::string t = Register("alice1");
    ASSERT_EQ(AddStat(t, "timer", 1), Code::Success);
    ASSERT_EQ(AddStat(t, "Mining", 3), Code::Success);
    EXPECT_EQ(Around(t, "timer").at(0).StatValue, 1);
    clock->Advance(std::chrono::seconds(59));
    EXPECT_EQ(Around(t, "timer").at(0).StatValue, 1) << "still the same UTC day";
    clock->Advance(std::chrono::seconds(1));
    EXPECT_EQ(Around(t, "timer").at(0).StatValue, 0) << "a new day";
    EXPECT_EQ(Around(t, "Mining").at(0).StatValue, 3) << "other statistics keep their value";
    // The first update after a reset counts in the new period and must bring the value back up
    // from 0.
    ASSERT_EQ(AddStat(t, "timer", 1), Code::Success);
    EXPECT_EQ(Around(t, "timer").at(0).StatValue, 1);
    // Now 23:00 on 5 March, still the period in which the value was last written. The session is
    // 23 hours and one minute old, so the ticket still works after the restart.
    clock->Advance(std::chrono::hours(23));
    Restart();
    EXPECT_EQ(Around(t, "timer").at(0).StatValue, 1) << "a restart within the period keeps the value";
    clock->Advance(std::chrono::hours(1));
    // At 00:00 on 6 March the stored row belongs to the previous period, so the reset has to be
    // worked out while loading or reading, with no update to trigger it.
    Restart();
    // Signs in again because the first session, opened at 23:59 on 4 March, passed its default
    // 24-hour lifetime a minute ago.
    EXPECT_EQ(Around(Login("alice1"), "timer").at(0).StatValue, 0) << "a stored value of an old period reads as 0";
}

// An update is applied as a whole or not at all.
TEST_F(StatisticTest, RefusedUpdatesChangeNothing) {
    const std::string t = Register("alice1");
    ASSERT_EQ(AddStat(t, "Jackpot", 5), Code::Success);
    UpdatePlayerStatisticsRequest mixed;
    // The valid entry comes first, so a service that applied entries as it checked them would
    // already have added 100 by the time it met the bad name.
    mixed.Statistics = {{"Jackpot", 100, std::nullopt}, {"bad/name", 1, std::nullopt}};
    EXPECT_EQ(CodeOf(Wait<UpdatePlayerStatisticsResult>([&](auto d) { service->UpdatePlayerStatistics(t, mixed, d); })),
              Code::InvalidParams);
    EXPECT_EQ(CodeOf(Wait<UpdatePlayerStatisticsResult>([&](auto d) { service->UpdatePlayerStatistics(t, {}, d); })),
              Code::InvalidParams);
    // Still 5, not 105.
    EXPECT_EQ(Around(t, "Jackpot").at(0).StatValue, 5);
}

// Brute force: every player's (value, reached order), sorted highest first, earlier first.
struct Model {
    struct Row {
        std::string player;
        std::int32_t value;
        int reached;
    };
    std::map<std::string, Row> rows;
    // A counter, not a time. It grows with every change of value, so a lower number means the
    // value was reached earlier.
    int clock = 0;
    void Add(const std::string& player, std::int32_t delta) {
        auto it = rows.find(player);
        // Added in 64 bits and then clamped, so that the model saturates at the 32-bit limits as
        // summed statistics do.
        const std::int64_t now = it == rows.end() ? 0 : it->second.value;
        const auto value = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(now + delta, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
        // A player's first update creates a row even when it adds 0. Later on, an unchanged value
        // keeps its old order number, so adding 0 costs no place in a tie.
        if (it == rows.end()) rows[player] = {player, value, ++clock};
        else if (it->second.value != value) it->second = {player, value, ++clock};
    }
    std::vector<Row> Sorted() const {
        std::vector<Row> all;
        for (const auto& [name, row] : rows) all.push_back(row);
        // No two rows share an order number, so the ordering is total and the expected list is
        // unambiguous.
        std::sort(all.begin(), all.end(), [](const Row& a, const Row& b) {
            return a.value != b.value ? a.value > b.value : a.reached < b.reached;
        });
        return all;
    }
};

// Applies every step to the service and to the model, then compares the full board and two pages
// of it after each step.
TEST_F(StatisticTest, LeaderboardsMatchABruteForceSort) {
    std::map<std::string, std::string> tickets;
    for (const char* name : {"ann1", "ben1", "cat1", "dan1", "eve1", "fay1", "gus1"}) tickets[name] = Register(name);
    Model model;
    struct Step {
        const char* what;
        std::vector<std::pair<std::string, std::int32_t>> adds;
        bool restart = false;
    };
    // The values build on each other. For example, cat1 goes from 10 to 25 and takes first place;
    // fay1 then enters at 25 and gus1 reaches 25 through 5 + 20, giving cat1, fay1, gus1. After
    // the restart eve1 and ann1 reach 25 as well and must line up behind those three, which works
    // only if the order of reaching a value continues from the stored one.
    const Step steps[] = {
        {"first values", {{"ann1", 10}, {"ben1", 20}, {"cat1", 10}}},
        {"a tie goes to who reached it first", {{"dan1", 20}}},
        {"passing first place", {{"cat1", 15}}},
        {"falling to last", {{"ben1", -100}}},
        {"an increment of 0 keeps the place", {{"ann1", 0}, {"eve1", 0}}},
        {"reaching a tie later", {{"fay1", 25}, {"gus1", 5}, {"gus1", 20}}},
        {"a restart keeps order and ties", {}, true},
        {"after the restart", {{"eve1", 25}, {"ann1", 15}}},
    };
    for (const Step& step : steps) {
        for (const auto& [player, delta] : step.adds) {
            ASSERT_EQ(AddStat(tickets[player], "Jackpot", delta), Code::Success);
            model.Add(player, delta);
        }
        if (step.restart) Restart();
        const auto expected = model.Sorted();
        const auto top = Top(tickets["ann1"], "Jackpot");
        ASSERT_EQ(top.size(), expected.size()) << step.what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(top[i].Position, static_cast<int>(i)) << step.what;
            EXPECT_EQ(top[i].DisplayName, expected[i].player) << step.what << " at " << i;
            EXPECT_EQ(top[i].StatValue, expected[i].value) << step.what << " at " << i;
        }
        // Pages: first and last of size 3.
        const auto first = Top(tickets["ann1"], "Jackpot", 0, 3);
        ASSERT_EQ(first.size(), std::min<std::size_t>(3, expected.size())) << step.what;
        // Integer division rounds down to a page start: 7 rows give 6, a last page of one row.
        // With 3 rows it gives 3, just past the end, where the service must return an empty page
        // and not an error.
        const int lastStart = static_cast<int>(expected.size() / 3 * 3);
        const auto last = Top(tickets["ann1"], "Jackpot", lastStart, 3);
        EXPECT_EQ(last.size(), expected.size() - static_cast<std::size_t>(lastStart)) << step.what;
        if (!last.empty()) {
            EXPECT_EQ(last[0].DisplayName, expected[static_cast<std::size_t>(lastStart)].player);
        }
    }
}

// Nine players with values 100 down to 92 stand at positions 0 to 8, so a player's index is also
// their position.
TEST_F(StatisticTest, AroundPlayerWindowsAtTopMiddleAndBottom) {
    std::vector<std::string> tickets;
    for (int i = 0; i < 9; ++i) {
        tickets.push_back(Register("p" + std::to_string(i) + "aa"));
        ASSERT_EQ(AddStat(tickets.back(), "Puntuation", 100 - i), Code::Success); // p0 first, p8 last
    }
    // This player never sends a value. They can read the board but have no place on it.
    const std::string absent = Register("nostat1");
    auto positions = [](const std::vector<PlayerLeaderboardEntry>& rows) {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(r.Position);
        return out;
    };
    struct Case {
        int player;
        int count;
        std::vector<int> positions;
    };
    // The window begins half the count above the player and is then shifted to stay on the board.
    // Position 4 with count 4 starts at 4 - 2 = 2; position 8 would start at 6, but is moved up to
    // 9 - 4 = 5 so that the page is still full. A count larger than the board returns the whole of
    // it.
    const Case cases[] = {
        {0, 4, {0, 1, 2, 3}},       // top: the window starts at the first place
        {4, 4, {2, 3, 4, 5}},       // middle: centred
        {4, 5, {2, 3, 4, 5, 6}},
        {8, 4, {5, 6, 7, 8}},       // bottom: the window ends at the last place
        {3, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        const auto rows = Around(tickets[static_cast<std::size_t>(c.player)], "Puntuation", c.count);
        EXPECT_EQ(positions(rows), c.positions) << "player " << c.player;
        // Checked separately from the positions, because a window in the right place must also
        // contain the player who asked.
        const bool included = std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
            return r.DisplayName == "p" + std::to_string(c.player) + "aa";
        });
        EXPECT_TRUE(included) << "player " << c.player;
    }
    EXPECT_TRUE(Around(absent, "Puntuation").empty()) << "no value, no place";
    EXPECT_EQ(Top(absent, "Puntuation").size(), 9u);
    EXPECT_EQ(Top(absent, "Puntuation", 0, 100).size(), 9u);
    EXPECT_EQ(Around(absent, "Unknown").size(), 0u);
    EXPECT_EQ(Top(absent, "Puntuation").front().DisplayName, "p0aa");

    // Default page size and the range checks.
    for (int i = 9; i < 14; ++i) ASSERT_EQ(AddStat(Register("q" + std::to_string(i) + "aa"), "Puntuation", i), Code::Success);
    // The board now has 14 rows, so the 10 returned come from the default size and not from
    // running out of players.
    auto defaultPage = Wait<GetLeaderboardResult>(
        [&](auto d) { service->GetLeaderboard(absent, GetLeaderboardRequest{"Puntuation", 0, std::nullopt}, d); });
    ASSERT_EQ(defaultPage.index(), 0u);
    EXPECT_EQ(std::get<0>(defaultPage).Leaderboard.size(), 10u);
    // A negative start, a count of 0, a count one above the default maximum of 100 (which was
    // accepted earlier), and an empty statistic name.
    for (auto bad : {GetLeaderboardRequest{"Puntuation", -1, 5}, GetLeaderboardRequest{"Puntuation", 0, 0},
                     GetLeaderboardRequest{"Puntuation", 0, 101}, GetLeaderboardRequest{"", 0, 5}})
        EXPECT_EQ(CodeOf(Wait<GetLeaderboardResult>([&](auto d) { service->GetLeaderboard(absent, bad, d); })),
                  Code::InvalidParams);
}

// Issues 200 updates without waiting between them, and reads the value back from inside each
// update's completion.
TEST_F(StatisticTest, ReadsAfterAWriteSeeItEvenWithManyWritesInFlight) {
    const std::string t = Register("alice1");
    const std::string other = Register("bob1");
    // Gives alice1 somebody to overtake part way through, so the ranking changes order while the
    // reads are going on.
    ASSERT_EQ(AddStat(other, "Jackpot", 50), Code::Success);
    // Writes queued back to back; each reply is followed by a read that must show it.
    std::atomic<int> wrong{0};
    std::vector<std::future<void>> checks;
    for (int i = 1; i <= 200; ++i) {
        // Shared because the completion is a std::function, which must be copyable, while a
        // promise can only be moved.
        auto promise = std::make_shared<std::promise<void>>();
        checks.push_back(promise->get_future());
        UpdatePlayerStatisticsRequest r;
        r.Statistics.push_back({"Jackpot", 1, std::nullopt});
        // Runs on the store's thread after the loop has moved on, so the ticket, the number and
        // the promise are captured by value.
        service->UpdatePlayerStatistics(t, r, [this, t, i, promise, &wrong](Outcome<UpdatePlayerStatisticsResult> o) {
            if (o.index() != 0) ++wrong;
            // A read completes at once on the calling thread, so the inner callback has finished
            // before the promise is set and may use the outer names by reference.
            service->GetLeaderboardAroundPlayer(t, {"Jackpot", "", 1}, [&, i](Outcome<GetLeaderboardAroundPlayerResult> a) {
                // Every update adds 1, so after the reply to update i the value is at least i. It
                // may be higher, because later updates can already have been applied.
                if (a.index() != 0 || std::get<0>(a).Leaderboard.empty() ||
                    std::get<0>(a).Leaderboard[0].StatValue < i)
                    ++wrong;
            });
            // Set last, so that a ready future means both the reply and its read have been
            // checked.
            promise->set_value();
        });
    }
    for (auto& c : checks) ASSERT_EQ(c.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(wrong.load(), 0);
    // One commit per update would make at least 200; fewer shows that queued changes were grouped.
    EXPECT_LT(store->CommitCount(), 200u) << "writes in flight share commits";
}

// ---------------------------------------------------------------- user data, cloud script, title data

class DataTest : public ServiceFixture {};

// Covers reading, writing and removing one's own data, the refusals for another player's, and the
// limits on a single update.
TEST_F(DataTest, UserDataIsPerPlayerAndOnlyTheOwnersToRead) {
    const std::string alice = Register("alice1");
    const std::string bob = Register("bob1");
    ASSERT_EQ(CodeOf(Wait<UpdateUserDataResult>(
                  [&](auto d) { service->UpdateUserData(alice, {{{"Horse", "60"}, {"Okçu", "40"}}, {}}, d); })),
              Code::Success);
    auto mine = Wait<GetUserDataResult>([&](auto d) { service->GetUserData(alice, {}, d); });
    ASSERT_EQ(mine.index(), 0u);
    EXPECT_EQ(std::get<0>(mine).Data.size(), 2u);
    // The key contains a letter outside ASCII and has to come back byte for byte.
    EXPECT_EQ(std::get<0>(mine).Data.at("Okçu").Value, "40");
    // Two keys were written but the version is 1: it counts updates, not keys.
    EXPECT_EQ(std::get<0>(mine).DataVersion, 1u);

    auto bobs = Wait<GetUserDataResult>([&](auto d) { service->GetUserData(bob, {}, d); });
    ASSERT_EQ(bobs.index(), 0u);
    EXPECT_TRUE(std::get<0>(bobs).Data.empty());
    // Naming another player is refused outright. Reading without a player id, as above, returns
    // the caller's own data, which for bob1 is empty.
    EXPECT_EQ(CodeOf(Wait<GetUserDataResult>([&](auto d) { service->GetUserData(bob, {playFabIds["alice1"], {}}, d); })),
              Code::NotAuthorized);
    EXPECT_EQ(CodeOf(Wait<GetLeaderboardAroundPlayerResult>([&](auto d) {
                  service->GetLeaderboardAroundPlayer(bob, {"Jackpot", playFabIds["alice1"], std::nullopt}, d);
              })),
              Code::NotAuthorized);

    // Sets one key and removes another in the same update.
    ASSERT_EQ(CodeOf(Wait<UpdateUserDataResult>(
                  [&](auto d) { service->UpdateUserData(alice, {{{"Horse", "61"}}, {"Okçu"}}, d); })),
              Code::Success);
    // A requested key that does not exist is left out of the reply and is not an error.
    auto filtered = Wait<GetUserDataResult>(
        [&](auto d) { service->GetUserData(alice, {"", std::vector<std::string>{"Horse", "Missing"}}, d); });
    ASSERT_EQ(filtered.index(), 0u);
    ASSERT_EQ(std::get<0>(filtered).Data.size(), 1u);
    EXPECT_EQ(std::get<0>(filtered).Data.at("Horse").Value, "61");

    std::map<std::string, std::string> eleven;
    for (int i = 0; i < 11; ++i) eleven["k" + std::to_string(i)] = "v";
    // In order: nothing to do, eleven keys, an empty key, a value of 10001 characters, and one key
    // both set and removed, which would leave the outcome unclear.
    for (const UpdateUserDataRequest& bad :
         {UpdateUserDataRequest{}, UpdateUserDataRequest{eleven, {}}, UpdateUserDataRequest{{{"", "v"}}, {}},
          UpdateUserDataRequest{{{"k", std::string(10001, 'x')}}, {}}, UpdateUserDataRequest{{{"k", "v"}}, {"k"}}})
        EXPECT_EQ(CodeOf(Wait<UpdateUserDataResult>([&](auto d) { service->UpdateUserData(alice, bad, d); })),
                  Code::InvalidParams);
}

// The script stores its flag as ordinary user data, so the result is read back through
// GetUserData.
TEST_F(DataTest, SetOnlineStateCreatesAndUpdatesIsOnline) {
    const std::string t = Register("alice1");
    auto run = [&](nlohmann::json parameter, const std::string& name = "SetOnlineState") {
        return Wait<ExecuteCloudScriptResult>(
            [&](auto d) { service->ExecuteCloudScript(t, {name, parameter, true}, d); });
    };
    // The first call sends false, so the key must be created even for that value; a later call
    // then overwrites it. Both are stored as the texts "false" and "true".
    ASSERT_EQ(CodeOf(run({{"OnlineState", false}})), Code::Success);
    auto data = Wait<GetUserDataResult>([&](auto d) { service->GetUserData(t, {}, d); });
    ASSERT_EQ(std::get<0>(data).Data.count("IsOnline"), 1u);
    EXPECT_EQ(std::get<0>(data).Data.at("IsOnline").Value, "false");
    ASSERT_EQ(CodeOf(run({{"OnlineState", true}})), Code::Success);
    data = Wait<GetUserDataResult>([&](auto d) { service->GetUserData(t, {}, d); });
    EXPECT_EQ(std::get<0>(data).Data.at("IsOnline").Value, "true");

    // The parameter must be an object holding a real boolean. A text, or no parameter at all, is
    // refused, and an unknown function name has its own code.
    EXPECT_EQ(CodeOf(run({{"OnlineState", "yes"}})), Code::InvalidParams);
    EXPECT_EQ(CodeOf(run(nullptr)), Code::InvalidParams);
    EXPECT_EQ(CodeOf(run({{"OnlineState", true}}, "DropTables")), Code::CloudScriptNotFound);
}

// Checks which title keys a client may write, what values they take, and that the guest counter
// moves only through NextGuestNumber.
TEST_F(DataTest, TitleDataAcceptsOnlyItsKeysAndFittingValues) {
    const std::string t = Register("alice1");
    auto fresh = Wait<GetTitleDataResult>([&](auto d) { service->GetTitleData(t, {}, d); });
    EXPECT_EQ(std::get<0>(fresh).Data,
              (std::map<std::string, std::string>{{"CalculateHorseComplete", "0"}, {"guest", "0"}}))
        << "a new service starts with the guest counter and the race flag";
    auto set = [&](const std::string& key, const std::string& value) {
        return CodeOf(Wait<SetTitleDataResult>([&](auto d) { service->SetTitleData(t, {key, value}, d); }));
    };
    struct Case {
        const char* key;
        const char* value;
        Code code;
    };
    // For "guest" even "-1" gives TitleDataKeyNotAllowed, so the key is judged before the value.
    // Keys are case-sensitive, and an empty one is a malformed request. A number may not have
    // leading zeros or exceed the 32-bit maximum, so "2147483648" is one too many, and the flag
    // refuses "2".
    const Case cases[] = {
        {"guest", "41", Code::TitleDataKeyNotAllowed},
        {"guest", "0", Code::TitleDataKeyNotAllowed},
        {"guest", "2147483647", Code::TitleDataKeyNotAllowed},
        {"CalculateHorseComplete", "1", Code::Success},
        {"selectScript", "7", Code::Success},
        {"selectSpeed", "18", Code::Success},
        {"Secret", "1", Code::TitleDataKeyNotAllowed},
        {"GUEST", "1", Code::TitleDataKeyNotAllowed},
        {"", "1", Code::InvalidParams},
        {"guest", "-1", Code::TitleDataKeyNotAllowed},
        {"selectScript", "007", Code::InvalidParams},
        {"selectSpeed", "2147483648", Code::InvalidParams},
        {"CalculateHorseComplete", "2", Code::InvalidParams},
    };
    for (const Case& c : cases) EXPECT_EQ(set(c.key, c.value), c.code) << c.key << "=" << c.value;

    auto all = Wait<GetTitleDataResult>([&](auto d) { service->GetTitleData(t, {}, d); });
    ASSERT_EQ(all.index(), 0u);
    // Only the accepted writes show; "guest" is still at its initial 0 after all the refused ones.
    EXPECT_EQ(std::get<0>(all).Data, (std::map<std::string, std::string>{
                                          {"CalculateHorseComplete", "1"}, {"guest", "0"}, {"selectScript", "7"},
                                          {"selectSpeed", "18"}}));
    auto next = Wait<NextGuestNumberResult>([&](auto d) { service->NextGuestNumber(t, {}, d); });
    ASSERT_EQ(next.index(), 0u);
    // The counter is raised first and the new value returned, so a fresh service hands out 1.
    EXPECT_EQ(std::get<0>(next).Number, 1) << "the counter only moves through its own operation";
    Restart();
    auto reread = Wait<GetTitleDataResult>(
        [&](auto d) { service->GetTitleData(t, {std::vector<std::string>{"guest"}}, d); });
    EXPECT_EQ(std::get<0>(reread).Data, (std::map<std::string, std::string>{{"guest", "1"}}));
    EXPECT_EQ(CodeOf(Wait<GetTitleDataResult>([&](auto d) { service->GetTitleData("", {}, d); })),
              Code::NotAuthenticated);
    EXPECT_EQ(CodeOf(Wait<NextGuestNumberResult>([&](auto d) { service->NextGuestNumber("", {}, d); })),
              Code::NotAuthenticated);
    // An exhausted counter (as only a damaged or very old store could hold) stops, never wraps.
    store->Apply(SetTitleDataChange{"guest", "2147483647"}, nullptr);
    // The value was written straight to the store, behind the running service's back. The restart
    // makes the service load it.
    Restart();
    EXPECT_EQ(CodeOf(Wait<NextGuestNumberResult>([&](auto d) { service->NextGuestNumber(t, {}, d); })),
              Code::InternalError)
        << "the counter never wraps";
}

// Eight threads draw numbers at the same time, and no number may be handed out twice.
TEST_F(DataTest, ConcurrentGuestNumbersAreUnique) {
    const std::string t = Register("alice1");
    constexpr int THREADS = 8, EACH = 25;
    // Each thread appends only to its own list, so the lists need no lock; they are merged after
    // the join.
    std::vector<std::vector<int>> taken(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < EACH; ++k) {
                auto n = Wait<NextGuestNumberResult>([&](auto d) { service->NextGuestNumber(t, {}, d); });
                // A failed call is not recorded here, but it shows up in the total count below.
                if (n.index() == 0) taken[static_cast<std::size_t>(i)].push_back(std::get<0>(n).Number);
            }
        });
    for (auto& th : threads) th.join();
    std::vector<int> all;
    for (auto& v : taken) all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(THREADS * EACH));
    // Finds duplicates only because the list has been sorted.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // With 200 different numbers counted up from 0, a highest value of 200 means that none was
    // skipped either.
    EXPECT_EQ(all.back(), THREADS * EACH);
}

// Needs no ticket, since the time is one of the requests served without a session.
TEST_F(DataTest, GetTimeFollowsTheServiceClock) {
    TimePoint fixed;
    ASSERT_TRUE(ParseIsoTime("2027-02-01T10:59:59Z", fixed));
    clock->Set(fixed);
    auto now = Wait<GetTimeResult>([&](auto d) { service->GetTime({}, d); });
    ASSERT_EQ(now.index(), 0u);
    EXPECT_EQ(FormatIsoTime(std::get<0>(now).Time), "2027-02-01T10:59:59.000Z");
}

// ---------------------------------------------------------------- secrets and storage

std::string ReadAll(const std::string& path) {
    // Binary mode keeps the bytes of a database file as they are. A file that cannot be opened
    // gives an empty string, so callers need to check that they really read something.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates a password and three tickets, then searches for each of them in the database files and
// in the captured log lines.
TEST_F(AccountTest, PasswordsAndTicketsAppearNeitherInLogsNorInTheStore) {
    // Has to exist before the first registration so that the whole flow is captured.
    engine::LogCapture log;
    const std::string password = "Pa55word-Unique";
    const std::string first = Register("alice1", password);
    const std::string second = Login("alice1", password);
    ASSERT_FALSE(second.empty());
    auto custom = Wait<LoginResult>([&](auto d) { service->LoginWithCustomID({"HUB", "device-77", true}, d); });
    const std::string third = std::get<0>(custom).SessionTicket;
    (void)Login("alice1", "wrong-password-1");
    service->Flush();
    // Recent commits may still be only in the write-ahead log and not yet in the main file, so
    // both are searched.
    const std::string files = ReadAll(store->Path()) + ReadAll(store->Path() + "-wal");
    // Guards against passing for nothing: if the files could not be read, no secret would be found
    // in them either.
    ASSERT_NE(files.find("alice1"), std::string::npos) << "the files were read";
    for (const std::string& secret : {password, first, second, third}) {
        EXPECT_EQ(files.find(secret), std::string::npos);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    auto account = store->FindAccount(AccountKey::Username, "alice1");
    ASSERT_TRUE(account);
    // The stored text must begin with the marker of an encoded Argon2id hash; searching backwards
    // from position 0 is a "starts with" test.
    EXPECT_EQ(account->passwordHash.rfind("$argon2id$", 0), 0u);
}

// Checks the permissions of a newly created database and of an existing one that was left too
// open.
TEST(SqliteStoreTest, TheFileAndItsJournalsAreTheOwnersAlone) {
    TempDir dir;
    // Keeps only the permission bits. A missing file gives -1, which matches no expected mode, so
    // a journal that was never created fails the check.
    auto modeOf = [](const std::string& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    const std::string fresh = dir.File("fresh.db");
    const std::string loose = dir.File("loose.db");
    {
        SqliteStore store(fresh);
        // A write makes sure the write-ahead log exists. Its mode is read while the store is still
        // open, because SQLite normally removes that file when the last connection closes.
        store.Apply(SetTitleDataChange{"selectScript", "1"}, nullptr);
        store.Flush();
        EXPECT_EQ(modeOf(fresh), 0600);
        EXPECT_EQ(modeOf(fresh + "-wal"), 0600);
    }
    { SqliteStore made(loose); }
    ::chmod(loose.c_str(), 0644);
    {
        // The file was set to 0644 while closed, so opening it is what must bring it back to 0600.
        SqliteStore reopened(loose);
        EXPECT_EQ(modeOf(loose), 0600) << "a file left readable by others is narrowed";
    }
}

// A file from an older schema is upgraded on opening, and one from a newer schema is refused.
TEST(SqliteStoreTest, MigratesOlderFilesAndRefusesNewerOnes) {
    TempDir dir;
    const std::string path = dir.File("old.db");
    { SqliteStore fresh(path); EXPECT_EQ(fresh.OpenedVersion(), 0); }
    // Turn the file back into a version-1 file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Dropping the two indexes and setting the version number back is enough to make the store
    // treat the file as version 1.
    ASSERT_EQ(sqlite3_exec(db, "DROP INDEX accounts_contact_email; DROP INDEX sessions_account; PRAGMA user_version=1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        SqliteStore migrated(path);
        // Reports the version found in the file, not the one it was brought up to; a newly created
        // file reported 0.
        EXPECT_EQ(migrated.OpenedVersion(), 1);
    }
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // The index dropped above must be back, which shows that the migration did its work and did
    // not merely raise the version number.
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'accounts_contact_email'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(SqliteStore newer(path), StoreError);
}

// Changes that share a commit must still succeed or fail one by one.
TEST(SqliteStoreTest, ARefusedChangeLeavesNothingInASharedCommit) {
    TempDir dir;
    SqliteStore store(dir.File("s.db"));
    // Queued together into one commit. The second change fails half-way: its account row goes
    // in, then its session collides with the first one's.
    std::vector<std::future<ChangeResult>> results;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<std::promise<ChangeResult>>();
        results.push_back(p->get_future());
        CreateAccountChange c{AccountRecord{}, SessionRow{}};
        c.account.playFabId = "ID" + std::to_string(i);
        c.account.username = "user" + std::to_string(i);
        // The first bytes come out as 1, 1 and 3 and the rest of the hashes are equal, so only the
        // second session collides, and it collides with the first.
        c.session->ticketHash[0] = static_cast<std::uint8_t>(i == 1 ? 1 : i + 1);
        // Later than the time passed to LoadSessions below, so the surviving sessions do not count
        // as expired there.
        c.session->expires = TimePoint(std::chrono::hours(1));
        store.Apply(std::move(c), [p](ChangeResult r) { p->set_value(r); });
    }
    // Each get waits for its change to finish, so the store is read only after all three are
    // settled.
    EXPECT_TRUE(results[0].get().ok);
    EXPECT_FALSE(results[1].get().ok);
    EXPECT_TRUE(results[2].get().ok);
    EXPECT_EQ(store.LoadSessions(TimePoint{}).size(), 2u);
    // The failed change's account row had already been inserted when its session collided; it must
    // have been undone without taking the other two changes with it.
    EXPECT_FALSE(store.FindAccount(AccountKey::PlayFabId, "ID1"));
}

} // namespace
} // namespace backend::testing
