#pragma once
// The service's store in one SQLite file: WAL journal, schema version in user_version with
// migrations applied at open, parameterised statements only. Changes are committed by one
// writer thread that takes every queued change into one transaction (group commit); each
// change runs inside its own savepoint, so a refused change leaves nothing in the shared commit.
// Reads use a pool of read-only connections and see only committed data.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/Store.h"

struct sqlite3;

namespace backend {

struct SqliteStoreOptions {
    // false (NORMAL): a commit survives the process being killed, and the file stays sound if
    // the machine loses power, but the last commits may then be gone. true (FULL): every commit
    // waits for the disk, so it also survives a power loss (about 1 ms per commit here).
    bool syncEveryCommit = false;
    // Most changes taken into one commit.
    std::size_t maxBatch = 8192;
};

class SqliteStore final : public Store {
public:
    static constexpr int SCHEMA_VERSION = 2;

    // Opens or creates the file and migrates it. Throws StoreError when the file cannot be
    // opened or was written by a newer schema.
    explicit SqliteStore(std::string path, SqliteStoreOptions options = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void LoadPlayers(const std::function<void(const PlayerSummary&)>& visit) override;
    void LoadStatistics(const std::function<void(const StatisticRow&)>& visit) override;
    std::vector<SessionRow> LoadSessions(TimePoint now) override;
    std::map<std::string, std::string> LoadTitleData() override;
    std::optional<AccountRecord> FindAccount(AccountKey key, std::string_view value) override;
    std::map<std::string, UserDataRecord> LoadUserData(std::int64_t accountId) override;
    void Apply(Change change, std::function<void(ChangeResult)> done) override;
    void Flush() override;

    const std::string& Path() const { return path; }
    // Schema version found in the file before migrating (0 for a new file).
    int OpenedVersion() const { return openedVersion; }
    std::uint64_t CommitCount() const;

private:
    struct Pending {
        Change change;
        std::function<void(ChangeResult)> done;
    };
    class Connection;
    class Writer;
    class ReaderLease;

    std::unique_ptr<Connection> AcquireReader();
    void ReleaseReader(std::unique_ptr<Connection> reader);
    void WriterLoop();
    void CommitBatch(std::vector<Pending>& batch);

    std::string path;
    SqliteStoreOptions options;
    int openedVersion = 0;

    std::unique_ptr<Writer> writer;
    std::mutex readerMutex;
    std::vector<std::unique_ptr<Connection>> readers;

    mutable std::mutex queueMutex;
    std::condition_variable queueSignal;
    std::condition_variable flushSignal;
    std::deque<Pending> queue;
    std::uint64_t queuedCount = 0;
    std::uint64_t finishedCount = 0;
    std::uint64_t commits = 0;
    bool stopping = false;
    std::thread thread;
};

} // namespace backend
