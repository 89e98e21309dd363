#pragma once
// Durable storage of the service, independent of the database behind it. Reads are direct;
// changes are queued and each one reports when it is durable, so an implementation can commit
// many changes together (group commit). Every change is all-or-nothing: a failed change leaves
// nothing behind, also when it shares a commit with others.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/backend/ClientModels.h"

namespace backend {

enum class AccountState : int { Active = 0, Banned = 1, Deleted = 2 };

// BLAKE2b-256 of a session ticket: the store never holds a ticket itself.
using TicketHash = std::array<std::uint8_t, 32>;

struct AccountRecord {
    std::int64_t accountId = 0;
    std::string playFabId;
    std::string username;    // empty for custom-id accounts
    std::string email;       // the registration address
    std::string displayName;
    std::string customId;
    std::string passwordHash; // Argon2id string, empty without a password
    std::string contactEmail;
    AccountState state = AccountState::Active;
    TimePoint created{};
    std::optional<TimePoint> lastLogin;
    std::uint32_t dataVersion = 0;
};

// What the service keeps in memory of every account.
struct PlayerSummary {
    std::int64_t accountId = 0;
    std::string playFabId;
    std::string displayName;
    AccountState state = AccountState::Active;
};

struct StatisticRow {
    std::int64_t accountId = 0;
    std::string name;
    std::int32_t value = 0;
    std::uint64_t reachedSeq = 0; // order in which values were reached; breaks ties
    std::int64_t period = 0;      // service period of the write
};

struct SessionRow {
    TicketHash ticketHash{};
    std::int64_t accountId = 0;
    TimePoint expires{};
};

// ---- Changes ----

struct CreateAccountChange {
    AccountRecord account;                // accountId is assigned by the store
    std::optional<SessionRow> session;    // signs the new account in within the same change
};
struct CreateSessionChange {
    SessionRow session;
    TimePoint loginTime{};
};
// Several statistics of one request go in one change.
struct SetStatisticChange {
    std::vector<StatisticRow> rows;
};
struct SetUserDataChange {
    std::int64_t accountId = 0;
    std::map<std::string, std::string> values;
    std::vector<std::string> removeKeys;
    TimePoint updated{};
};
struct SetTitleDataChange {
    std::string key;
    std::string value;
};
struct SetContactEmailChange {
    std::int64_t accountId = 0;
    std::string email;
};
struct RecordRecoveryChange {
    std::string email;
    TimePoint requested{};
};
// Deleted also removes the account's sessions, statistics and user data.
struct SetAccountStateChange {
    std::int64_t accountId = 0;
    AccountState state = AccountState::Active;
};

using Change = std::variant<CreateAccountChange, CreateSessionChange, SetStatisticChange, SetUserDataChange,
                            SetTitleDataChange, SetContactEmailChange, RecordRecoveryChange, SetAccountStateChange>;

enum class Conflict { None, Username, Email, DisplayName, CustomId, PlayFabId };

struct ChangeResult {
    bool ok = true;
    Conflict conflict = Conflict::None; // why a CreateAccountChange was refused
    std::int64_t accountId = 0;         // of a created account
    std::uint32_t dataVersion = 0;      // after a SetUserDataChange
};

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class AccountKey { AccountId, Username, Email, CustomId, PlayFabId };

class Store {
public:
    virtual ~Store() = default;

    // Start-up loads; throw StoreError on a storage fault.
    virtual void LoadPlayers(const std::function<void(const PlayerSummary&)>& visit) = 0;
    virtual void LoadStatistics(const std::function<void(const StatisticRow&)>& visit) = 0;
    virtual std::vector<SessionRow> LoadSessions(TimePoint now) = 0;
    virtual std::map<std::string, std::string> LoadTitleData() = 0;

    // Reads of committed data; safe from several threads. Throw StoreError on a storage fault.
    virtual std::optional<AccountRecord> FindAccount(AccountKey key, std::string_view value) = 0;
    virtual std::map<std::string, UserDataRecord> LoadUserData(std::int64_t accountId) = 0;

    // Queues a change; `done` runs once it is durable (or refused), on the store's own thread,
    // in the order the changes were queued.
    virtual void Apply(Change change, std::function<void(ChangeResult)> done) = 0;
    // Returns when every change queued before the call is durable.
    virtual void Flush() = 0;
};

} // namespace backend
