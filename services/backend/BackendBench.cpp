// Backend throughput and latency with a large board: durable statistic updates (group commit
// and one transaction each), around-player reads, the start-up rebuild, password sign-in, and
// HTTP on loopback with 16 concurrent clients.
//
// Players: HUB_BENCH_PLAYERS (default 1,000,000). The seeded file is kept in the temp folder and
// reused by later runs with the same player count.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <random>
#include <thread>

#include "services/backend/GameService.h"
#include "services/backend/HttpServer.h"
#include "services/backend/ServiceRouter.h"
#include "services/backend/SqliteStore.h"

namespace backend {
namespace {

// Sign-ins attempted by each Bench. It is also the lowest player count, so that the accounts
// bench-1 to bench-1000 exist in the seeded file.
constexpr int SESSIONS = 1000;
const char* const STATISTIC = "Puntuation";

int Players() {
    // Text that is not a number reads as 0 and is raised to the minimum, so both "abc" and "50"
    // give 1000 players; only an unset variable gives the million.
    const char* text = std::getenv("HUB_BENCH_PLAYERS");
    return text ? std::max(SESSIONS, std::atoi(text)) : 1'000'000;
}

std::string DataFile() {
    // The player count is part of the name, so runs of different sizes keep separate files.
    return (std::filesystem::temp_directory_path() / ("hub-backend-bench-" + std::to_string(Players()) + ".db")).string();
}

// Creates the players (custom-id accounts "bench-<i>", display name "player<i>") with one value
// each on STATISTIC, unless the file already holds them.
void Seed() {
    const std::string path = DataFile();
    if (std::filesystem::exists(path)) {
        // The probe lives only in this block, so its store is closed before the files are removed
        // below.
        SqliteStore probe(path);
        std::size_t rows = 0;
        probe.LoadStatistics([&](const StatisticRow&) { ++rows; });
        // Compares the number of rows, not their values: scores changed by earlier update runs do
        // not force a new seed, while a file left half filled is built again.
        if (rows == static_cast<std::size_t>(Players())) return;
    }
    std::filesystem::remove(path);
    // SQLite's write-ahead log and shared-memory file belong to the old database and must not be
    // left beside a new one. Removing a file that does not exist is no error.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    SqliteStore store(path, SqliteStoreOptions{false, 20000});
    // A fixed seed gives the same scores each time a file of a given size is built.
    std::mt19937 random(7);
    const auto now = TimePoint(std::chrono::milliseconds(1'800'000'000'000LL));
    for (int i = 1; i <= Players(); ++i) {
        AccountRecord a;
        a.playFabId = "B" + std::to_string(1'000'000'000'000LL + i);
        a.customId = "bench-" + std::to_string(i);
        a.displayName = "player" + std::to_string(i);
        a.created = now;
        store.Apply(CreateAccountChange{std::move(a), std::nullopt}, nullptr);
    }
    store.Flush();
    for (int i = 1; i <= Players(); ++i) {
        // The account records above are given no number, so using i here counts on a fresh file
        // numbering its accounts from 1 in the order they were applied.
        SetStatisticChange c;
        // Scores run from 0 to 999,999, so at the default player count many players share a score.
        c.rows.push_back(StatisticRow{i, STATISTIC, static_cast<std::int32_t>(random() % 1'000'000),
                                      static_cast<std::uint64_t>(i), 0});
        store.Apply(std::move(c), nullptr);
    }
    store.Flush();
}

// An open store and service on the seeded file, with the session tickets that the benchmarks pick
// from. Members are destroyed in reverse order, so the service goes before this struct lets go of
// the store.
struct Bench {
    std::shared_ptr<SqliteStore> store;
    std::unique_ptr<GameService> service;
    std::vector<std::string> tickets;

