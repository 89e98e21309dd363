#pragma once
// The default transport: the service runs inside the hub, on a worker thread of its own, so no
// server is needed and the main thread never waits for a password hash or a commit.
//
// Testing hooks (Hooks()): a manual service clock, replies held back and released in a chosen
// order, the next request of a name failed with a chosen code, and a record of every request
// received (password fields removed).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/Clock.h"
#include "services/backend/GameService.h"
#include "services/backend/ServiceRouter.h"
#include "services/backend/SqliteStore.h"
#include "services/backend/Transport.h"

namespace backend {

class InProcessTransport;

struct RecordedRequest {
    std::string request;
    nlohmann::json body; // without "Password"
    bool withSession = false;
};

struct HeldReply {
    std::uint64_t id = 0;
    std::string request;
};

class InProcessHooks {
public:
    // The service's clock stands at `time` from now on (until Advance or another Set).
    void SetClock(TimePoint time);
    // "2026-12-30T23:59:59Z"; false when the text is not such a time.
    bool SetClock(const std::string& iso8601);
    void AdvanceClock(std::chrono::milliseconds delta);

    // The next request of this wire name sent after this call fails with `code` without
    // reaching the service.
    void FailNext(const std::string& request, PlayFabErrorCode code);

    // While holding, finished replies wait in arrival order instead of being delivered.
    void HoldReplies(bool hold);
    std::vector<HeldReply> Held() const;
    // Delivers one held reply; false for an unknown id.
    bool Release(std::uint64_t id);
    // Delivers every held reply, in arrival order.
    void ReleaseAll();

    std::vector<RecordedRequest> Requests() const;
    // True when a request of this name arrived since the previous call of this method (of any
    // name); the next call looks only at later requests.
    bool ReceivedSinceLastCheck(const std::string& request);

    // Sets a player's statistic to exactly this value. `player`: PlayFabId or display name.
    bool SetStatistic(const std::string& player, const std::string& statisticName, std::int32_t value);

    // Waits until every sent request has finished (held replies count as finished).
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    friend class InProcessTransport;
    explicit InProcessHooks(InProcessTransport& owner_) : owner(owner_) {}
    InProcessTransport& owner;
};

class InProcessTransport final : public Transport, public std::enable_shared_from_this<InProcessTransport> {
public:
    // A service on the SQLite file `dataFile` with a ManualClock that follows the system clock
    // until a test sets it. Session expiry keeps to the system clock.
    static std::shared_ptr<InProcessTransport> Open(const std::string& dataFile, ServiceOptions options = {},
                                                    SqliteStoreOptions storeOptions = {});

    InProcessTransport(std::shared_ptr<GameService> service, std::shared_ptr<ManualClock> clock);
    ~InProcessTransport() override;
    InProcessTransport(const InProcessTransport&) = delete;
    InProcessTransport& operator=(const InProcessTransport&) = delete;

    void Send(Envelope envelope, std::function<void(WireReply)> done) override;

    InProcessHooks& Hooks() { return hooks; }
    GameService& Service() { return *service; }

private:
    friend class InProcessHooks;
    struct Job {
        Envelope envelope;
        std::function<void(WireReply)> done;
        std::optional<PlayFabErrorCode> failWith; // decided when sent, so it is the next one sent
    };
    struct Held {
        std::uint64_t id;
        std::string request;
        std::function<void()> deliver;
    };
    void WorkerLoop();
    void Finish(const std::string& request, std::function<void(WireReply)> done, WireReply reply);

    std::shared_ptr<GameService> service;
    std::shared_ptr<ManualClock> clock;
    ServiceRouter router;
    InProcessHooks hooks{*this};

    mutable std::mutex mutex;
    std::condition_variable jobSignal;
    std::condition_variable idleSignal;
    std::deque<Job> jobs;
    std::size_t inFlight = 0;
    bool stopping = false;
    std::multimap<std::string, PlayFabErrorCode> failNext;
    bool holding = false;
    std::vector<Held> held;
    std::uint64_t nextHeldId = 1;
    std::vector<RecordedRequest> recorded;
    std::size_t checkedUpTo = 0;
    std::thread worker;
};

} // namespace backend
