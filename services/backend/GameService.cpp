/*
 * Answers the backend requests of one title from maps and rank boards in memory, with a Store
 * behind them for what must last. Rebuild fills that memory at construction. A request that needs
 * a session first turns its ticket into an account id through Authenticate, then checks its input,
 * and replies through its completion, either before the method returns or from the store's
 * callback. One shared mutex guards players, sessions, boards and title data; failed sign-ins have
 * their own. Sessions and accounts enter memory once the store accepted them, while statistics and
 * title data change in memory first.
 */
#include "services/backend/GameService.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <limits>
#include <mutex>

#include "engine/log/Log.h"
#include "services/backend/Validation.h"

namespace backend {
namespace {

using Code = PlayFabErrorCode;

PlayFabError Fail(Code code, std::string message) { return PlayFabError::Make(code, std::move(message)); }

// Puts the same text in the error itself and under the field's name in ErrorDetails, so a client
// can tell which input was refused. The message is copied into Fail first and moved only
// afterwards.
PlayFabError FieldFail(Code code, const std::string& field, std::string message) {
    PlayFabError error = Fail(code, message);
    error.ErrorDetails[field].push_back(std::move(message));
    return error;
}

// An Outcome holds the result at index 0 and the error at index 1, which is why the methods below
// test index() == 1. Naming the index when building it keeps the choice independent of type
// conversions.
template <class T>
void Reply(const Completion<T>& done, PlayFabError error) {
    done(Outcome<T>(std::in_place_index<1>, std::move(error)));
}

template <class T>
void Reply(const Completion<T>& done, T result) {
    done(Outcome<T>(std::in_place_index<0>, std::move(result)));
}

// Brings a 64-bit sum back into int32 by stopping at the limits instead of wrapping. 2147483000
// plus 1000 is 2147484000, which becomes 2147483647.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Changes A to Z and leaves other bytes alone, so UTF-8 text stays intact and the result does not
// depend on the locale. The sign-in throttle and ResolvePlayer compare names in this form.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// True for 0 to 2147483647 in plain digits, with no sign, blank or leading zero: "0" passes, "007"
// and "2147483648" do not. The length test comes first because ten digits fit the long long of
// std::stoll, while much longer text would make it throw.
bool IsDecimalInt32(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    if (text.size() > 1 && text[0] == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::stoll(text) <= std::numeric_limits<std::int32_t>::max();
}

// Sessions are stored and looked up by this unkeyed hash, so the session records carry no ticket
// text. libsodium needs an output size of 16 to 64 bytes here. Another hash would end the stored
// sessions, because their tickets would no longer lead to their rows.
TicketHash HashTicket(const std::string& ticket) {
    TicketHash hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(ticket.data()), ticket.size(),
                       nullptr, 0);
    return hash;
}

// Meant for accounts that are not Active. Whatever is not Banned is reported as deleted, so a
// further state would need its own branch.
PlayFabError StateError(AccountState state) {
    if (state == AccountState::Banned) return Fail(Code::AccountBanned, "This account is banned");
    return Fail(Code::AccountDeleted, "This account was deleted");
}

PlayFabError StorageFault() { return Fail(Code::InternalError, "The service could not store the change; nothing was changed"); }

// The refusal texts in UpdateUserData, GetUserData and UpdatePlayerStatistics spell out their
// limits as numbers, so a changed constant needs a changed text.
constexpr std::size_t MAX_USER_DATA_KEYS_PER_UPDATE = 10;
constexpr std::size_t MAX_USER_DATA_VALUE_BYTES = 10000;
constexpr std::size_t MAX_TITLE_TEXT_BYTES = 1000;
constexpr std::size_t MAX_STATISTICS_PER_UPDATE = 25;
constexpr std::size_t MAX_KEYS_PER_READ = 100;

} // namespace

// Sum statistics add an update to the player's value and Last ones replace it: with 100 on the
// board, an update of 20 gives 120 for Jackpot and 20 for Level. Of these, timer alone starts
// again at 0 in a new period. A name not listed gets the default rule in RuleFor.
std::map<std::string, StatisticRule> ServiceOptions::DefaultStatistics() {
    std::map<std::string, StatisticRule> rules;
    for (const char* name : {"Jackpot", "Puntuation", "HorseTicket", "Zibber"}) rules[name] = {Aggregation::Sum, false};
    for (const char* name : {"Level", "Mining", "Ads", "Factory", "SoldierPower", "Coin"})
        rules[name] = {Aggregation::Last, false};
    rules["timer"] = {Aggregation::Last, true};
    return rules;
}

// Lists the keys that clients may read and the form SetTitleData demands of their values. guest is
// marked as not writable by clients, so they advance it through NextGuestNumber; a direct write
// could make a number come up twice.
std::vector<TitleDataKey> ServiceOptions::DefaultTitleDataKeys() {
    return {{"guest", TitleValueKind::Decimal, false},
            {"CalculateHorseComplete", TitleValueKind::Flag},
            {"selectScript", TitleValueKind::Decimal},
            {"selectSpeed", TitleValueKind::Decimal}};
}

// The key is already an evenly spread hash, so its first bytes serve as the bucket value. memcpy
// avoids reading the byte array through a misaligned pointer. TicketHash must be at least as long
// as std::size_t.
std::size_t GameService::TicketHasher::operator()(const TicketHash& hash) const {
    std::size_t value = 0;
    std::memcpy(&value, hash.data(), sizeof value);
    return value;
}

// Members initialise in the order the class declares them. sessionClock falls back to the member
// clock, because clock_ has been moved from by then, and hasher reads the member options for the
// same reason, so clock and options must be declared before the members that use them.
GameService::GameService(std::shared_ptr<Store> store_, std::shared_ptr<Clock> clock_, ServiceOptions options_,
                         std::shared_ptr<Clock> sessionClock_)
    : store(std::move(store_)), clock(std::move(clock_)), sessionClock(sessionClock_ ? std::move(sessionClock_) : clock),
      options(std::move(options_)), hasher(options.passwordHash) {
    Rebuild();
}

// Store callbacks capture this, so the flush is called while the members still exist.
GameService::~GameService() { store->Flush(); }

// Numbers the periods from the epoch and rounds down for times before it too. With a length of
// 1000 ms, 1999 gives 1, -1 gives -1 and -1001 gives -2; plain division would put -1 into period
// 0. A length of 0 or less counts as 1 ms, which avoids a division by zero.
std::int64_t GameService::PeriodOf(TimePoint time) const {
    const auto length = std::max<long long>(1, options.period.count());
    const auto ms = time.time_since_epoch().count();
    return ms >= 0 ? ms / length : (ms - length + 1) / length;
}

// Players load first, because the statistic rows are checked against the size of players. The
// exclusive lock is held to the end, as AddPlayer and the maps need it.
void GameService::Rebuild() {
    const auto started = std::chrono::steady_clock::now();
    const TimePoint now = clock->Now();
    const std::int64_t period = PeriodOf(now);
    std::unique_lock lock(mutex);
    store->LoadPlayers([&](const PlayerSummary& p) { AddPlayer(p.accountId, p.playFabId, p.displayName, p.state); });
    const auto ranksStarted = std::chrono::steady_clock::now();
    // Rows are gathered by name, so that each board is built in one go instead of row by row.
    std::unordered_map<std::string, std::vector<RankBoard::Row>> loaded;
    store->LoadStatistics([&](const StatisticRow& row) {
        // Drops rows whose account id lies outside the loaded players, because Rows later uses the
        // id as an index without a check.
        if (row.accountId <= 0 || static_cast<std::size_t>(row.accountId) >= players.size()) return;
        auto& slot = boards[row.name];
        if (!slot) {
            slot = std::make_unique<Board>();
            slot->rule = RuleFor(row.name);
            slot->period = period;
        }
        // A row of an earlier period counts as 0 but keeps its sequence number, which matches what
        // ResetIfNewPeriod does while the service runs. In period 12, a row of period 11 holding
        // 300 loads as 0.
        const bool stale = slot->rule.resetsEachPeriod && row.period < period;
        loaded[row.name].push_back({static_cast<std::uint32_t>(row.accountId), {stale ? 0 : row.value, row.reachedSeq}});
        // New sequence numbers must lie above the loaded ones, since they decide the order among
        // equal values. After a row with 41 the next number is at least 42.
        nextSeq = std::max(nextSeq, row.reachedSeq + 1);
    });
    for (auto& [name, rows] : loaded) boards[name]->ranks.Build(std::move(rows));
    rebuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - ranksStarted).count();
    // Sessions are judged by the session clock, which may differ from the clock behind creation
    // times and periods.
    for (const SessionRow& s : store->LoadSessions(sessionClock->Now())) sessions[s.ticketHash] = SessionMem{s.accountId, s.expires};
    titleData = store->LoadTitleData();
    // Stored values win. An initial value is taken, and written to the store, when its key has
    // none yet, so a restart does not set a counter back.
    for (const auto& [key, value] : options.initialTitleData) {
        if (titleData.count(key)) continue;
        titleData[key] = value;
        store->Apply(SetTitleDataChange{key, value}, nullptr);
    }
    startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Callers hold the mutex exclusively. The account id is the index into players, and the final true
// marks the slot as used, which ResolvePlayer checks to pass over gaps.
void GameService::AddPlayer(std::int64_t accountId, const std::string& playFabId, const std::string& displayName,
                            AccountState state) {
    if (accountId <= 0) return;
    const auto index = static_cast<std::size_t>(accountId);
    // Leaves room beyond the new index, so a run of registrations does not resize each time: with
    // 100 slots, id 100 grows the vector to 151. Growth moves the entries, so a reference to a
    // PlayerMem must not be kept after the lock is released.
    if (index >= players.size()) players.resize(index + 1 + players.size() / 2);
    players[index] = PlayerMem{playFabId, displayName, state, true};
    byPlayFabId[playFabId] = accountId;
}

StatisticRule GameService::RuleFor(const std::string& name) const {
    auto it = options.statistics.find(name);
    return it == options.statistics.end() ? StatisticRule{} : it->second;
}

// Needs the exclusive lock, because it may add a board or reset one. The board sits behind a
// unique_ptr, so the returned reference stays valid when the map grows.
GameService::Board& GameService::BoardFor(const std::string& name, TimePoint now) {
    auto& slot = boards[name];
    if (!slot) {
        slot = std::make_unique<Board>();
        slot->rule = RuleFor(name);
        slot->period = PeriodOf(now);
    }
    ResetIfNewPeriod(*slot, now);
    return *slot;
}

// Const for the service, yet it changes the board passed in, so the exclusive lock is needed. A
// clock that steps back leaves the board alone, since the period moves forward only.
void GameService::ResetIfNewPeriod(Board& board, TimePoint now) const {
    if (!board.rule.resetsEachPeriod) return;
    const std::int64_t period = PeriodOf(now);
    if (period <= board.period) return;
    board.period = period;
    // Everyone keeps their row at 0; the store's rows of older periods read as 0 at start-up.
    std::vector<std::pair<std::uint32_t, RankBoard::Entry>> all;
    // The entries are copied out first, so nothing changes while ForEach walks them. Setting them
    // to 0 with their old sequence numbers keeps a fixed order among the ties this makes.
    board.ranks.ForEach([&](std::uint32_t player, const RankBoard::Entry& e) { all.push_back({player, e}); });
    board.ranks.Clear();
    for (const auto& [player, e] : all) board.ranks.Set(player, 0, e.seq);
}

// Gives a reader a shared lock with the board's period up to date. A shared_mutex cannot raise a
// shared lock to an exclusive one, and asking for the second while holding the first would
// deadlock, so the shared lock is released in between. When no reset is due, the first lock is
// simply returned.
std::shared_lock<std::shared_mutex> GameService::LockForReading(const std::string& statisticName, TimePoint now) const {
    std::shared_lock lock(mutex);
    auto it = boards.find(statisticName);
    if (it == boards.end() || !it->second->rule.resetsEachPeriod || PeriodOf(now) <= it->second->period) return lock;
    lock.unlock();
    {
        std::unique_lock write(mutex);
        // Looked up again, because the map may have changed between the two locks.
        // ResetIfNewPeriod compares the period itself, so when two readers arrive together the
        // second finds nothing to do.
        auto again = boards.find(statisticName);
        if (again != boards.end()) ResetIfNewPeriod(*again->second, now);
    }
    // No lock was held for a moment before this, so callers must look up their board after the
    // method returns.
    lock.lock();
    return lock;
}

// Turns a ticket into an account id, or into an error the caller passes on. Tickets above 200
// bytes are turned down before any hashing; those from NewTicket have 64 characters. The lock ends
// with the call, so the account may change state before the caller goes on.
Outcome<std::int64_t> GameService::Authenticate(const std::string& ticket) const {
    if (ticket.empty() || ticket.size() > 200) return Fail(Code::NotAuthenticated, "Sign in first");
    const TicketHash hash = HashTicket(ticket);
    std::shared_lock lock(mutex);
    auto it = sessions.find(hash);
    if (it == sessions.end() || sodium_memcmp(it->first.data(), hash.data(), hash.size()) != 0)
        return Fail(Code::NotAuthenticated, "The session is not valid; sign in again");
    // The session is over at the very moment in expires. Its entry stays in the map, because
    // erasing is not allowed under a shared lock.
    if (sessionClock->Now() >= it->second.expires)
        return Fail(Code::NotAuthenticated, "The session expired; sign in again");
    const auto id = it->second.accountId;
    const PlayerMem& player = players.at(static_cast<std::size_t>(id));
    // Tested on each request, so a ban takes effect at once although SetAccountState leaves a
    // banned account's sessions in place.
    if (player.state != AccountState::Active) return StateError(player.state);
    return id;
}

// Returns the ticket for the client and puts its hash in the parameter. 32 random bytes become 64
// hex digits, and sodium_bin2hex adds a terminator, hence the array of 65.
std::string GameService::NewTicket(TicketHash& hash) const {
    unsigned char random[32];
    randombytes_buf(random, sizeof random);
    char text[sizeof random * 2 + 1];
    sodium_bin2hex(text, sizeof text, random, sizeof random);
    std::string ticket(text);
    hash = HashTicket(ticket);
    return ticket;
}

// Eight random bytes become 16 hex digits. sodium_bin2hex writes small letters, so a to f are
// raised: 0a3f becomes 0A3F. Lookups in byPlayFabId compare exactly, so an id in small letters is
// not found.
std::string GameService::NewPlayFabId() const {
    unsigned char random[8];
    randombytes_buf(random, sizeof random);
    char text[sizeof random * 2 + 1];
    sodium_bin2hex(text, sizeof text, random, sizeof random);
    std::string id(text);
    for (char& c : id)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return id;
}

// ---------------------------------------------------------------- sign-in and registration

void GameService::StartSession(const AccountRecord& account, bool newlyCreated, Completion<LoginResult> done) {
    const TimePoint now = sessionClock->Now();
    SessionRow session;
    std::string ticket = NewTicket(session.ticketHash);
    session.accountId = account.accountId;
    session.expires = now + options.sessionLifetime;
    LoginResult result;
    result.PlayFabId = account.playFabId;
    result.SessionTicket = ticket;
    result.NewlyCreated = newlyCreated;
    // Comes from the record read before this sign-in, so it is the previous time, or absent when
    // there was none.
    result.LastLoginTime = account.lastLogin;
    // The session enters memory after the store accepted it, so a ticket that was handed out has a
    // stored row to be loaded from after a restart. The reply follows the map entry, so a client
    // using the ticket at once is recognised, and it is sent outside the lock, so the completion
    // may call the service again.
    store->Apply(CreateSessionChange{session, now}, [this, session, result = std::move(result),
                                                     done = std::move(done)](ChangeResult change) mutable {
        if (!change.ok) return Reply(done, StorageFault());
        {
            std::unique_lock lock(mutex);
            sessions[session.ticketHash] = SessionMem{session.accountId, session.expires};
        }
        Reply(done, std::move(result));
    });
}

// Signs in to the account with this custom id, or creates one if there is none and CreateAccount
// is set. For an id that exists the flag makes no difference.
void GameService::LoginWithCustomID(const LoginWithCustomIDRequest& request, Completion<LoginResult> done) {
    if (request.TitleId.empty()) return Reply(done, FieldFail(Code::InvalidParams, "TitleId", "TitleId is missing"));
    if (request.TitleId != options.titleId) return Reply(done, Fail(Code::InvalidTitleId, "Unknown title"));
    if (!IsValidCustomId(request.CustomId))
        return Reply(done, FieldFail(Code::InvalidParams, "CustomId", "CustomId must have 1 to 100 characters"));
    std::optional<AccountRecord> account;
    try {
        account = store->FindAccount(AccountKey::CustomId, request.CustomId);
    } catch (const StoreError&) {
        return Reply(done, StorageFault());
    }
    if (account) {
        if (account->state != AccountState::Active) return Reply(done, StateError(account->state));
        return StartSession(*account, false, std::move(done));
    }
    if (!request.CreateAccount) return Reply(done, Fail(Code::AccountNotFound, "No account has this custom id"));

    // The password hash stays empty, and LoginWithPlayFab refuses an account without one.
    AccountRecord created;
    created.playFabId = NewPlayFabId();
    created.customId = request.CustomId;
    created.created = clock->Now();
    SessionRow session;
    std::string ticket = NewTicket(session.ticketHash);
    // The account id is not known yet. The store's result brings it, and the callback uses that
    // one for both the player and the session.
    session.expires = sessionClock->Now() + options.sessionLifetime;
    CreateAccountChange change{created, session};
    store->Apply(std::move(change), [this, created, session, ticket, request,
                                     done = std::move(done)](ChangeResult result) mutable {
        if (!result.ok) {
            // Another device created it at the same moment: sign in to that account instead.
            if (result.conflict == Conflict::CustomId) {
                LoginWithCustomIDRequest again = request;
                // With the flag off, the second pass can find the account or fail but not create,
                // so there is one retry at most.
                again.CreateAccount = false;
                return LoginWithCustomID(again, std::move(done));
            }
            return Reply(done, StorageFault());
        }
        {
            std::unique_lock lock(mutex);
            AddPlayer(result.accountId, created.playFabId, created.displayName, AccountState::Active);
            sessions[session.ticketHash] = SessionMem{result.accountId, session.expires};
        }
        LoginResult login;
        login.PlayFabId = created.playFabId;
        login.SessionTicket = ticket;
        login.NewlyCreated = true;
        Reply(done, std::move(login));
    });
}

// The order of the steps matters. The throttle comes before any store or hashing work, and the
// account's state is told only after the password matched, so someone who merely knows the name
// does not learn of a ban.
void GameService::LoginWithPlayFab(const LoginWithPlayFabRequest& request, Completion<LoginResult> done,
                                   std::string_view clientAddress) {
    if (request.TitleId.empty()) return Reply(done, FieldFail(Code::InvalidParams, "TitleId", "TitleId is missing"));
    if (request.TitleId != options.titleId) return Reply(done, Fail(Code::InvalidTitleId, "Unknown title"));
    if (request.Username.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Username", "Username is missing"));
    if (request.Password.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Password", "Password is missing"));
    // One error for an unknown name, an account without a password and a wrong password, so the
    // reply does not say which it was.
    const PlayFabError wrong = Fail(Code::InvalidUsernameOrPassword, "User name or password is wrong");
    const TimePoint now = sessionClock->Now();
    // Failures count for name and client address together: Alice and ALICE from one address share
    // a record, while another address has its own. Both parts are cut so that long input cannot
    // make a large key, and the newline separates them.
    std::string throttleKey = LowerAscii(std::string_view(request.Username).substr(0, 100));
    throttleKey += '\n';
    throttleKey += clientAddress.substr(0, 64);
    if (SignInBlocked(throttleKey, now))
        return Reply(done, Fail(Code::TooManyRequests, "Too many failed sign-ins; try again in a few minutes"));
    // Longer inputs cannot match; the hash still runs so the reply time tells nothing.
    const std::string_view password = std::string_view(request.Password).substr(0, 400);
    std::optional<AccountRecord> account;
    // A name above 100 bytes skips the lookup and then ends like an unknown one.
    if (request.Username.size() <= 100) {
        try {
            account = store->FindAccount(AccountKey::Username, request.Username);
        } catch (const StoreError&) {
            return Reply(done, StorageFault());
        }
    }
    if (!account || account->passwordHash.empty()) {
        hasher.VerifyDummy(password);
        RecordSignIn(throttleKey, now, false);
        return Reply(done, wrong);
    }
    if (!hasher.Verify(account->passwordHash, password)) {
        RecordSignIn(throttleKey, now, false);
        return Reply(done, wrong);
    }
    // A right password clears the record, even when the account then turns out to be banned or
    // deleted.
    RecordSignIn(throttleKey, now, true);
    if (account->state != AccountState::Active) return Reply(done, StateError(account->state));
    StartSession(*account, false, std::move(done));
}

// Tells whether the key is still in its waiting time; it counts nothing. A record whose last
// failure is at least failedSignInMemory old is erased on the way.
bool GameService::SignInBlocked(const std::string& key, TimePoint now) {
    std::lock_guard lock(throttleMutex);
    auto it = failedSignIns.find(key);
    if (it == failedSignIns.end()) return false;
    if (now - it->second.lastFailure >= options.failedSignInMemory) {
        failedSignIns.erase(it);
        return false;
    }
    return now < it->second.blockedUntil;
}

// Called after a password check. Failures before number freeFailedSignIns cost nothing; from that
// one on, the wait doubles. If 5 are configured with a base of 1 s and a maximum of 60 s, the
// fifth failure blocks for 1 s, the sixth for 2 s, the tenth for 32 s and later ones for 60 s.
void GameService::RecordSignIn(const std::string& key, TimePoint now, bool succeeded) {
    std::lock_guard lock(throttleMutex);
    if (succeeded) {
        failedSignIns.erase(key);
        return;
    }
    // Bounded: a sweep over many names or addresses drops the records already forgotten, and
    // when that is not enough, every record (the throttle then restarts, the service stays up).
    if (failedSignIns.size() > 100000) {
        for (auto it = failedSignIns.begin(); it != failedSignIns.end();) {
            if (now - it->second.lastFailure >= options.failedSignInMemory || now >= it->second.blockedUntil)
                it = failedSignIns.erase(it);
            else ++it;
        }
        if (failedSignIns.size() > 100000) failedSignIns.clear();
    }
    FailedSignIns& entry = failedSignIns[key];
    // A failure after a long quiet time starts a new count, so old mistakes do not add to new
    // ones. The test on count passes over an entry that operator[] has just made.
    if (entry.count > 0 && now - entry.lastFailure >= options.failedSignInMemory) entry = FailedSignIns{};
    // The cap keeps the count from overflowing an int under endless failures.
    entry.count = std::min(entry.count + 1, 1 << 20);
    entry.lastFailure = now;
    const int over = entry.count - options.freeFailedSignIns;
    if (over < 0) return;
    auto delay = options.signInDelayBase;
    // Doubling stops once the maximum is reached, so a high count cannot overflow the duration.
    // The last step may overshoot, such as 64 s with a maximum of 60 s, and the min below trims
    // it.
    for (int i = 0; i < over && delay < options.signInDelayMax; ++i) delay *= 2;
    entry.blockedUntil = now + std::min(delay, options.signInDelayMax);
}

// Checks what needs no store first, then spends the time on hashing, and leaves the question of
// taken names to the store.
void GameService::RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                                      Completion<RegisterPlayFabUserResult> done) {
    if (request.TitleId.empty()) return Reply(done, FieldFail(Code::InvalidParams, "TitleId", "TitleId is missing"));
    if (request.TitleId != options.titleId) return Reply(done, Fail(Code::InvalidTitleId, "Unknown title"));
    if (request.Username.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Username", "Username is missing"));
    if (request.Email.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Email", "Email is missing"));
    if (request.Password.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Password", "Password is missing"));
    if (!IsValidUsername(request.Username))
        return Reply(done, FieldFail(Code::InvalidUsername, "Username", "User names have 3 to 20 letters or digits"));
    if (!IsValidPassword(request.Password))
        return Reply(done, FieldFail(Code::InvalidPassword, "Password", "Passwords have 6 to 100 characters"));
    if (!IsValidEmail(request.Email))
        return Reply(done, FieldFail(Code::InvalidEmailAddress, "Email", "The e-mail address is not valid"));
    // When DisplayName is empty the user name takes its place and has to pass the display-name
    // check as well.
    const std::string displayName = request.DisplayName.empty() ? request.Username : request.DisplayName;
    if (!IsValidDisplayName(displayName))
        return Reply(done, FieldFail(Code::InvalidParams, "DisplayName", "Display names have 3 to 25 characters"));

    AccountRecord account;
    account.playFabId = NewPlayFabId();
    account.username = request.Username;
    account.email = request.Email;
    account.displayName = displayName;
    // Hash reports failure with an empty text. Storing that would leave an account its owner could
    // not open with a password.
    account.passwordHash = hasher.Hash(request.Password);
    if (account.passwordHash.empty()) return Reply(done, Fail(Code::InternalError, "The password could not be hashed"));
    account.created = clock->Now();
    SessionRow session;
    std::string ticket = NewTicket(session.ticketHash);
    session.expires = sessionClock->Now() + options.sessionLifetime;
    // No lookup for taken names comes before this, because its answer could be out of date by the
    // time of the write. The conflict is reported with the write itself.
    store->Apply(CreateAccountChange{account, session}, [this, account, session, ticket,
                                                         done = std::move(done)](ChangeResult result) {
        if (!result.ok) {
            // Each of the three conflicts names the input to change; any other failure is reported
            // as a storage fault.
            switch (result.conflict) {
            case Conflict::Username:
                return Reply(done, FieldFail(Code::UsernameNotAvailable, "Username", "This user name is taken"));
            case Conflict::Email:
                return Reply(done, FieldFail(Code::EmailAddressNotAvailable, "Email", "This address is taken"));
            case Conflict::DisplayName:
                return Reply(done, FieldFail(Code::NameNotAvailable, "DisplayName", "This display name is taken"));
            default: return Reply(done, StorageFault());
            }
        }
        {
            // Player and session are added under one lock, so Authenticate cannot meet a session
            // whose player is not there yet.
            std::unique_lock lock(mutex);
            AddPlayer(result.accountId, account.playFabId, account.displayName, AccountState::Active);
            sessions[session.ticketHash] = SessionMem{result.accountId, session.expires};
        }
        Reply(done, RegisterPlayFabUserResult{account.playFabId, ticket, account.username});
    });
}

// Looks up no account and only leaves a record in the store. A malformed address is still refused,
// since that tells nothing about accounts.
void GameService::SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                           Completion<SendAccountRecoveryEmailResult> done) {
    if (request.TitleId.empty()) return Reply(done, FieldFail(Code::InvalidParams, "TitleId", "TitleId is missing"));
    if (request.TitleId != options.titleId) return Reply(done, Fail(Code::InvalidTitleId, "Unknown title"));
    if (request.Email.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Email", "Email is missing"));
    if (!IsValidEmail(request.Email))
        return Reply(done, FieldFail(Code::InvalidEmailAddress, "Email", "The e-mail address is not valid"));
    // Recorded for every address, known or not, so neither the reply nor its timing tells.
    store->Apply(RecordRecoveryChange{request.Email, clock->Now()}, [done = std::move(done)](ChangeResult result) {
        if (!result.ok) return Reply(done, StorageFault());
        Reply(done, SendAccountRecoveryEmailResult{});
    });
}

void GameService::GetTime(const GetTimeRequest&, Completion<GetTimeResult> done) {
    Reply(done, GetTimeResult{clock->Now()});
}

// ---------------------------------------------------------------- account

void GameService::GetAccountInfo(const std::string& ticket, const GetAccountInfoRequest& request,
                                 Completion<GetAccountInfoResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    const std::int64_t id = std::get<0>(caller);
    // The ticket decides whose record is read. An id in the request is merely compared with the
    // caller's, so it cannot lead to another account.
    if (!request.PlayFabId.empty()) {
        std::shared_lock lock(mutex);
        if (players[static_cast<std::size_t>(id)].playFabId != request.PlayFabId)
            return Reply(done, Fail(Code::NotAuthorized, "Only your own account can be read"));
    }
    std::optional<AccountRecord> account;
    try {
        // FindAccount takes its key as text, so the account id is written out in digits. The store
        // is asked because the entries in players hold no e-mail address, user name or dates.
        account = store->FindAccount(AccountKey::AccountId, std::to_string(id));
    } catch (const StoreError&) {
        return Reply(done, StorageFault());
    }
    if (!account) return Reply(done, Fail(Code::AccountNotFound, "No such account"));
    GetAccountInfoResult result;
    UserAccountInfo& info = result.AccountInfo;
    info.PlayFabId = account->playFabId;
    info.Created = account->created;
    info.Username = account->username;
    info.CustomId = account->customId;
    info.TitleInfo.DisplayName = account->displayName;
    info.TitleInfo.Created = account->created;
    info.TitleInfo.LastLogin = account->lastLogin;
    // Authenticate turns banned callers away, so this is true just when the ban came between that
    // check and the read.
    info.TitleInfo.isBanned = account->state == AccountState::Banned;
    info.PrivateInfo.Email = account->email;
    Reply(done, std::move(result));
}

void GameService::GetPlayerProfile(const std::string& ticket, const GetPlayerProfileRequest& request,
                                   Completion<GetPlayerProfileResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    std::int64_t id = std::get<0>(caller);
    bool own = true;
    GetPlayerProfileResult result;
    {
        std::shared_lock lock(mutex);
        // A deleted player is reported like an unknown id, while a banned one can still be seen.
        // Deletion leaves the entry in byPlayFabId, which is why the state is tested too.
        if (!request.PlayFabId.empty() && request.PlayFabId != players[static_cast<std::size_t>(id)].playFabId) {
            auto it = byPlayFabId.find(request.PlayFabId);
            if (it == byPlayFabId.end() || players[static_cast<std::size_t>(it->second)].state == AccountState::Deleted)
                return Reply(done, Fail(Code::AccountNotFound, "No such player"));
            id = it->second;
            own = false;
        }
        const PlayerMem& player = players[static_cast<std::size_t>(id)];
        // Copied while the lock is held. The store is asked after it is released, so a slow read
        // does not hold up writers.
        result.PlayerProfile.PlayFabId = player.playFabId;
        if (request.ProfileConstraints.ShowDisplayName) result.PlayerProfile.DisplayName = player.displayName;
    }
    // Another player's addresses stay private whatever the constraints ask.
    if (own && request.ProfileConstraints.ShowContactEmailAddresses) {
        std::optional<AccountRecord> account;
        try {
            account = store->FindAccount(AccountKey::AccountId, std::to_string(id));
        } catch (const StoreError&) {
            return Reply(done, StorageFault());
        }
        if (account && !account->contactEmail.empty())
            result.PlayerProfile.ContactEmailAddresses.push_back({account->contactEmail, "email_0", "Unverified"});
    }
    Reply(done, std::move(result));
}

void GameService::AddOrUpdateContactEmail(const std::string& ticket, const AddOrUpdateContactEmailRequest& request,
                                          Completion<AddOrUpdateContactEmailResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    if (request.EmailAddress.empty())
        return Reply(done, FieldFail(Code::InvalidParams, "EmailAddress", "EmailAddress is missing"));
    if (!IsValidEmail(request.EmailAddress))
        return Reply(done, FieldFail(Code::InvalidEmailAddress, "EmailAddress", "The e-mail address is not valid"));
    // Sets the address that GetPlayerProfile lists. The one given at registration is a separate
    // field of the account.
    store->Apply(SetContactEmailChange{std::get<0>(caller), request.EmailAddress},
                 [done = std::move(done)](ChangeResult result) {
                     if (!result.ok) return Reply(done, StorageFault());
                     Reply(done, AddOrUpdateContactEmailResult{});
                 });
}

// ---------------------------------------------------------------- user data and cloud script

void GameService::GetUserData(const std::string& ticket, const GetUserDataRequest& request,
                              Completion<GetUserDataResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    const std::int64_t id = std::get<0>(caller);
    if (!request.PlayFabId.empty()) {
        std::shared_lock lock(mutex);
        if (players[static_cast<std::size_t>(id)].playFabId != request.PlayFabId)
            return Reply(done, Fail(Code::NotAuthorized, "Only your own user data can be read"));
    }
    if (request.Keys && request.Keys->size() > MAX_KEYS_PER_READ)
        return Reply(done, FieldFail(Code::InvalidParams, "Keys", "At most 100 keys per read"));
    GetUserDataResult result;
    try {
        auto all = store->LoadUserData(id);
        if (request.Keys) {
            // A key without a value is left out instead of causing an error, and a key named twice
            // appears once, because Data is a map.
            for (const auto& key : *request.Keys) {
                auto it = all.find(key);
                if (it != all.end()) result.Data[key] = it->second;
            }
        } else {
            result.Data = std::move(all);
        }
        auto account = store->FindAccount(AccountKey::AccountId, std::to_string(id));
        if (account) result.DataVersion = account->dataVersion;
    } catch (const StoreError&) {
        return Reply(done, StorageFault());
    }
    Reply(done, std::move(result));
}

// The write path shared by UpdateUserData and the SetOnlineState function. It checks neither keys
// nor sizes, so callers must do that first. On success it passes on the data version the store
// reports.
void GameService::SetUserValues(std::int64_t accountId, std::map<std::string, std::string> values,
                                std::vector<std::string> removeKeys, std::function<void(Outcome<std::uint32_t>)> done) {
    store->Apply(SetUserDataChange{accountId, std::move(values), std::move(removeKeys), clock->Now()},
                 [done = std::move(done)](ChangeResult result) {
                     if (!result.ok) return done(Outcome<std::uint32_t>(std::in_place_index<1>, StorageFault()));
                     done(Outcome<std::uint32_t>(std::in_place_index<0>, result.dataVersion));
                 });
}

void GameService::UpdateUserData(const std::string& ticket, const UpdateUserDataRequest& request,
                                 Completion<UpdateUserDataResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    if (request.Data.empty() && request.KeysToRemove.empty())
        return Reply(done, FieldFail(Code::InvalidParams, "Data", "Nothing to update"));
    // Values and removals count together: 6 values and 5 removals make 11 and are refused.
    if (request.Data.size() + request.KeysToRemove.size() > MAX_USER_DATA_KEYS_PER_UPDATE)
        return Reply(done, FieldFail(Code::InvalidParams, "Data", "At most 10 keys per update"));
    // Everything is checked before SetUserValues is called, so one bad entry means that nothing is
    // written.
    for (const auto& [key, value] : request.Data) {
        if (!IsValidDataKey(key)) return Reply(done, FieldFail(Code::InvalidParams, "Data", "Keys have 1 to 64 characters"));
        // Utf8Length gives npos for text that is not UTF-8. The limit counts bytes, so 5000
        // letters of two bytes each just fit.
        if (value.size() > MAX_USER_DATA_VALUE_BYTES || Utf8Length(value) == std::string_view::npos)
            return Reply(done, FieldFail(Code::InvalidParams, "Data", "Values are UTF-8 texts of at most 10000 bytes"));
    }
    for (const auto& key : request.KeysToRemove) {
        if (!IsValidDataKey(key))
            return Reply(done, FieldFail(Code::InvalidParams, "KeysToRemove", "Keys have 1 to 64 characters"));
        if (request.Data.count(key))
            return Reply(done, FieldFail(Code::InvalidParams, "KeysToRemove", "A key cannot be set and removed at once"));
    }
    SetUserValues(std::get<0>(caller), request.Data, request.KeysToRemove,
                  [done = std::move(done)](Outcome<std::uint32_t> version) {
                      if (version.index() == 1) return Reply(done, std::get<1>(version));
                      Reply(done, UpdateUserDataResult{std::get<0>(version)});
                  });
}

// Runs one of four built-in functions chosen by name. They report different outcome types, which
// finish and asJson bring into the one reply that carries JSON.
void GameService::ExecuteCloudScript(const std::string& ticket, const ExecuteCloudScriptRequest& request,
                                     Completion<ExecuteCloudScriptResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    const nlohmann::json& parameter = request.FunctionParameter;
    if (!parameter.is_null() && !parameter.is_object())
        return Reply(done, FieldFail(Code::InvalidParams, "FunctionParameter", "FunctionParameter must be an object"));
    // Copied, because the callbacks that use it may run after the request is gone.
    const std::string name = request.FunctionName;
    auto finish = [name, done](Outcome<nlohmann::json> outcome) {
        if (outcome.index() == 1) return Reply(done, std::get<1>(outcome));
        Reply(done, ExecuteCloudScriptResult{name, std::get<0>(std::move(outcome))});
    };
    if (name == "SetOnlineState") {
        // contains has to come before the [] access, since nlohmann's operator[] on a const object
        // must not be given an absent key. The member has to be a JSON boolean; the text "true" is
        // refused.
        if (!parameter.is_object() || !parameter.contains("OnlineState") || !parameter["OnlineState"].is_boolean())
            return Reply(done, FieldFail(Code::InvalidParams, "FunctionParameter",
                                         "SetOnlineState needs the true or false member OnlineState"));
        const bool online = parameter["OnlineState"].get<bool>();
        return SetUserValues(std::get<0>(caller), {{"IsOnline", online ? "true" : "false"}}, {},
                             [finish, online](Outcome<std::uint32_t> version) {
                                 if (version.index() == 1)
                                     return finish(Outcome<nlohmann::json>(std::in_place_index<1>, std::get<1>(version)));
                                 finish(Outcome<nlohmann::json>(std::in_place_index<0>,
                                                                nlohmann::json{{"IsOnline", online}}));
                             });
    }
    // The trusted title-data functions are also reachable as cloud-script functions.
    auto asJson = [finish](const auto& outcome) {
        if (outcome.index() == 1) return finish(Outcome<nlohmann::json>(std::in_place_index<1>, std::get<1>(outcome)));
        nlohmann::json result;
        // The to_json overload is chosen by the result type, so one lambda serves the three
        // title-data functions.
        to_json(result, std::get<0>(outcome));
        finish(Outcome<nlohmann::json>(std::in_place_index<0>, std::move(result)));
    };
    try {
        // A null parameter counts as an empty object: GetTitleData then returns all the keys it
        // may show, and SetTitleData reports that Key is missing.
        const nlohmann::json args = parameter.is_null() ? nlohmann::json::object() : parameter;
        // The called methods take the ticket and authenticate it again, so their checks hold
        // whichever way they are reached.
        if (name == "GetTitleData")
            return GetTitleData(ticket, args.get<GetTitleDataRequest>(),
                                [asJson](const Outcome<GetTitleDataResult>& o) { asJson(o); });
        if (name == "SetTitleData")
            return SetTitleData(ticket, args.get<SetTitleDataRequest>(),
                                [asJson](const Outcome<SetTitleDataResult>& o) { asJson(o); });
        if (name == "NextGuestNumber")
            return NextGuestNumber(ticket, NextGuestNumberRequest{},
                                   [asJson](const Outcome<NextGuestNumberResult>& o) { asJson(o); });
    } catch (const FieldError& e) {
        // A wrong type inside the parameter surfaces as a FieldError from get and becomes an
        // ordinary InvalidParams reply.
        return Reply(done, FieldFail(Code::InvalidParams, "FunctionParameter", e.what()));
    }
    Reply(done, FieldFail(Code::CloudScriptNotFound, "FunctionName", "No cloud script function of this name"));
}

// ---------------------------------------------------------------- statistics and leaderboards

void GameService::UpdatePlayerStatistics(const std::string& ticket, const UpdatePlayerStatisticsRequest& request,
                                         Completion<UpdatePlayerStatisticsResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    const std::int64_t id = std::get<0>(caller);
    if (request.Statistics.empty())
        return Reply(done, FieldFail(Code::InvalidParams, "Statistics", "Statistics is missing"));
    if (request.Statistics.size() > MAX_STATISTICS_PER_UPDATE)
        return Reply(done, FieldFail(Code::InvalidParams, "Statistics", "At most 25 statistics per update"));
    // The names are checked before the first board changes, so a bad name in the last entry leaves
    // the boards untouched.
    for (const auto& update : request.Statistics)
        if (!IsValidStatisticName(update.StatisticName))
            return Reply(done, FieldFail(Code::InvalidParams, "StatisticName",
                                         "Statistic names have 1 to 50 letters, digits, '_', '-', '.' or spaces"));

    // What the callback needs to take an update back: seq identifies the entry this request wrote,
    // and previous is empty when the player had none on that board.
    struct Undo {
        std::string name;
        std::uint64_t seq;
        std::optional<RankBoard::Entry> previous;
    };
    SetStatisticChange change;
    std::vector<Undo> undo;
    const TimePoint now = clock->Now();
    const auto player = static_cast<std::uint32_t>(id);
    {
        std::unique_lock lock(mutex);
        // Updates apply in order, so a name listed twice builds on its own first result: 100 with
        // +5 and +5 on a Sum statistic ends at 110.
        for (const auto& update : request.Statistics) {
            Board& board = BoardFor(update.StatisticName, now);
            const RankBoard::Entry* current = board.ranks.Find(player);
            std::optional<RankBoard::Entry> previous;
            // Copied, because current points into the board that Set is about to change.
            if (current) previous = *current;
            std::int32_t value = update.Value;
            if (board.rule.aggregation == Aggregation::Sum && current)
                value = Saturate(static_cast<std::int64_t>(current->value) + update.Value);
            // Reaching the same value again keeps the older place among equals.
            std::uint64_t seq = (current && current->value == value) ? current->seq : nextSeq++;
            board.ranks.Set(player, value, seq);
            // The row holds the resulting value, not the difference, so the store needs no
            // knowledge of the aggregation rule.
            change.rows.push_back(StatisticRow{id, update.StatisticName, value, seq, board.period});
            undo.push_back(Undo{update.StatisticName, seq, previous});
        }
        // Queued under the lock so the store sees writes in the order memory did.
        store->Apply(std::move(change), [this, player, undo = std::move(undo), done = std::move(done)](ChangeResult result) {
        if (!result.ok) {
            // Take back what memory shows, unless a later write replaced it already.
            std::unique_lock relock(mutex);
            // Runs backwards for names listed twice. Say 10 with seq 4 became 15 with seq 8 and
            // then 20 with seq 9: going back, 9 matches and restores 15 with seq 8, then 8 matches
            // and restores 10. Forwards, the entry for 8 would be skipped and 15 would remain.
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
                auto board = boards.find(it->name);
                if (board == boards.end()) continue;
                const RankBoard::Entry* shown = board->second->ranks.Find(player);
                if (!shown || shown->seq != it->seq) continue;
                if (it->previous) board->second->ranks.Set(player, it->previous->value, it->previous->seq);
                else board->second->ranks.Remove(player);
            }
            // Released before the reply, so the completion may call the service again.
            relock.unlock();
            return Reply(done, StorageFault());
        }
        Reply(done, UpdatePlayerStatisticsResult{});
        });
    }
}

// The caller holds the mutex, at least shared, because both the board and players are read. Names
// are taken from players at this moment, so the rows show the current ones.
std::vector<PlayerLeaderboardEntry> GameService::Rows(const Board& board, std::size_t start, std::size_t count) const {
    std::vector<PlayerLeaderboardEntry> rows;
    rows.reserve(count);
    board.ranks.Visit(start, count, [&](std::size_t position, std::uint32_t player, std::int32_t value) {
        const PlayerMem& p = players[player];
        rows.push_back(PlayerLeaderboardEntry{static_cast<std::int32_t>(position), p.playFabId, p.displayName, value});
    });
    return rows;
}

void GameService::GetLeaderboard(const std::string& ticket, const GetLeaderboardRequest& request,
                                 Completion<GetLeaderboardResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    if (!IsValidStatisticName(request.StatisticName))
        return Reply(done, FieldFail(Code::InvalidParams, "StatisticName", "StatisticName is missing or not valid"));
    if (request.StartPosition < 0)
        return Reply(done, FieldFail(Code::InvalidParams, "StartPosition", "StartPosition cannot be negative"));
    const std::int32_t count = request.MaxResultsCount.value_or(options.defaultLeaderboardSize);
    if (count < 1 || count > options.maxLeaderboardSize)
        return Reply(done, FieldFail(Code::InvalidParams, "MaxResultsCount", "MaxResultsCount must be 1 to 100"));
    GetLeaderboardResult result;
    {
        // The lock is kept until the rows are copied, so the list shows one state of the board.
        auto lock = LockForReading(request.StatisticName, clock->Now());
        auto it = boards.find(request.StatisticName);
        // A statistic without a board gives an empty list with version 0 instead of an error.
        // Reading does not create a board, so asking for odd names does not fill the map.
        if (it != boards.end()) {
            result.Leaderboard = Rows(*it->second, static_cast<std::size_t>(request.StartPosition),
                                      static_cast<std::size_t>(count));
            // On boards that reset, the version is the period number, so a client can see that the
            // values started again. Other boards stay at 0.
            result.Version = static_cast<std::uint32_t>(it->second->rule.resetsEachPeriod ? it->second->period : 0);
        }
    }
    Reply(done, std::move(result));
}

void GameService::GetLeaderboardAroundPlayer(const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request,
                                             Completion<GetLeaderboardAroundPlayerResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    const std::int64_t id = std::get<0>(caller);
    if (!IsValidStatisticName(request.StatisticName))
        return Reply(done, FieldFail(Code::InvalidParams, "StatisticName", "StatisticName is missing or not valid"));
    const std::int32_t count = request.MaxResultsCount.value_or(options.defaultLeaderboardSize);
    if (count < 1 || count > options.maxLeaderboardSize)
        return Reply(done, FieldFail(Code::InvalidParams, "MaxResultsCount", "MaxResultsCount must be 1 to 100"));
    GetLeaderboardAroundPlayerResult result;
    {
        auto lock = LockForReading(request.StatisticName, clock->Now());
        if (!request.PlayFabId.empty() && request.PlayFabId != players[static_cast<std::size_t>(id)].playFabId)
            return Reply(done, Fail(Code::NotAuthorized, "Only your own place can be asked for"));
        auto it = boards.find(request.StatisticName);
        if (it != boards.end()) {
            const Board& board = *it->second;
            const std::size_t rank = board.ranks.RankOf(static_cast<std::uint32_t>(id));
            // Without a value the player has no place: the window is empty.
            if (rank != RankBoard::NONE) {
                const std::size_t size = board.ranks.Size();
                const auto want = static_cast<std::size_t>(count);
                // Puts the player in the middle of the window. With 10 wanted of 50, rank 20 shows
                // 15 to 24, five above and four below. Rank 3 would start below zero and starts at
                // 0 instead; the test avoids the wrap of unsigned subtraction.
                std::size_t start = rank >= want / 2 ? rank - want / 2 : 0;
                // Near the end the window moves up to stay full: rank 48 of 50 would start at 43,
                // so it starts at 40. A board smaller than the window is shown from 0.
                if (start + want > size) start = size > want ? size - want : 0;
                result.Leaderboard = Rows(board, start, want);
            }
            result.Version = static_cast<std::uint32_t>(board.rule.resetsEachPeriod ? board.period : 0);
        }
    }
    Reply(done, std::move(result));
}

// ---------------------------------------------------------------- title data

const TitleDataKey* GameService::FindTitleKey(const std::string& key) const {
    // The returned pointer leads into options.titleDataKeys, so it holds as long as that list is
    // not changed.
    for (const auto& k : options.titleDataKeys)
        if (k.key == key) return &k;
    return nullptr;
}

void GameService::GetTitleData(const std::string& ticket, const GetTitleDataRequest& request,
                               Completion<GetTitleDataResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    GetTitleDataResult result;
    {
        std::shared_lock lock(mutex);
        // Walks the stored data instead of the requested keys, so unknown keys in a request are
        // left out without an error. Entries outside the configured list are withheld even when
        // asked for by name.
        for (const auto& [key, value] : titleData) {
            if (!FindTitleKey(key)) continue;
            if (request.Keys && std::find(request.Keys->begin(), request.Keys->end(), key) == request.Keys->end())
                continue;
            result.Data[key] = value;
        }
    }
    Reply(done, std::move(result));
}

void GameService::SetTitleData(const std::string& ticket, const SetTitleDataRequest& request,
                               Completion<SetTitleDataResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    if (request.Key.empty()) return Reply(done, FieldFail(Code::InvalidParams, "Key", "Key is missing"));
    const TitleDataKey* key = FindTitleKey(request.Key);
    // An unknown key and one that clients may not write get the same answer.
    if (!key || !key->clientWritable)
        return Reply(done, FieldFail(Code::TitleDataKeyNotAllowed, "Key", "This title-data key cannot be written"));
    // Decimal takes 0 to 2147483647 without leading zeros, Flag takes 0 or 1, and the remaining
    // case is limited by its size in bytes alone.
    const bool valid = key->kind == TitleValueKind::Decimal ? IsDecimalInt32(request.Value)
                       : key->kind == TitleValueKind::Flag  ? (request.Value == "0" || request.Value == "1")
                                                            : request.Value.size() <= MAX_TITLE_TEXT_BYTES;
    if (!valid) return Reply(done, FieldFail(Code::InvalidParams, "Value", "The value does not fit this key"));
    {
        std::unique_lock lock(mutex);
        titleData[request.Key] = request.Value;
        // Queued under the lock so the store sees writes in the order memory did.
        store->Apply(SetTitleDataChange{request.Key, request.Value}, [done = std::move(done)](ChangeResult result) {
            if (!result.ok) return Reply(done, StorageFault());
            Reply(done, SetTitleDataResult{});
        });
    }
}

void GameService::NextGuestNumber(const std::string& ticket, const NextGuestNumberRequest&,
                                  Completion<NextGuestNumberResult> done) {
    auto caller = Authenticate(ticket);
    if (caller.index() == 1) return Reply(done, std::get<1>(caller));
    // Held from reading the counter to queuing the write. With the counter at 41, two calls at
    // once give 42 and 43; if the lock were released in between, both could read 41.
    std::unique_lock lock(mutex);
    const std::string current = titleData.count("guest") ? titleData["guest"] : "0";
    // A counter that is missing or not a plain number counts as 0, so the next guest gets number
    // 1.
    const long long value = IsDecimalInt32(current) ? std::stoll(current) : 0;
    // 2147483647 is the last number that fits the reply, so the call is refused instead of
    // wrapping.
    if (value >= std::numeric_limits<std::int32_t>::max())
        return Reply(done, Fail(Code::InternalError, "The guest counter is exhausted"));
    const auto next = static_cast<std::int32_t>(value + 1);
    titleData["guest"] = std::to_string(next);
    store->Apply(SetTitleDataChange{"guest", std::to_string(next)}, [done = std::move(done), next](ChangeResult result) {
        if (!result.ok) return Reply(done, StorageFault());
        Reply(done, NextGuestNumberResult{next});
    });
}

// ---------------------------------------------------------------- operator and test operations

std::string GameService::ResolvePlayer(std::string_view player) const {
    std::shared_lock lock(mutex);
    auto it = byPlayFabId.find(std::string(player));
    // An exact id match settles it: for a deleted player the result is empty, and the search by
    // name is not tried.
    if (it != byPlayFabId.end())
        return players[static_cast<std::size_t>(it->second)].state == AccountState::Deleted ? std::string() : it->first;
    const std::string wanted = LowerAscii(player);
    // Compares the names of the players one by one, so it costs more than the lookup by id. The
    // order is that of the account ids, so the lowest id wins if several names match. Banned
    // players are found as well.
    for (const auto& p : players)
        if (p.exists && p.state != AccountState::Deleted && !p.displayName.empty() && LowerAscii(p.displayName) == wanted)
            return p.playFabId;
    return {};
}

// Writes to the store first and changes memory after, blocking until the store has answered. False
// means an unknown id or a failed write, and memory is then unchanged.
bool GameService::SetAccountState(const std::string& playFabId, AccountState state) {
    std::int64_t id = 0;
    {
        std::shared_lock lock(mutex);
        auto it = byPlayFabId.find(playFabId);
        if (it == byPlayFabId.end()) return false;
        id = it->second;
    }
    std::promise<bool> stored;
    store->Apply(SetAccountStateChange{id, state}, [&stored](ChangeResult result) { stored.set_value(result.ok); });
    // No lock is held during the wait, because callbacks queued earlier may need the mutex to
    // finish.
    if (!stored.get_future().get()) return false;
    std::unique_lock lock(mutex);
    players[static_cast<std::size_t>(id)].state = state;
    // Deletion also drops the player's leaderboard rows and sessions. The slot in players stays,
    // marked as deleted, because removing it would shift the index of the players after it.
    if (state == AccountState::Deleted) {
        for (auto& [name, board] : boards) board->ranks.Remove(static_cast<std::uint32_t>(id));
        for (auto it = sessions.begin(); it != sessions.end();) {
            if (it->second.accountId == id) it = sessions.erase(it);
            else ++it;
        }
    }
    return true;
}

// Sets the value outright, even for a Sum statistic, where UpdatePlayerStatistics would add: 100
// set to 20 gives 20, not 120. The player may be given by id or display name.
bool GameService::SetStatisticValue(std::string_view player, const std::string& statisticName, std::int32_t value) {
    const std::string playFabId = ResolvePlayer(player);
    if (playFabId.empty() || !IsValidStatisticName(statisticName)) return false;
    std::promise<bool> stored;
    {
        std::unique_lock lock(mutex);
        const std::int64_t id = byPlayFabId[playFabId];
        Board& board = BoardFor(statisticName, clock->Now());
        const auto index = static_cast<std::uint32_t>(id);
        const RankBoard::Entry* current = board.ranks.Find(index);
        const std::uint64_t seq = (current && current->value == value) ? current->seq : nextSeq++;
        board.ranks.Set(index, value, seq);
        SetStatisticChange change;
        change.rows.push_back(StatisticRow{id, statisticName, value, seq, board.period});
        store->Apply(std::move(change), [&stored](ChangeResult result) { stored.set_value(result.ok); });
    }
    // Waits after the lock is released. The callback of an earlier failed UpdatePlayerStatistics
    // needs the mutex, and holding it here could keep the awaited answer from ever coming.
    return stored.get_future().get();
}

void GameService::Flush() { store->Flush(); }

} // namespace backend