    explicit Bench(SqliteStoreOptions storeOptions = {}) {
        Seed();
        store = std::make_shared<SqliteStore>(DataFile(), storeOptions);
        service = std::make_unique<GameService>(store, std::make_shared<SystemClock>());
        std::vector<std::future<Outcome<LoginResult>>> logins;
        for (int i = 1; i <= SESSIONS; ++i) {
            // Held by shared pointer so that the callback can be copied and can outlive this loop
            // step.
            auto p = std::make_shared<std::promise<Outcome<LoginResult>>>();
            logins.push_back(p->get_future());
            service->LoginWithCustomID({"HUB", "bench-" + std::to_string(i), false},
                                       [p](Outcome<LoginResult> o) { p->set_value(std::move(o)); });
        }
        // All sign-ins are sent before the first wait, so they are in flight together. Index 0 of
        // the outcome is the success case; a failed sign-in adds no ticket, so positions need not
        // match player numbers. The random picks below need at least one ticket and the HTTP
        // benchmark needs 16.
        for (auto& f : logins) {
            auto o = f.get();
            if (o.index() == 0) tickets.push_back(std::get<0>(o).SessionTicket);
        }
    }
};

// The default store settings.
Bench& Shared() {
    // Built on first use and kept until exit. The benchmarks call this before their timed loop, so
    // seeding and sign-ins are not measured.
    static Bench bench;
    return bench;
}

// Sorts the caller's vector in place and returns one of its samples without interpolating, as the
// index p * (n - 1) is cut to a whole number. With 20 values and p = 0.5 the index is 9.5, cut to
// 9, which is the tenth smallest value.
double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// Many updates in flight at once, as a busy server sees them; each completes when durable.
void RunUpdates(benchmark::State& state, Bench& bench, int batch) {
    // The same seed in each call gives the store settings the same sequence of scores and, with
    // equally many tickets, the same players.
    std::mt19937 random(1);
    for (auto _ : state) {
        // The callbacks refer to these locals, so the iteration has to wait for the last of them.
        // Only the callback that brings the count to 0 sets the promise, because setting it twice
        // would throw.
        std::atomic<int> left{batch};
        std::promise<void> all;
        for (int i = 0; i < batch; ++i) {
            UpdatePlayerStatisticsRequest r;
            r.Statistics.push_back({STATISTIC, static_cast<std::int32_t>(random() % 100), std::nullopt});
            bench.service->UpdatePlayerStatistics(bench.tickets[random() % bench.tickets.size()], r,
                                                  [&](Outcome<UpdatePlayerStatisticsResult> o) {
                                                      // Stops the whole run, as a rejected update would
                                                      // otherwise be counted as throughput.
                                                      if (o.index() != 0) std::abort();
                                                      if (--left == 0) all.set_value();
                                                  });
        }
        all.get_future().wait();
    }
    // Counts updates, not batches: 5 iterations of 50000 make 250,000 items.
    state.SetItemsProcessed(state.iterations() * batch);
}

// NORMAL: durable when the process dies; FULL: also when the machine loses power.
void BM_DurableUpdates_GroupCommit_SyncNormal(benchmark::State& state) { RunUpdates(state, Shared(), 50000); }
// Wall time is the measure because this thread spends much of a batch waiting, which its CPU time
// would not show.
BENCHMARK(BM_DurableUpdates_GroupCommit_SyncNormal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DurableUpdates_GroupCommit_SyncFull(benchmark::State& state) {
    // Static, so that opening the store and signing in happen once, outside the timed loop, even
    // if this function is called again.
    static Bench full(SqliteStoreOptions{true, 8192});
    RunUpdates(state, full, 50000);
}
BENCHMARK(BM_DurableUpdates_GroupCommit_SyncFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DurableUpdates_OneTransactionEach_SyncNormal(benchmark::State& state) {
    static Bench single(SqliteStoreOptions{false, 1});
    RunUpdates(state, single, 20000);
}
BENCHMARK(BM_DurableUpdates_OneTransactionEach_SyncNormal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_DurableUpdates_OneTransactionEach_SyncFull(benchmark::State& state) {
    static Bench single(SqliteStoreOptions{true, 1});
    // A much smaller batch than the others, since each update here pays for its own transaction
    // and full sync.
    RunUpdates(state, single, 2000);
}
BENCHMARK(BM_DurableUpdates_OneTransactionEach_SyncFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_AroundPlayer(benchmark::State& state) {
    Bench& bench = Shared();
    std::mt19937 random(2);
    std::vector<double> micros;
    // Room for more samples than the 200000 iterations set below, so the vector does not
    // reallocate during the measurement.
    micros.reserve(1'000'000);
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        bench.service->GetLeaderboardAroundPlayer(bench.tickets[random() % bench.tickets.size()],
                                                  {STATISTIC, "", std::nullopt},
                                                  [](Outcome<GetLeaderboardAroundPlayerResult> o) {
                                                      benchmark::DoNotOptimize(o);
                                                  });
        // The clock stops when the call returns, without waiting for the callback, so the answer
        // is included only as far as it is produced inside the call.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_AroundPlayer)->Iterations(200000);

void BM_RebuildAtStart(benchmark::State& state) {
    // Called for its effect: the file is seeded before the loop starts, so the rebuild is timed
    // without it.
    Shared();
    double ranks = 0, start = 0;
    for (auto _ : state) {
        // Opens a second store and service on the same file. The counters take the service's own
        // figures; the benchmark's time also covers opening the store and tearing both down.
        auto store = std::make_shared<SqliteStore>(DataFile());
        GameService service(store, std::make_shared<SystemClock>());
        ranks = service.RebuildSeconds();
        start = service.StartSeconds();
    }
    state.counters["ranks_s"] = ranks;
    state.counters["start_s"] = start;
    state.counters["players"] = Players();
}
BENCHMARK(BM_RebuildAtStart)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PasswordSignInAndOtherRequests(benchmark::State& state) {
    Bench& bench = Shared();
    // The file is kept between runs, so a fixed name would already be taken the second time. The
    // random number makes a clash unlikely.
    const std::string name = "bench" + std::to_string(std::random_device{}() % 100000000);
    std::promise<void> registered;
    bench.service->RegisterPlayFabUser({"HUB", name, name + "@bench.test", "secret12", ""},
                                       [&](Outcome<RegisterPlayFabUserResult>) { registered.set_value(); });
    registered.get_future().wait();
    std::vector<double> signInMs, otherMs;
    std::string ticket;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        std::promise<void> done;
        bench.service->LoginWithPlayFab({"HUB", name, "secret12"}, [&](Outcome<LoginResult> o) {
            // Written in the callback and read only after the wait on done, which orders the two.
            if (o.index() == 0) ticket = std::get<0>(o).SessionTicket;
            done.set_value();
        });
        done.get_future().wait();
        signInMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        started = std::chrono::steady_clock::now();
        std::promise<void> info, data, profile;
        bench.service->GetAccountInfo(ticket, {}, [&](Outcome<GetAccountInfoResult>) { info.set_value(); });
        bench.service->GetUserData(ticket, {}, [&](Outcome<GetUserDataResult>) { data.set_value(); });
        bench.service->GetPlayerProfile(ticket, {"", {true, true}}, [&](Outcome<GetPlayerProfileResult>) { profile.set_value(); });
        info.get_future().wait();
        data.get_future().wait();
        profile.get_future().wait();
        // The three reads overlap, and a third of their joint time is recorded: 1.5 ms for all
        // three gives 0.5 ms. It is a share of the total, not the latency of one read.
        otherMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() / 3);
    }
    state.counters["signin_ms_p50"] = Percentile(signInMs, 0.5);
    state.counters["read_ms_p50"] = Percentile(otherMs, 0.5);
}
BENCHMARK(BM_PasswordSignInAndOtherRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// 16 clients, each with one kept-alive connection, alternating a summed update and an
// around-player read. Bounded: 4000 requests per client or 20 s.
void BM_Http16Clients(benchmark::State& state) {
    Bench& bench = Shared();
    ServiceRouter router(*bench.service);
    HttpServerOptions options;
    // More threads than the 16 kept-alive connections, so that one client need not wait for
    // another to finish.
    options.threads = 32;
    HttpServer server(router, options);
    const int port = server.Start();
    if (port == 0) {
        state.SkipWithError("cannot bind");
        return;
    }
    constexpr int CLIENTS = 16, REQUESTS = 4000;
    std::vector<double> all;
    double seconds = 0;
    std::size_t failures = 0;
    for (auto _ : state) {
        // Each client appends to its own vector, so samples need no lock; they are merged after
        // the join.
        std::vector<std::vector<double>> micros(CLIENTS);
        std::atomic<std::size_t> failed{0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto started = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < CLIENTS; ++c)
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                httplib::Headers auth{{"X-Authorization", bench.tickets[static_cast<std::size_t>(c)]}};
                const std::string update = R"({"Statistics":[{"StatisticName":"Puntuation","Value":1}]})";
                const std::string around = R"({"StatisticName":"Puntuation"})";
                // Even steps send an update and odd ones a read, so a full run makes 2000 of each.
                // The deadline is looked at only between requests, so one already started still
                // runs to its end.
                for (int i = 0; i < REQUESTS && std::chrono::steady_clock::now() < deadline; ++i) {
                    const auto t0 = std::chrono::steady_clock::now();
                    auto r = i % 2 == 0
                                 ? client.Post("/Client/UpdatePlayerStatistics", auth, update, "application/json")
                                 : client.Post("/Client/GetLeaderboardAroundPlayer", auth, around, "application/json");
                    // A request without any response tests false, which has to be checked before
                    // the status is read. Failed requests are timed too and count in
                    // requests_per_s.
                    if (!r || r->status != 200) ++failed;
                    micros[static_cast<std::size_t>(c)].push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                }
            });
        for (auto& t : threads) t.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (auto& m : micros) all.insert(all.end(), m.begin(), m.end());
        failures = failed.load();
    }
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_us"] = Percentile(all, 0.5);
    state.counters["p99_us"] = Percentile(all, 0.99);
    state.counters["failures"] = static_cast<double>(failures);
    server.Stop();
}
// Keep this at one iteration: samples pile up over iterations while seconds and failures hold only
// the last one, so the rate would no longer match.
BENCHMARK(BM_Http16Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace backend

BENCHMARK_MAIN();
