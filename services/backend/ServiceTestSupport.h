/*
 * Gives service tests a real GameService on a real SQLite file in a temporary directory, with a
 * clock the test sets. Service calls report through completions, so the fixture's helpers go
 * through Wait, which turns a completion into a return value. A test derives from the fixture,
 * registers players, and uses the returned tickets in later calls. Restart() shows what survives
 * in the file.
 */
#pragma once
// Test helpers: a fresh data file per test and a blocking wait for a service completion.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "services/backend/GameService.h"
#include "services/backend/SqliteStore.h"

namespace backend::testing {

// A directory removed when the test ends.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "hub-backend-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not throw on file system errors; an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

// Calls start(completion) and waits (at most 10 s) for the outcome.
template <class T, class Start>
Outcome<T> Wait(Start start) {
    // The promise is shared with the completion: after a timeout this function returns, and a late
    // completion must still find a live promise. Sharing also makes the lambda copyable, which a
    // promise by itself is not. A second call of the completion would throw from set_value.
    auto promise = std::make_shared<std::promise<Outcome<T>>>();
    auto future = promise->get_future();
    start(Completion<T>([promise](Outcome<T> outcome) { promise->set_value(std::move(outcome)); }));
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "no completion within 10 s";
        return PlayFabError::Make(PlayFabErrorCode::InternalError, "timeout");
    }
    return future.get();
}

template <class T>
PlayFabErrorCode CodeOf(const Outcome<T>& outcome) {
    return outcome.index() == 0 ? PlayFabErrorCode::Success : std::get<1>(outcome).Error;
}

inline ServiceOptions FastOptions() {
    ServiceOptions options;
    options.passwordHash = PasswordHashSettings::Fast();
    return options;
}

// A service on a fresh file with a manual clock; Restart() reopens it on the same file.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Open(), so the service is constructed with a known time.
        clock->Set(TimePoint(std::chrono::milliseconds(1'800'000'000'000LL))); // 2027-01-15T08:00Z
        Open();
    }
    void Open() {
        store = std::make_shared<SqliteStore>(dir.File("backend.db"));
        service = std::make_unique<GameService>(store, clock, options);
    }
    void Restart() {
        // The service shares ownership of the store, so it goes first; dropping the last reference
        // then writes out queued changes and closes the file. Clock and options are kept.
        service.reset();
        store.reset();
        Open();
    }

    // Registers and returns the session ticket ("" on failure, with a test failure).
    std::string Register(const std::string& name, const std::string& password = "secret12") {
        RegisterPlayFabUserRequest request{"HUB", name, name + "@mail.test", password, ""};
        auto outcome = Wait<RegisterPlayFabUserResult>([&](auto done) { service->RegisterPlayFabUser(request, done); });
        if (outcome.index() != 0) {
            ADD_FAILURE() << "register " << name << ": " << std::get<1>(outcome).GenerateErrorReport();
            return {};
        }
        // Kept by name so that tests can look up the id of a player they registered.
        playFabIds[name] = std::get<0>(outcome).PlayFabId;
        return std::get<0>(outcome).SessionTicket;
    }

    // Returns an empty ticket when the sign-in is refused, without failing the test, so refusals
    // can be tested too.
    std::string Login(const std::string& name, const std::string& password = "secret12") {
        auto outcome = Wait<LoginResult>(
            [&](auto done) { service->LoginWithPlayFab(LoginWithPlayFabRequest{"HUB", name, password}, done); });
        return outcome.index() == 0 ? std::get<0>(outcome).SessionTicket : std::string();
    }

    PlayFabErrorCode AddStat(const std::string& ticket, const std::string& name, std::int32_t value) {
        UpdatePlayerStatisticsRequest request;
        request.Statistics.push_back({name, value, std::nullopt});
        return CodeOf(Wait<UpdatePlayerStatisticsResult>(
            [&](auto done) { service->UpdatePlayerStatistics(ticket, request, done); }));
    }

    // An error also comes back as an empty list; a test that must tell the two apart has to call
    // the service itself.
    std::vector<PlayerLeaderboardEntry> Top(const std::string& ticket, const std::string& name, int start = 0,
                                            int count = 100) {
        auto outcome = Wait<GetLeaderboardResult>([&](auto done) {
            service->GetLeaderboard(ticket, GetLeaderboardRequest{name, start, count}, done);
        });
        return outcome.index() == 0 ? std::get<0>(outcome).Leaderboard : std::vector<PlayerLeaderboardEntry>{};
    }

    std::vector<PlayerLeaderboardEntry> Around(const std::string& ticket, const std::string& name,
                                               std::optional<int> count = std::nullopt) {
        auto outcome = Wait<GetLeaderboardAroundPlayerResult>([&](auto done) {
            service->GetLeaderboardAroundPlayer(ticket, GetLeaderboardAroundPlayerRequest{name, "", count}, done);
        });
        return outcome.index() == 0 ? std::get<0>(outcome).Leaderboard : std::vector<PlayerLeaderboardEntry>{};
    }

    // Members are destroyed in reverse order: service, then store, then directory. The database is
    // therefore closed before its files are deleted.
    TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    ServiceOptions options = FastOptions();
    std::shared_ptr<SqliteStore> store;
    std::unique_ptr<GameService> service;
    std::map<std::string, std::string> playFabIds;
};

} // namespace backend::testing
