/*
 * Stores accounts, sessions, statistics and user data in one SQLite file, with a single writer and
 * many readers. Apply only queues a change; a writer thread takes changes in batches, commits each
 * batch as one transaction and then calls the callbacks. Reads run on the caller's thread, each on
 * a read-only connection leased from a pool. WAL mode lets those reads go on during a commit, so a
 * read sees a change only once its batch is committed. The constructor brings the schema up to
 * date before the thread starts, and the destructor lets the queue run empty before it closes
 * anything.
 */
#include "services/backend/SqliteStore.h"

#include <sqlite3.h>

#include "engine/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <unordered_map>

namespace backend {
namespace {

// The file holds password hashes, e-mail addresses and device ids: it is made readable by its
// owner only, and narrowed when it was looser. SQLite gives its journal files the same mode.
void RestrictToOwner(const std::string& path) {
    // An in-memory database has no file, and a "file:" URI is not a plain path that open() could
    // take.
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    // Creating the file here, before SQLite does, means it never exists with a looser mode. The
    // 0600 applies to a new file only; an existing one keeps its mode and is handled below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return; // sqlite3_open reports why
    struct stat st {};
    // 077 covers the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0 and is
    // left alone. The check uses the open descriptor, so it concerns the same file even if the
    // path is replaced meanwhile. An empty file is narrowed without a warning, as it had nothing
    // to read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
        if (st.st_size > 0)
            engine::Log::Warning("storage: " + path + " was readable by others; narrowed to 0600");
        ::fchmod(fd, 0600);
    }
    ::close(fd);
    // Journal files left by an earlier run keep the mode they were created with, so they are
    // narrowed separately.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (::stat(side.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod(side.c_str(), 0600);
    }
}


// Each entry moves the schema one version up; entry i leads to version i + 1.
const char* const MIGRATIONS[] = {
    // 1: accounts, sessions, statistics, user data, title data, recovery requests.
    R"sql(
    CREATE TABLE accounts(
        id INTEGER PRIMARY KEY,
        playfab_id TEXT NOT NULL UNIQUE,
        username TEXT UNIQUE COLLATE NOCASE,
        email TEXT UNIQUE COLLATE NOCASE,
        display_name TEXT UNIQUE COLLATE NOCASE,
        custom_id TEXT UNIQUE,
        password_hash TEXT,
        contact_email TEXT,
        state INTEGER NOT NULL DEFAULT 0,
        created_ms INTEGER NOT NULL,
        last_login_ms INTEGER,
        data_version INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE sessions(
        ticket_hash BLOB PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        expires_ms INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE statistics(
        name TEXT NOT NULL,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        value INTEGER NOT NULL,
        reached_seq INTEGER NOT NULL,
        period INTEGER NOT NULL,
        PRIMARY KEY(name, account_id)) WITHOUT ROWID;
    CREATE TABLE user_data(
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        key TEXT NOT NULL,
        value TEXT NOT NULL,
        updated_ms INTEGER NOT NULL,
        PRIMARY KEY(account_id, key)) WITHOUT ROWID;
    CREATE TABLE title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
    CREATE TABLE recovery_requests(
        id INTEGER PRIMARY KEY,
        email TEXT NOT NULL,
        account_id INTEGER,
        requested_ms INTEGER NOT NULL);
    )sql",
    // 2: recovery finds accounts by contact address too; sessions are swept by account.
    R"sql(
    CREATE INDEX accounts_contact_email ON accounts(contact_email COLLATE NOCASE);
    CREATE INDEX sessions_account ON sessions(account_id);
    )sql",
};
// A new migration needs SCHEMA_VERSION raised with it, or the build stops here. Add entries at the
// end and leave the existing ones alone: a file already at version 2 skips the first two, so an
// edit there would reach new files only.
static_assert(sizeof(MIGRATIONS) / sizeof(MIGRATIONS[0]) == SqliteStore::SCHEMA_VERSION);

// Takes the raw tick count, which is right as long as TimePoint counts in milliseconds. Times are
// stored in the *_ms columns in this form.
long long Millis(TimePoint time) { return time.time_since_epoch().count(); }
TimePoint FromMillis(long long ms) { return TimePoint(std::chrono::milliseconds(ms)); }

} // namespace

