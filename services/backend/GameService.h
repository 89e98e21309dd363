#pragma once
// The game-backend service: accounts, sessions, statistics and leaderboards, user data, title
// data through trusted functions, cloud scripts and the clock. Independent of the transport
// (ServiceRouter puts it on the wire) and of the storage (any Store).
//
// Every call completes through its Completion exactly once: reads at once on the calling
// thread, changes on the store's thread once they are durable. A read that starts after a
// change completed sees it. Safe to call from several threads.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "services/backend/ClientModels.h"
#include "services/backend/Clock.h"
#include "services/backend/PasswordHasher.h"
#include "services/backend/PlayFabError.h"
#include "services/backend/RankBoard.h"
#include "services/backend/Store.h"

namespace backend {

template <class T>
using Outcome = std::variant<T, PlayFabError>;
template <class T>
using Completion = std::function<void(Outcome<T>)>;

enum class Aggregation { Last, Sum };

struct StatisticRule {
    Aggregation aggregation = Aggregation::Last;
    bool resetsEachPeriod = false; // the value returns to 0 when a new service period starts
};

// How a title-data value must look.
enum class TitleValueKind { Decimal, Flag, Text };

struct TitleDataKey {
    std::string key;
    TitleValueKind kind = TitleValueKind::Text;
    // False for a key that only a service operation advances (the guest counter: a client that
    // could write it could make new guests collide with old ones, or exhaust it).
    bool clientWritable = true;
};

struct ServiceOptions {
    std::string titleId = "HUB";
    // Aggregation per statistic name; names not listed hold the last value sent.
    std::map<std::string, StatisticRule> statistics = DefaultStatistics();
    // Length of a service period, counted from 1970-01-01T00:00Z (a day: UTC days).
    std::chrono::milliseconds period = std::chrono::hours(24);
    std::chrono::milliseconds sessionLifetime = std::chrono::hours(24);
    PasswordHashSettings passwordHash;
    // The only keys the trusted title-data functions read or write.
    std::vector<TitleDataKey> titleDataKeys = DefaultTitleDataKeys();
    // Written at start-up where the store has no value yet, so a new service already has the
    // guest counter and the race flag the games look for.
    std::map<std::string, std::string> initialTitleData = {{"guest", "0"}, {"CalculateHorseComplete", "0"}};
    // Sign-in throttle, kept per user name and client address together so that a guesser slows
    // down only themselves: after `freeFailedSignIns` wrong passwords from one address for one
    // name, each further try from there waits (TooManyRequests, the password unchecked), the wait
    // doubling with every further failure up to `signInDelayMax`. A correct password from an
    // address that has not failed is never held back. A record with no failure for
    // `failedSignInMemory` is forgotten.
    int freeFailedSignIns = 5;
    std::chrono::milliseconds signInDelayBase = std::chrono::seconds(1);
    std::chrono::milliseconds signInDelayMax = std::chrono::minutes(15);
    std::chrono::milliseconds failedSignInMemory = std::chrono::hours(24);
    std::int32_t defaultLeaderboardSize = 10;
    std::int32_t maxLeaderboardSize = 100;

    // Summed: "Jackpot", "Puntuation", "HorseTicket", "Zibber" (the hub's token); last value:
    // "Level", "Mining", "Ads", "Factory", "SoldierPower", "Coin", and "timer" with the period reset.
    static std::map<std::string, StatisticRule> DefaultStatistics();
    // "guest", "CalculateHorseComplete", "selectScript", "selectSpeed".
    static std::vector<TitleDataKey> DefaultTitleDataKeys();
};

class GameService {
public:
    // Rebuilds the in-memory state (players, rankings, sessions, title data) from the store.
    // Throws StoreError when the store cannot be read. `clock` is the service's clock (server
    // time, periods); `sessionClock` times session expiry and the sign-in throttle, and is the
    // same clock when null. Keeping them apart lets a test move the service clock by days
    // without ending the sessions.
    GameService(std::shared_ptr<Store> store, std::shared_ptr<Clock> clock, ServiceOptions options = {},
                std::shared_ptr<Clock> sessionClock = nullptr);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // Requests without a session.
    void LoginWithCustomID(const LoginWithCustomIDRequest& request, Completion<LoginResult> done);
    // `clientAddress` keys the sign-in throttle ("" for the device the service runs on).
    void LoginWithPlayFab(const LoginWithPlayFabRequest& request, Completion<LoginResult> done,
                          std::string_view clientAddress = {});
    void RegisterPlayFabUser(const RegisterPlayFabUserRequest& request, Completion<RegisterPlayFabUserResult> done);
    void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                  Completion<SendAccountRecoveryEmailResult> done);
    void GetTime(const GetTimeRequest& request, Completion<GetTimeResult> done);

