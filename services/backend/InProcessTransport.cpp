#include "services/backend/InProcessTransport.h"

namespace backend {

std::shared_ptr<InProcessTransport> InProcessTransport::Open(const std::string& dataFile, ServiceOptions options,
                                                             SqliteStoreOptions storeOptions) {
    auto clock = std::make_shared<ManualClock>();
    auto store = std::make_shared<SqliteStore>(dataFile, storeOptions);
    // Sessions follow the real clock, so scripts may move the service clock by days.
    auto service = std::make_shared<GameService>(store, clock, std::move(options), std::make_shared<SystemClock>());
    return std::make_shared<InProcessTransport>(std::move(service), std::move(clock));
}

InProcessTransport::InProcessTransport(std::shared_ptr<GameService> service_, std::shared_ptr<ManualClock> clock_)
    : service(std::move(service_)), clock(std::move(clock_)), router(*service) {
    worker = std::thread([this] { WorkerLoop(); });
}

InProcessTransport::~InProcessTransport() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    jobSignal.notify_all();
    if (worker.joinable()) worker.join();
    // Changes still committing call back into this object: wait for them.
    service->Flush();
}

void InProcessTransport::Send(Envelope envelope, std::function<void(WireReply)> done) {
    RecordedRequest record;
    record.request = envelope.request;
    record.body = envelope.body;
    if (record.body.is_object()) record.body.erase("Password");
    record.withSession = !envelope.sessionTicket.empty();
    {
        std::lock_guard lock(mutex);
        recorded.push_back(std::move(record));
        ++inFlight;
        std::optional<PlayFabErrorCode> failWith;
        auto it = failNext.find(envelope.request);
        if (it != failNext.end()) {
            failWith = it->second;
            failNext.erase(it);
        }
        jobs.push_back({std::move(envelope), std::move(done), failWith});
    }
    jobSignal.notify_one();
}

void InProcessTransport::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            jobSignal.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        const std::string name = job.envelope.request;
        if (job.failWith) {
            Finish(name, std::move(job.done),
                   ServiceRouter::ErrorReply(PlayFabError::Make(*job.failWith, "Failed on purpose by a test")));
            continue;
        }
        router.Handle(job.envelope, [this, name, done = std::move(job.done)](WireReply reply) mutable {
            Finish(name, std::move(done), std::move(reply));
        });
    }
}

void InProcessTransport::Finish(const std::string& request, std::function<void(WireReply)> done, WireReply reply) {
    std::function<void()> deliver = [done = std::move(done), reply = std::move(reply)]() mutable { done(std::move(reply)); };
    {
        std::lock_guard lock(mutex);
        if (holding) {
            held.push_back({nextHeldId++, request, std::move(deliver)});
            deliver = nullptr;
        }
    }
    if (deliver) deliver();
    {
        std::lock_guard lock(mutex);
        --inFlight;
    }
    idleSignal.notify_all();
}

void InProcessHooks::SetClock(TimePoint time) { owner.clock->Set(time); }

bool InProcessHooks::SetClock(const std::string& iso8601) {
    TimePoint time;
    if (!ParseIsoTime(iso8601, time)) return false;
    SetClock(time);
    return true;
}

void InProcessHooks::AdvanceClock(std::chrono::milliseconds delta) { owner.clock->Advance(delta); }

void InProcessHooks::FailNext(const std::string& request, PlayFabErrorCode code) {
    std::lock_guard lock(owner.mutex);
    owner.failNext.emplace(request, code);
}

void InProcessHooks::HoldReplies(bool hold) {
    std::lock_guard lock(owner.mutex);
    owner.holding = hold;
}

std::vector<HeldReply> InProcessHooks::Held() const {
    std::lock_guard lock(owner.mutex);
    std::vector<HeldReply> list;
    for (const auto& h : owner.held) list.push_back({h.id, h.request});
    return list;
}

bool InProcessHooks::Release(std::uint64_t id) {
    std::function<void()> deliver;
    {
        std::lock_guard lock(owner.mutex);
        for (auto it = owner.held.begin(); it != owner.held.end(); ++it) {
            if (it->id != id) continue;
            deliver = std::move(it->deliver);
            owner.held.erase(it);
            break;
        }
    }
    if (!deliver) return false;
    deliver();
    return true;
}

void InProcessHooks::ReleaseAll() {
    std::vector<InProcessTransport::Held> all;
    {
        std::lock_guard lock(owner.mutex);
        all.swap(owner.held);
    }
    for (auto& h : all) h.deliver();
}

std::vector<RecordedRequest> InProcessHooks::Requests() const {
    std::lock_guard lock(owner.mutex);
    return owner.recorded;
}

bool InProcessHooks::ReceivedSinceLastCheck(const std::string& request) {
    std::lock_guard lock(owner.mutex);
    bool found = false;
    for (std::size_t i = owner.checkedUpTo; i < owner.recorded.size(); ++i)
        if (owner.recorded[i].request == request) found = true;
    owner.checkedUpTo = owner.recorded.size();
    return found;
}

bool InProcessHooks::SetStatistic(const std::string& player, const std::string& statisticName, std::int32_t value) {
    return owner.service->SetStatisticValue(player, statisticName, value);
}

bool InProcessHooks::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(owner.mutex);
    return owner.idleSignal.wait_for(lock, timeout, [&] { return owner.inFlight == 0; });
}

} // namespace backend