// One SQLite connection with its prepared statements.
class SqliteStore::Connection {
public:
    // Owns one prepared statement and keeps count of the parameter to bind next. Bind calls return
    // the statement so they can be chained, and they must follow the order of the placeholders in
    // the SQL text.
    class Statement {
    public:
        Statement(sqlite3* db_, sqlite3_stmt* stmt_) : db(db_), stmt(stmt_) {}
        ~Statement() { sqlite3_finalize(stmt); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Makes the statement ready for another run. An unfinished SELECT keeps its read snapshot
        // open until it is reset, so readers call this when they are done. Clearing the bindings
        // turns parameters that are not bound again into NULL instead of leaving the previous
        // run's values.
        Statement& Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            index = 0;
            return *this;
        }
        Statement& Bind(long long value) {
            // Parameters count from 1, so the index is raised first: after a Reset the first Bind
            // fills parameter 1.
            Check(sqlite3_bind_int64(stmt, ++index, value));
            return *this;
        }
        Statement& Bind(std::string_view text) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away
            // before the statement runs. The length is passed because a view need not end in a
            // zero byte.
            Check(sqlite3_bind_text(stmt, ++index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
            return *this;
        }
        // Empty text becomes NULL: the columns with UNIQUE allow many NULLs but one empty text.
        Statement& BindOrNull(std::string_view text) {
            if (text.empty()) {
                Check(sqlite3_bind_null(stmt, ++index));
                return *this;
            }
            return Bind(text);
        }
        Statement& BindBlob(const void* data, int size) {
            Check(sqlite3_bind_blob(stmt, ++index, data, size, SQLITE_TRANSIENT));
            return *this;
        }
        // True while a row is available.
        bool Step() {
            // A failure throws with SQLite's own message. That text matters: ConflictOf later
            // reads the violated column from it.
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            lastError = rc;
            throw StoreError(std::string("storage: ") + sqlite3_errmsg(db));
        }
        // Steps until the statement is done and drops any rows; a write has not finished before
        // that.
        void Run() {
            while (Step()) {
            }
        }
        // Columns count from 0, unlike parameters. A NULL reads as 0, so use IsNull where the
        // difference matters.
        long long Int(int column) const { return sqlite3_column_int64(stmt, column); }
        bool IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }
        // NULL reads as empty text, the reverse of BindOrNull. The text is fetched before its byte
        // count because the fetch may convert the value and change its length.
        std::string Text(int column) const {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
        }
        // Avoids the copy that Text makes. The view points into SQLite's memory and ends with the
        // next Step or Reset.
        std::string_view TextView(int column) const {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                        : std::string_view();
        }
        TicketHash Hash(int column) const {
            TicketHash hash{};
            // The blob is copied only when its length matches exactly, so a damaged row cannot
            // make memcpy read or write past either end.
            const void* blob = sqlite3_column_blob(stmt, column);
            if (blob && sqlite3_column_bytes(stmt, column) == static_cast<int>(hash.size()))
                std::memcpy(hash.data(), blob, hash.size());
            return hash;
        }
        int LastError() const { return lastError; }
        int ExtendedError() const { return sqlite3_extended_errcode(db); }

    private:
        // Catches binding mistakes such as more Bind calls than the SQL has placeholders.
        void Check(int rc) {
            if (rc != SQLITE_OK) throw StoreError(std::string("storage: ") + sqlite3_errmsg(db));
        }
        sqlite3* db;
        sqlite3_stmt* stmt;
        int index = 0;
        int lastError = 0;
    };