    // Requests on behalf of the session's player. `ticket` is the session ticket.
    void GetAccountInfo(const std::string& ticket, const GetAccountInfoRequest& request,
                        Completion<GetAccountInfoResult> done);
    void GetPlayerProfile(const std::string& ticket, const GetPlayerProfileRequest& request,
                          Completion<GetPlayerProfileResult> done);
    void AddOrUpdateContactEmail(const std::string& ticket, const AddOrUpdateContactEmailRequest& request,
                                 Completion<AddOrUpdateContactEmailResult> done);
    void GetUserData(const std::string& ticket, const GetUserDataRequest& request, Completion<GetUserDataResult> done);
    void UpdateUserData(const std::string& ticket, const UpdateUserDataRequest& request,
                        Completion<UpdateUserDataResult> done);
    void ExecuteCloudScript(const std::string& ticket, const ExecuteCloudScriptRequest& request,
                            Completion<ExecuteCloudScriptResult> done);
    void UpdatePlayerStatistics(const std::string& ticket, const UpdatePlayerStatisticsRequest& request,
                                Completion<UpdatePlayerStatisticsResult> done);
    void GetLeaderboard(const std::string& ticket, const GetLeaderboardRequest& request,
                        Completion<GetLeaderboardResult> done);
    void GetLeaderboardAroundPlayer(const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request,
                                    Completion<GetLeaderboardAroundPlayerResult> done);
    void GetTitleData(const std::string& ticket, const GetTitleDataRequest& request, Completion<GetTitleDataResult> done);
    void SetTitleData(const std::string& ticket, const SetTitleDataRequest& request, Completion<SetTitleDataResult> done);
    void NextGuestNumber(const std::string& ticket, const NextGuestNumberRequest& request,
                         Completion<NextGuestNumberResult> done);

    // ---- Operator and test operations; no client request reaches them. ----

    // Bans, deletes or restores an account and waits until that is durable. Deleting also
    // removes its sessions, statistics and user data. False for an unknown id.
    bool SetAccountState(const std::string& playFabId, AccountState state);
    // Sets a statistic to exactly `value` (no aggregation) and waits until it is durable.
    // `player` is a PlayFabId or a display name. False when no such player.
    bool SetStatisticValue(std::string_view player, const std::string& statisticName, std::int32_t value);
    // PlayFabId for a PlayFabId or a display name (case-insensitive); empty when none.
    std::string ResolvePlayer(std::string_view player) const;
    // Waits until every change so far is durable.
    void Flush();

    const Clock& ServiceClock() const { return *clock; }
    const ServiceOptions& Options() const { return options; }
    std::int64_t PeriodOf(TimePoint time) const;
    // Seconds the start-up took: all of it, and the rankings' part (reading and ordering the
    // statistic rows).
    double StartSeconds() const { return startSeconds; }
    double RebuildSeconds() const { return rebuildSeconds; }

private:
    struct PlayerMem {
        std::string playFabId;
        std::string displayName;
        AccountState state = AccountState::Active;
        bool exists = false;
    };
    struct SessionMem {
        std::int64_t accountId = 0;
        TimePoint expires{};
    };
    struct TicketHasher {
        std::size_t operator()(const TicketHash& hash) const;
    };
    struct Board {
        StatisticRule rule;
        RankBoard ranks;
        std::int64_t period = 0;
    };

    // Resolves the ticket to the caller's account id, or fails.
    Outcome<std::int64_t> Authenticate(const std::string& ticket) const;
    StatisticRule RuleFor(const std::string& name) const;
    // Requires the exclusive lock.
    Board& BoardFor(const std::string& name, TimePoint now);
    void ResetIfNewPeriod(Board& board, TimePoint now) const;
    // Takes the shared lock after any pending period reset of the board is done.
    std::shared_lock<std::shared_mutex> LockForReading(const std::string& statisticName, TimePoint now) const;
    std::vector<PlayerLeaderboardEntry> Rows(const Board& board, std::size_t start, std::size_t count) const;
    void StartSession(const AccountRecord& account, bool newlyCreated, Completion<LoginResult> done);
    void AddPlayer(std::int64_t accountId, const std::string& playFabId, const std::string& displayName,
                   AccountState state);
    std::string NewTicket(TicketHash& hash) const;
    std::string NewPlayFabId() const;
    const TitleDataKey* FindTitleKey(const std::string& key) const;
    void SetUserValues(std::int64_t accountId, std::map<std::string, std::string> values,
                       std::vector<std::string> removeKeys, std::function<void(Outcome<std::uint32_t>)> done);
    void Rebuild();
    // Sign-in throttle by lower-cased user name and client address.
    bool SignInBlocked(const std::string& key, TimePoint now);
    void RecordSignIn(const std::string& key, TimePoint now, bool succeeded);

    std::shared_ptr<Store> store;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Clock> sessionClock;
    ServiceOptions options;
    PasswordHasher hasher;

    mutable std::shared_mutex mutex;
    std::vector<PlayerMem> players; // by account id
    std::unordered_map<std::string, std::int64_t> byPlayFabId;
    mutable std::unordered_map<std::string, std::unique_ptr<Board>> boards;
    std::unordered_map<TicketHash, SessionMem, TicketHasher> sessions;
    std::map<std::string, std::string> titleData;
    std::uint64_t nextSeq = 1;
    struct FailedSignIns {
        int count = 0;
        TimePoint lastFailure{};
        TimePoint blockedUntil{};
    };
    std::mutex throttleMutex;
    std::unordered_map<std::string, FailedSignIns> failedSignIns;
    double startSeconds = 0;
    double rebuildSeconds = 0;
};

} // namespace backend