    Connection(const std::string& path, bool readOnly) {
        // Must come before the open below. POSIX drops a process's locks on a file when any
        // descriptor of that file is closed, so doing this while SQLite has the file open could
        // cost it its locks.
        if (!readOnly) RestrictToOwner(path);
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must never use
        // one at the same time. The writer's connection passes from the constructor to the writer
        // thread, and a reader belongs to one lease at a time.
        const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            // SQLite normally hands out a handle even when the open fails. The message belongs to
            // it, so it is copied before the handle is closed.
            std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            db = nullptr;
            throw StoreError("cannot open '" + path + "': " + message);
        }
        // Wait up to five seconds for another connection's lock before failing as busy.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_extended_result_codes(db, 1);
    }
    ~Connection() {
        // The statements have to be finalized first: sqlite3_close refuses to close a connection
        // that still has some, and members are destroyed only after this body.
        statements.clear();
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs SQL text that may hold several statements, such as a migration. Nothing is cached, and
    // the error text is allocated by SQLite, so it is copied and freed here.
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown";
            sqlite3_free(error);
            throw StoreError("storage: " + message);
        }
    }

    // Statements are cached by their text's address: callers pass string literals.
    Statement& Prepare(const char* sql) {
        // The key is the pointer, not the text. A temporary string would not do, since its address
        // may be reused for other SQL and then find the wrong statement. The returned reference
        // stays valid while the map grows because the map holds pointers. Asking for the same SQL
        // again resets the statement, so finish reading its rows first.
        auto it = statements.find(sql);
        if (it == statements.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                throw StoreError(std::string("storage: ") + sqlite3_errmsg(db));
            it = statements.emplace(sql, std::make_unique<Statement>(db, stmt)).first;
        }
        return it->second->Reset();
    }

    long long Changes() const { return sqlite3_changes64(db); }
    long long LastInsertId() const { return sqlite3_last_insert_rowid(db); }
    sqlite3* Raw() const { return db; }

private:
    sqlite3* db = nullptr;
    std::unordered_map<const char*, std::unique_ptr<Statement>> statements;
};

// Holds the one connection that changes the file. The constructor uses it for set-up; from then on
// it belongs to the writer thread until that has been joined.
class SqliteStore::Writer {
public:
    explicit Writer(const std::string& path) : connection(path, false) {}
    Connection connection;
};

SqliteStore::SqliteStore(std::string path_, SqliteStoreOptions options_)
    : path(std::move(path_)), options(options_) {
    writer = std::make_unique<Writer>(path);
    Connection& db = writer->connection;
    // With WAL, readers keep a consistent snapshot while the writer commits, and neither blocks
    // the other.
    db.Exec("PRAGMA journal_mode=WAL");
    // FULL syncs the log at each commit, so a reported change survives a power cut. With NORMAL
    // the latest commits may be lost then, but the file stays consistent.
    db.Exec(options.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // This setting belongs to the connection and has no effect inside a transaction, so it is made
    // here, before the migrations begin theirs.
    db.Exec("PRAGMA foreign_keys=ON");
    // The writer touches the statistics index all over; 64 MiB of cache keeps it from rereading.
    db.Exec("PRAGMA cache_size=-65536");
    {
        auto& version = db.Prepare("PRAGMA user_version");
        // A new file reports version 0 and so goes through every migration. The Reset ends this
        // read before the first transaction.
        openedVersion = version.Step() ? static_cast<int>(version.Int(0)) : 0;
        version.Reset();
    }
    if (openedVersion > SCHEMA_VERSION)
        throw StoreError("'" + path + "' was written by a newer service (schema " + std::to_string(openedVersion) + ")");
    // A file at version 1 enters with v = 1, runs MIGRATIONS[1], which adds the two indexes, and
    // is marked as version 2. The step and its version number commit together, so an interrupted
    // start leaves the file at the old version and the next start repeats that step.
    for (int v = openedVersion; v < SCHEMA_VERSION; ++v) {
        db.Exec("BEGIN IMMEDIATE");
        try {
            db.Exec(MIGRATIONS[v]);
            db.Exec(("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
            db.Exec("COMMIT");
        } catch (...) {
            db.Exec("ROLLBACK");
            throw;
        }
    }
    // Started last: a failed migration then throws with no thread running, and the thread finds
    // the schema ready.
    thread = std::thread([this] { WriterLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        // The flag is set under the queue's mutex so that the writer cannot check it, miss the
        // signal and then sleep for good. Join returns after the remaining changes are committed
        // and their callbacks have run.
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    queueSignal.notify_all();
    if (thread.joinable()) thread.join();
    {
        std::lock_guard lock(readerMutex);
        readers.clear();
    }
    // Closed after the readers: SQLite folds the log back into the main file when the last
    // connection closes, which a read-only connection cannot do. No read may still be running
    // here, as its lease would return a connection to a pool that is going away.
    writer.reset();
}

// Takes the most recently returned connection, which already has its statements prepared, or opens
// a new one. The pool thus grows to the largest number of reads that ever ran at once and keeps
// them until the destructor. Opening happens outside the lock so that it does not hold up other
// readers.
std::unique_ptr<SqliteStore::Connection> SqliteStore::AcquireReader() {
    {
        std::lock_guard lock(readerMutex);
        if (!readers.empty()) {
            auto reader = std::move(readers.back());
            readers.pop_back();
            return reader;
        }
    }
    return std::make_unique<Connection>(path, true);
}

void SqliteStore::ReleaseReader(std::unique_ptr<Connection> reader) {
    std::lock_guard lock(readerMutex);
    readers.push_back(std::move(reader));
}

// Gives a pooled reader back on every path out of a read.
class SqliteStore::ReaderLease {
public:
    explicit ReaderLease(SqliteStore& store_) : store(store_), reader(store_.AcquireReader()) {}
    ~ReaderLease() { store.ReleaseReader(std::move(reader)); }
    ReaderLease(const ReaderLease&) = delete;
    ReaderLease& operator=(const ReaderLease&) = delete;
    Connection& operator*() { return *reader; }

private:
    SqliteStore& store;
    std::unique_ptr<Connection> reader;
};

// Passes on every account, whatever its state, in id order. The same PlayerSummary is filled again
// for each row, so the visitor must copy what it wants to keep.
void SqliteStore::LoadPlayers(const std::function<void(const PlayerSummary&)>& visit) {
    ReaderLease lease(*this);
    auto& s = (*lease).Prepare("SELECT id, playfab_id, display_name, state FROM accounts ORDER BY id");
    PlayerSummary player;
    while (s.Step()) {
        player.accountId = s.Int(0);
        player.playFabId = s.Text(1);
        player.displayName = s.Text(2);
        player.state = static_cast<AccountState>(s.Int(3));
        visit(player);
    }
    // Ends the read before the connection returns to the pool; otherwise it would hold on to an
    // old snapshot and keep the log from being folded back.
    s.Reset();
}

void SqliteStore::LoadStatistics(const std::function<void(const StatisticRow&)>& visit) {
    ReaderLease lease(*this);
    auto& s = (*lease).Prepare("SELECT name, account_id, value, reached_seq, period FROM statistics");
    StatisticRow row;
    while (s.Step()) {
        const std::string_view name = s.TextView(0);
        // The table is stored by name and then account, so neighbouring rows mostly share a name.
        // Comparing through a view saves a string copy per row when it has not changed. Like
        // LoadPlayers, this reuses one row object for all calls.
        if (row.name != name) row.name.assign(name);
        row.accountId = s.Int(1);
        row.value = static_cast<std::int32_t>(s.Int(2));
        row.reachedSeq = static_cast<std::uint64_t>(s.Int(3));
        row.period = s.Int(4);
        visit(row);
    }
    s.Reset();
}

std::vector<SessionRow> SqliteStore::LoadSessions(TimePoint now) {
    ReaderLease lease(*this);
    // A ticket that expires exactly at `now` is left out, the same limit by which
    // CreateSessionChange deletes with <=.
    auto& s = (*lease).Prepare("SELECT ticket_hash, account_id, expires_ms FROM sessions WHERE expires_ms > ?");
    s.Bind(Millis(now));
    std::vector<SessionRow> rows;
    while (s.Step()) rows.push_back({s.Hash(0), s.Int(1), FromMillis(s.Int(2))});
    s.Reset();
    return rows;
}

std::map<std::string, std::string> SqliteStore::LoadTitleData() {
    ReaderLease lease(*this);
    auto& s = (*lease).Prepare("SELECT key, value FROM title_data");
    std::map<std::string, std::string> data;
    while (s.Step()) data[s.Text(0)] = s.Text(1);
    s.Reset();
    return data;
}

std::optional<AccountRecord> SqliteStore::FindAccount(AccountKey key, std::string_view value) {
    static constexpr const char* COLUMNS =
        "SELECT id, playfab_id, username, email, display_name, custom_id, password_hash, contact_email, state, "
        "created_ms, last_login_ms, data_version FROM accounts WHERE ";
    // The texts are static because Prepare caches by address; a string built for each call would
    // break that. Username and email match without regard to ASCII case, as their columns are
    // NOCASE, while custom_id and playfab_id must match exactly. Each of these columns is unique,
    // so one Step is enough.
    static const std::string BY_ID = std::string(COLUMNS) + "id = ?";
    static const std::string BY_USERNAME = std::string(COLUMNS) + "username = ?";
    static const std::string BY_EMAIL = std::string(COLUMNS) + "email = ?";
    static const std::string BY_CUSTOM_ID = std::string(COLUMNS) + "custom_id = ?";
    static const std::string BY_PLAYFAB_ID = std::string(COLUMNS) + "playfab_id = ?";
    ReaderLease lease(*this);
    const std::string* sql = &BY_ID;
    switch (key) {
    case AccountKey::AccountId: sql = &BY_ID; break;
    case AccountKey::Username: sql = &BY_USERNAME; break;
    case AccountKey::Email: sql = &BY_EMAIL; break;
    case AccountKey::CustomId: sql = &BY_CUSTOM_ID; break;
    case AccountKey::PlayFabId: sql = &BY_PLAYFAB_ID; break;
    }
    auto& s = (*lease).Prepare(sql->c_str());
    // An account id arrives as decimal text. Anything that is not a number, or does not fit, makes
    // stoll throw a standard exception and not a StoreError.
    if (key == AccountKey::AccountId) s.Bind(std::stoll(std::string(value)));
    else s.Bind(value);
    std::optional<AccountRecord> found;
    if (s.Step()) {
        AccountRecord a;
        a.accountId = s.Int(0);
        a.playFabId = s.Text(1);
        a.username = s.Text(2);
        a.email = s.Text(3);
        a.displayName = s.Text(4);
        a.customId = s.Text(5);
        a.passwordHash = s.Text(6);
        a.contactEmail = s.Text(7);
        a.state = static_cast<AccountState>(s.Int(8));
        a.created = FromMillis(s.Int(9));
        // NULL means the account has never signed in; lastLogin then keeps its initial value.
        if (!s.IsNull(10)) a.lastLogin = FromMillis(s.Int(10));
        a.dataVersion = static_cast<std::uint32_t>(s.Int(11));
        found = std::move(a);
    }
    s.Reset();
    return found;
}

// An account without data and an unknown account both give an empty map.
std::map<std::string, UserDataRecord> SqliteStore::LoadUserData(std::int64_t accountId) {
    ReaderLease lease(*this);
    auto& s = (*lease).Prepare("SELECT key, value, updated_ms FROM user_data WHERE account_id = ?");
    s.Bind(accountId);
    std::map<std::string, UserDataRecord> data;
    while (s.Step()) data[s.Text(0)] = UserDataRecord{s.Text(1), FromMillis(s.Int(2))};
    s.Reset();
    return data;
}

// Returns at once; the change is not stored yet. `done` runs later on the writer thread, after the
// batch has been committed or has failed. Changes are carried out in the order they were queued.
void SqliteStore::Apply(Change change, std::function<void(ChangeResult)> done) {
    {
        std::lock_guard lock(queueMutex);
        queue.push_back({std::move(change), std::move(done)});
        ++queuedCount;
    }
    queueSignal.notify_one();
}

void SqliteStore::Flush() {
    std::unique_lock lock(queueMutex);
    // Waits for what was queued before this call, not for later changes: with 7 queued and 4
    // finished it returns once 7 are finished, even if 9 are queued by then. A batch may jump past
    // the target, hence >=. Do not call this from a `done` callback: the writer thread would wait
    // for its own batch.
    const std::uint64_t target = queuedCount;
    flushSignal.wait(lock, [&] { return finishedCount >= target; });
}

std::uint64_t SqliteStore::CommitCount() const {
    std::lock_guard lock(queueMutex);
    return commits;
}

// Moves changes from the queue to CommitBatch, one batch per round. Changes that arrive during a
// commit gather in the queue and share the next one, so many small changes cost few disk syncs.
void SqliteStore::WriterLoop() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(queueMutex);
            queueSignal.wait(lock, [&] { return stopping || !queue.empty(); });
            // Stopping alone does not end the loop; the queue must be empty too, so changes queued
            // before shutdown are still stored.
            if (queue.empty() && stopping) return;
            // With 10 changes waiting and maxBatch 4, the rounds take 4, 4 and 2. maxBatch must be
            // above 0, or the queue would never shrink.
            const std::size_t take = std::min(queue.size(), options.maxBatch);
            batch.clear();
            batch.reserve(take);
            for (std::size_t i = 0; i < take; ++i) {
                batch.push_back(std::move(queue.front()));
                queue.pop_front();
            }
        }
        // Runs without the lock, so Apply can go on queueing while the disk works.
        CommitBatch(batch);
        {
            std::lock_guard lock(queueMutex);
            // Counted after CommitBatch, so by the time Flush returns the callbacks have run as
            // well.
            finishedCount += batch.size();
            ++commits;
        }
        flushSignal.notify_all();
    }
}

namespace {

// SQLite names the column in its message, as in "UNIQUE constraint failed: accounts.email", which
// gives Conflict::Email. The names must stay the same as in MIGRATIONS. Any other failure, a
// foreign key for instance, gives None.
Conflict ConflictOf(const std::string& message) {
    if (message.find("accounts.username") != std::string::npos) return Conflict::Username;
    if (message.find("accounts.email") != std::string::npos) return Conflict::Email;
    if (message.find("accounts.display_name") != std::string::npos) return Conflict::DisplayName;
    if (message.find("accounts.custom_id") != std::string::npos) return Conflict::CustomId;
    if (message.find("accounts.playfab_id") != std::string::npos) return Conflict::PlayFabId;
    return Conflict::None;
}

} // namespace

// Stores a batch in one transaction and reports each change separately. A change that fails is
// undone alone and the others go on; if the transaction itself fails, every change of the batch is
// reported as failed.
void SqliteStore::CommitBatch(std::vector<Pending>& batch) {
    Connection& db = writer->connection;
    std::vector<ChangeResult> results(batch.size());
    bool committed = false;
    try {
        db.Exec("BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            ChangeResult& result = results[i];
            // A change of one statement is atomic by itself; the others get a savepoint.
            const bool several = std::visit(
                [](const auto& c) {
                    using C = std::decay_t<decltype(c)>;
                    // A statistics change with a single row is one statement and needs no
                    // savepoint; with two or more rows, a failure in the second must undo the
                    // first too.
                    if constexpr (std::is_same_v<C, SetStatisticChange>) return c.rows.size() > 1;
                    return !(std::is_same_v<C, SetTitleDataChange> || std::is_same_v<C, SetContactEmailChange> ||
                             std::is_same_v<C, RecordRecoveryChange>);
                },
                batch[i].change);
            if (several) db.Prepare("SAVEPOINT change").Run();
            try {
                std::visit(
                    [&](auto& c) {
                        using C = std::decay_t<decltype(c)>;
                        if constexpr (std::is_same_v<C, CreateAccountChange>) {
                            const AccountRecord& a = c.account;
                            auto& s = db.Prepare(
                                "INSERT INTO accounts(playfab_id, username, email, display_name, custom_id, "
                                "password_hash, contact_email, state, created_ms, last_login_ms) "
                                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                            s.Bind(a.playFabId).BindOrNull(a.username).BindOrNull(a.email).BindOrNull(a.displayName);
                            s.BindOrNull(a.customId).BindOrNull(a.passwordHash).BindOrNull(a.contactEmail);
                            s.Bind(static_cast<long long>(a.state)).Bind(Millis(a.created));
                            // An account created together with a session counts as signed in at
                            // its creation time; without one, last_login_ms stays NULL.
                            if (c.session) s.Bind(Millis(a.created));
                            else s.BindOrNull({});
                            s.Run();
                            // The id is assigned by SQLite in this insert, so the session below
                            // uses it and not an id from the change.
                            result.accountId = db.LastInsertId();
                            if (c.session) {
                                auto& t = db.Prepare(
                                    "INSERT INTO sessions(ticket_hash, account_id, expires_ms) VALUES(?, ?, ?)");
                                t.BindBlob(c.session->ticketHash.data(), static_cast<int>(c.session->ticketHash.size()));
                                t.Bind(result.accountId).Bind(Millis(c.session->expires)).Run();
                            }
                        } else if constexpr (std::is_same_v<C, CreateSessionChange>) {
                            // Foreign keys are on, so a session for an account that does not exist
                            // fails at this insert.
                            auto& t = db.Prepare(
                                "INSERT INTO sessions(ticket_hash, account_id, expires_ms) VALUES(?, ?, ?)");
                            t.BindBlob(c.session.ticketHash.data(), static_cast<int>(c.session.ticketHash.size()));
                            t.Bind(c.session.accountId).Bind(Millis(c.session.expires)).Run();
                            db.Prepare("UPDATE accounts SET last_login_ms = ? WHERE id = ?")
                                .Bind(Millis(c.loginTime))
                                .Bind(c.session.accountId)
                                .Run();
                            // Expired tickets of this account go with the new sign-in.
                            db.Prepare("DELETE FROM sessions WHERE account_id = ? AND expires_ms <= ?")
                                .Bind(c.session.accountId)
                                .Bind(Millis(c.loginTime))
                                .Run();
                        } else if constexpr (std::is_same_v<C, SetStatisticChange>) {
                            // There is one row per statistic and account, so a new value replaces
                            // the old one together with its sequence number and period.
                            for (const StatisticRow& row : c.rows)
                                db.Prepare("INSERT INTO statistics(name, account_id, value, reached_seq, period) "
                                           "VALUES(?, ?, ?, ?, ?) ON CONFLICT(name, account_id) DO UPDATE SET "
                                           "value = excluded.value, reached_seq = excluded.reached_seq, "
                                           "period = excluded.period")
                                    .Bind(row.name)
                                    .Bind(row.accountId)
                                    .Bind(static_cast<long long>(row.value))
                                    .Bind(static_cast<long long>(row.reachedSeq))
                                    .Bind(row.period)
                                    .Run();
                        } else if constexpr (std::is_same_v<C, SetUserDataChange>) {
                            // Removals come first: a key that is both removed and set ends up
                            // stored with its new value.
                            for (const auto& key : c.removeKeys)
                                db.Prepare("DELETE FROM user_data WHERE account_id = ? AND key = ?")
                                    .Bind(c.accountId)
                                    .Bind(key)
                                    .Run();
                            for (const auto& [key, value] : c.values)
                                db.Prepare("INSERT INTO user_data(account_id, key, value, updated_ms) VALUES(?, ?, ?, ?) "
                                           "ON CONFLICT(account_id, key) DO UPDATE SET value = excluded.value, "
                                           "updated_ms = excluded.updated_ms")
                                    .Bind(c.accountId)
                                    .Bind(key)
                                    .Bind(value)
                                    .Bind(Millis(c.updated))
                                    .Run();
                            // The version goes up once per change, however many keys it touches,
                            // and is read back in the same transaction so that the caller gets the
                            // number belonging to this change.
                            db.Prepare("UPDATE accounts SET data_version = data_version + 1 WHERE id = ?")
                                .Bind(c.accountId)
                                .Run();
                            auto& v = db.Prepare("SELECT data_version FROM accounts WHERE id = ?").Bind(c.accountId);
                            // The update of a missing account touches no row and raises no error,
                            // so the missing row is noticed here.
                            if (!v.Step()) throw StoreError("storage: no such account");
                            result.dataVersion = static_cast<std::uint32_t>(v.Int(0));
                            v.Reset();
                        } else if constexpr (std::is_same_v<C, SetTitleDataChange>) {
                            db.Prepare("INSERT INTO title_data(key, value) VALUES(?, ?) "
                                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
                                .Bind(c.key)
                                .Bind(c.value)
                                .Run();
                        } else if constexpr (std::is_same_v<C, SetContactEmailChange>) {
                            db.Prepare("UPDATE accounts SET contact_email = ? WHERE id = ?")
                                .Bind(c.email)
                                .Bind(c.accountId)
                                .Run();
                        } else if constexpr (std::is_same_v<C, RecordRecoveryChange>) {
                            // The first ? is parameter 1, both ?1 reuse it, and the last ? becomes
                            // parameter 2, so two Bind calls fill all four places. The request is
                            // recorded with a NULL account when no address matches. Contact
                            // addresses are not unique, hence the LIMIT; COLLATE NOCASE is spelled
                            // out because that column, unlike email, does not have it.
                            db.Prepare("INSERT INTO recovery_requests(email, account_id, requested_ms) VALUES(?, "
                                       "(SELECT id FROM accounts WHERE email = ?1 OR contact_email = ?1 "
                                       "COLLATE NOCASE LIMIT 1), ?)")
                                .Bind(c.email)
                                .Bind(Millis(c.requested))
                                .Run();
                        } else if constexpr (std::is_same_v<C, SetAccountStateChange>) {
                            db.Prepare("UPDATE accounts SET state = ? WHERE id = ?")
                                .Bind(static_cast<long long>(c.state))
                                .Bind(c.accountId)
                                .Run();
                            // An UPDATE that matches nothing is no error for SQLite, so the row
                            // count tells whether the account exists.
                            if (db.Changes() == 0) throw StoreError("storage: no such account");
                            // The account's row stays, marked as deleted, so its username, email
                            // and other unique values remain taken. Its tickets, statistics and
                            // user data are removed.
                            if (c.state == AccountState::Deleted) {
                                db.Prepare("DELETE FROM sessions WHERE account_id = ?").Bind(c.accountId).Run();
                                db.Prepare("DELETE FROM statistics WHERE account_id = ?").Bind(c.accountId).Run();
                                db.Prepare("DELETE FROM user_data WHERE account_id = ?").Bind(c.accountId).Run();
                            }
                        }
                    },
                    batch[i].change);
                // Merges the change into the surrounding transaction; it reaches the file only
                // with the COMMIT.
                if (several) db.Prepare("RELEASE change").Run();
            } catch (const StoreError& e) {
                if (several) {
                    // ROLLBACK TO undoes the change but leaves the savepoint open, so it has to be
                    // released as well. If either statement throws, as when SQLite has already
                    // rolled back the whole transaction, the outer handler fails the batch.
                    db.Prepare("ROLLBACK TO change").Run();
                    db.Prepare("RELEASE change").Run();
                }
                // Drops what the change had already filled in: if the account insert gave id 42
                // and the session insert then failed, 42 must not be reported.
                result = ChangeResult{};
                result.ok = false;
                result.conflict = ConflictOf(e.what());
            }
        }
        db.Exec("COMMIT");
        committed = true;
    } catch (const StoreError& e) {
        // The whole commit failed: nothing of this batch is stored.
        engine::Log::Error(std::string("backend store: a commit of ") + std::to_string(batch.size()) +
                           " changes failed: " + e.what());
        // This fails when no transaction is open, for instance because BEGIN itself failed. There
        // is nothing to undo then, so the error is dropped.
        try {
            db.Exec("ROLLBACK");
        } catch (const StoreError&) {
        }
    }
    // Callbacks run after the transaction has ended, in queue order, on the writer thread. A slow
    // one holds up every later commit.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        ChangeResult result = results[i];
        // A change that went through by itself is lost with the transaction: if three succeed and
        // COMMIT fails, all three are reported as failed.
        if (!committed) result = ChangeResult{false, Conflict::None, 0, 0};
        if (batch[i].done) batch[i].done(result);
    }
}

} // namespace backend
