/*
 * Serves HTTP requests by pairing one epoll loop thread, which owns the sockets and connection
 * state, with a pool of workers that call the router. Bytes read from a client go through its
 * parser; a complete request becomes a Job, a worker turns it into a Finished entry, and the loop
 * writes that back to the connection. The two sides share just the job and reply queues and a stop
 * flag, guarded by one mutex, with an eventfd to wake the loop. Bind has to succeed before Run
 * starts, and Run ends after RequestStop once requests in flight are answered and connections are
 * gone.
 */
#include "services/backend/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "services/backend/HttpRequestParser.h"

namespace backend {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Code = PlayFabErrorCode;

// Ids 0 and 1 mark the listening socket and the wake eventfd in epoll's user data, so connection
// ids start at 2 (see nextId) and cannot be mistaken for them.
constexpr std::uint64_t LISTEN_ID = 0;
constexpr std::uint64_t WAKE_ID = 1;
constexpr std::size_t READ_CHUNK = 16 * 1024;
// After an error reply the rest of what the client sends is read and dropped for a moment, so
// that closing does not reset the connection before the client has read the reply.
constexpr auto DRAIN_TIME = std::chrono::milliseconds(500);
// 1 << 20 is 1,048,576 bytes. Drain closes as soon as the total exceeds this, even if DRAIN_TIME
// has not passed, so a client that keeps sending cannot hold the connection in that state.
constexpr std::size_t DRAIN_BYTES = 1 << 20;
// Serves both as the epoll_wait timeout and as the minimum gap between sweeps, so deadlines are
// noticed without socket activity, normally up to about 50 ms late.
constexpr auto SWEEP_EVERY = std::chrono::milliseconds(50);

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return status < 500 ? "Bad Request" : "Internal Server Error";
    }
}

// The service's error body for a refusal decided by the server itself.
std::string ErrorJson(int status, Code code, const std::string& message) {
    // The body must agree with the status line that Response writes. If the error's own HttpCode
    // differs from the status, both fields are overwritten, with the name made by removing spaces
    // from the reason: 408 gives "Request Timeout", then "RequestTimeout".
    PlayFabError error = PlayFabError::Make(code, message);
    if (error.HttpCode != status) {
        error.HttpCode = status;
        std::string name = Reason(status);
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        error.HttpStatus = name;
    }
    return ServiceRouter::ErrorBody(error).dump();
}

std::string Response(int status, const std::string& body, bool keepAlive) {
    std::string out;
    // The extra 128 bytes are an estimate of the head's size that saves reallocations; a longer
    // head would still be appended correctly.
    out.reserve(body.size() + 128);
    out += "HTTP/1.1 ";
    out += std::to_string(status);
    out += ' ';
    out += Reason(status);
    out += "\r\nContent-Type: application/json\r\nContent-Length: ";
    out += std::to_string(body.size());
    out += keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// "/Client/GetTime" -> "GetTime"; empty for any other path.
std::string RequestNameOf(std::string_view path) {
    constexpr std::string_view prefix = "/Client/";
    // substr clamps its length, so a path shorter than the prefix compares unequal instead of
    // throwing. Past this check the path has at least 8 characters, which keeps the next substr in
    // range.
    if (path.substr(0, prefix.size()) != prefix) return {};
    const std::string_view name = path.substr(prefix.size());
    // Names are 1 to 64 ASCII letters. "/Client/Get2" and "/Client/A/B" both give an empty result,
    // which Progress answers with 404.
    if (name.empty() || name.size() > 64) return {};
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
    return std::string(name);
}

// The buffer starts zeroed, so a family other than IPv4 or IPv6 yields an empty string.
std::string PeerAddress(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
    return text;
}

std::size_t OpenFileLimit() {
    rlimit limit{};
    // An unlimited or unreadable limit becomes 1,048,576, a finite number that Bind can subtract
    // from.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace

// Call this before Start: Bind reads the soft limit once to compute its connection cap, so raising
// it later does not lift the cap of a running server. If setrlimit fails, the old limit simply
// stays.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

class HttpServer::Loop {
public:
    Loop(ServiceRouter& router_, const HttpServerOptions& options_, std::atomic<std::size_t>& open_)
        : router(router_), options(options_), open(open_) {}

    // Must run after the loop thread has ended, since it touches conns without a lock. It also
    // cleans up after a Bind that returned early, which is why descriptors still at -1 are
    // skipped.
    ~Loop() {
        for (auto& [id, conn] : conns) ::close(conn->fd);
        open = 0;
        if (listenFd >= 0) ::close(listenFd);
        if (wakeFd >= 0) ::close(wakeFd);
        if (epollFd >= 0) ::close(epollFd);
    }

    // Binds, listens and starts the workers; the port, or 0.
    int Bind() {
        epollFd = epoll_create1(EPOLL_CLOEXEC);
        wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epollFd < 0 || wakeFd < 0) return 0;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(options.port);
        if (getaddrinfo(options.bindAddress.c_str(), service.c_str(), &hints, &found) != 0) return 0;
        // getaddrinfo may return several addresses, IPv4 and IPv6 among them. The first one that
        // can be both bound and listened on is used, and the loop stops there.
        for (addrinfo* a = found; a && listenFd < 0; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            const int yes = 1;
            setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 4096) == 0) listenFd = fd;
            else ::close(fd);
        }
        freeaddrinfo(found);
        if (listenFd < 0) return 0;
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        // With options.port at 0 the system chooses the port, so the real number has to be read
        // back from the bound socket.
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&bound), &length);
        const int port = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                                     : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
        Watch(LISTEN_ID, listenFd, EPOLLIN, EPOLL_CTL_ADD);
        Watch(WAKE_ID, wakeFd, EPOLLIN, EPOLL_CTL_ADD);
        // Keeps 64 descriptors back for everything that is not a client connection. With a soft
        // limit of 1024 and the default maxConnections of 10000, the cap is 960; with a limit of
        // 64 or less it is 1.
        maxConnections = std::min(options.maxConnections, OpenFileLimit() > 64 ? OpenFileLimit() - 64 : 1);
        // A configured count of 0 still starts one worker, as otherwise no job would be taken from
        // the queue.
        for (std::size_t i = 0; i < std::max<std::size_t>(options.threads, 1); ++i)
            workers.emplace_back([this] { WorkerLoop(); });
        return port;
    }

    // Called from another thread, so it only sets an atomic flag and wakes the loop; the loop does
    // the closing itself in BeginStop. The flag is set before the wake so that the pass it
    // triggers can see it.
    void RequestStop() {
        stopRequested = true;
        Wake();
    }

    // Each pass handles socket events first, then replies, then deadlines, then stopping. Replies
    // posted while handling events, such as a 404, therefore leave in the same pass. An
    // interrupted epoll_wait returns -1, which skips the event loop and lets the rest of the pass
    // run.
    void Run() {
        std::vector<epoll_event> events(256);
        auto lastSweep = SteadyClock::now();
        for (;;) {
            const int n = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()),
                                     static_cast<int>(SWEEP_EVERY.count()));
            const auto now = SteadyClock::now();
            for (int i = 0; i < n; ++i) {
                const std::uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
                const std::uint32_t what = events[static_cast<std::size_t>(i)].events;
                if (id == LISTEN_ID) {
                    AcceptAll(now);
                } else if (id == WAKE_ID) {
                    // Reading resets the eventfd counter to zero. Without it the level-triggered
                    // descriptor would stay readable and epoll_wait would return at once every
                    // time.
                    std::uint64_t ignored = 0;
                    [[maybe_unused]] auto got = ::read(wakeFd, &ignored, sizeof ignored);
                } else {
                    OnEvent(id, what, now);
                }
            }
            DeliverReplies(now);
            if (now - lastSweep >= SWEEP_EVERY) {
                Sweep(now);
                lastSweep = now;
            }
            if (stopRequested && !stopping) BeginStop();
            // Waiting for inFlight to reach zero, and not just for conns to empty, matters because
            // a client may hang up while a worker still holds its job and will post a reply to
            // this object.
            if (stopping && inFlight == 0 && conns.empty()) break;
        }
        {
            std::lock_guard lock(mutex);
            workersStop = true;
        }
        jobsReady.notify_all();
        for (auto& w : workers) w.join();
        workers.clear();
    }

private:
    // Reading waits for or receives a request, Processing has one queued or with a worker, Writing
    // sends the reply, and Draining discards input after the final reply. Since a connection reads
    // nothing while Processing or Writing, it has at most one request in flight and replies keep
    // their order.
    enum class State { Reading, Processing, Writing, Draining };

    struct Conn {
        Conn(int fd_, std::uint64_t id_, std::string address_, HttpRequestParser::Limits limits)
            : fd(fd_), id(id_), address(std::move(address_)), parser(limits) {}
        int fd;
        std::uint64_t id;
        std::string address;
        HttpRequestParser parser;
        State state = State::Reading;
        // The meaning follows the state: idle, head or body limit while Reading, then the write or
        // drain limit. Sweep ignores it while Processing.
        SteadyClock::time_point deadline{};
        bool headSeen = false; // the current request's head was read (its body deadline is set)
        bool peerClosed = false;
        bool closeAfterWrite = false;
        bool drainAfterWrite = false;
        std::string out;
        std::size_t outSent = 0;
        std::size_t drained = 0;
    };

    // Holds copies of the request's data, so a worker needs neither the Conn nor its parser, and
    // the connection may close while the job runs.
    struct Job {
        std::uint64_t id;
        std::string requestName;
        std::string body;
        std::string ticket;
        std::string address;
    };

    // Refers to the connection by id instead of by pointer, because it may be gone when the loop
    // picks this up.
    struct Finished {
        std::uint64_t id;
        int status;
        std::string body;
    };

    void Watch(std::uint64_t id, int fd, std::uint32_t events, int op) {
        epoll_event ev{};
        ev.events = events;
        ev.data.u64 = id;
        epoll_ctl(epollFd, op, fd, &ev);
    }

    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto put = ::write(wakeFd, &one, sizeof one);
    }

    // Accepts until the queue is empty or an error ends the pass. Connections over the cap are
    // accepted and closed at once; left in the queue, they would keep the listening socket
    // readable.
    void AcceptAll(SteadyClock::time_point now) {
        for (;;) {
            sockaddr_storage peer{};
            socklen_t length = sizeof peer;
            const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of descriptors: stop taking connections until a sweep, rather than spin.
                    Watch(LISTEN_ID, listenFd, 0, EPOLL_CTL_MOD);
                    acceptPaused = true;
                }
                return;
            }
            if (conns.size() >= maxConnections || stopping) {
                ::close(fd);
                continue;
            }
            const int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            const std::uint64_t id = nextId++;
            auto conn = std::make_unique<Conn>(
                fd, id, PeerAddress(peer),
                HttpRequestParser::Limits{options.maxHeadBytes, options.maxBodyBytes});
            // A new connection gets the idle limit; the head limit replaces it when the first
            // bytes arrive.
            conn->deadline = now + options.idleTimeout;
            Watch(id, fd, EPOLLIN | EPOLLRDHUP, EPOLL_CTL_ADD);
            conns.emplace(id, std::move(conn));
            open = conns.size();
        }
    }

    // Destroys the Conn, so callers must return without touching it again. It also erases from
    // conns, so it must not be called while iterating that map; Sweep and BeginStop collect ids
    // first for this reason.
    void Close(Conn& conn) {
        epoll_ctl(epollFd, EPOLL_CTL_DEL, conn.fd, nullptr);
        ::close(conn.fd);
        conns.erase(conn.id); // conn is gone from here on
        open = conns.size();
    }

    void OnEvent(std::uint64_t id, std::uint32_t what, SteadyClock::time_point now) {
        // One batch can hold an event for a connection that was closed earlier in the same pass.
        // Ids are not reused, unlike descriptors, so such an event finds nothing instead of
        // hitting a newer connection.
        auto it = conns.find(id);
        if (it == conns.end()) return;
        Conn& conn = *it->second;
        if (what & EPOLLERR) return Close(conn);
        switch (conn.state) {
        case State::Reading: return ReadRequest(conn, now);
        case State::Draining: return Drain(conn);
        case State::Writing:
            // EPOLLOUT is checked before EPOLLHUP, so when both are set a send is tried, and Write
            // closes the connection if it fails.
            if (what & EPOLLOUT) return Write(conn, now);
            if (what & EPOLLHUP) return Close(conn);
            return;
        case State::Processing:
            // The reply is dropped when it arrives for a connection that is gone.
            if (what & EPOLLHUP) return Close(conn);
            return;
        }
    }

    // Reads until the socket would block, the peer closes or Progress returns false. After false
    // the Conn may already be destroyed, so nothing here may use it.
    void ReadRequest(Conn& conn, SteadyClock::time_point now) {
        char buffer[READ_CHUNK];
        for (;;) {
            const ssize_t n = ::recv(conn.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                // Taken before Feed because Feed changes the answer. Only a request's first bytes
                // set the head limit and later pieces do not extend it: with 10 seconds, a client
                // sending one byte per second is still cut off after about 10. The limit is set
                // before Progress, which may replace it with the body limit.
                const bool wasStarted = conn.parser.Started();
                const auto status = conn.parser.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                if (!wasStarted) conn.deadline = now + options.headTimeout;
                if (!Progress(conn, status, now)) return;
                continue;
            }
            if (n == 0) {
                conn.peerClosed = true;
                // A peer that only shut down its sending side can still read, so a request cut
                // short is answered with the parser's failure before closing.
                const auto status = conn.parser.EndOfInput();
                if (status == HttpRequestParser::Status::NeedMore) return Close(conn); // idle: nothing asked
                Progress(conn, status, now);
                return;
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            return Close(conn);
        }
    }

    // Acts on the parser's state; false when the connection stops reading (replying or closed).
    bool Progress(Conn& conn, HttpRequestParser::Status status, SteadyClock::time_point now) {
        using Status = HttpRequestParser::Status;
        if (status == Status::Failed) {
            Reply(conn, conn.parser.FailureStatus(),
                  ErrorJson(conn.parser.FailureStatus(), conn.parser.FailureCode(), conn.parser.FailureMessage()),
                  false, now);
            return false;
        }
        if (status == Status::NeedMore) {
            // headSeen makes this run once per request, so further body bytes do not push the
            // deadline back. A body that arrives whole together with its head skips this branch,
            // and no 100 Continue is sent.
            if (!conn.headSeen && conn.parser.InBody()) {
                conn.headSeen = true;
                conn.deadline = now + options.bodyTimeout;
                if (conn.parser.WantsContinue()) {
                    static constexpr char CONTINUE[] = "HTTP/1.1 100 Continue\r\n\r\n";
                    [[maybe_unused]] auto sent = ::send(conn.fd, CONTINUE, sizeof CONTINUE - 1, MSG_NOSIGNAL);
                    conn.parser.ContinueSent();
                }
            }
            return true;
        }
        const HttpRequest& request = conn.parser.Request();
        const std::string name = request.method == "POST" ? RequestNameOf(request.path) : std::string();
        conn.state = State::Processing;
        // An empty event mask stops read notifications while the request is served; pipelined
        // bytes wait in the kernel instead of waking the loop repeatedly. Epoll still reports
        // EPOLLERR and EPOLLHUP, which OnEvent relies on.
        Watch(conn.id, conn.fd, 0, EPOLL_CTL_MOD);
        // Counted for the 404 path too, because DeliverReplies subtracts one for every Finished
        // entry.
        ++inFlight;
        if (name.empty()) {
            // Answered through the reply queue like any other, so pipelined requests never recurse.
            Post(conn.id, 404, ErrorJson(404, Code::UnknownRequest, "There is no such request"));
            return false;
        }
        {
            std::lock_guard lock(mutex);
            jobs.push_back(Job{conn.id, name, request.body, request.ticket, conn.address});
        }
        jobsReady.notify_one();
        return false;
    }

    // Sends a reply and decides the connection's fate: it stays open only if the caller allows it,
    // the parser has not failed, the peer has not closed and the server is not stopping. Draining
    // is pointless once the peer has closed, so it is skipped then. Write may destroy the Conn
    // before this returns.
    void Reply(Conn& conn, int status, const std::string& body, bool keepAlive, SteadyClock::time_point now) {
        const bool failed = conn.parser.CurrentStatus() == HttpRequestParser::Status::Failed;
        const bool keep = keepAlive && !failed && !conn.peerClosed && !stopping;
        conn.out = Response(status, body, keep);
        conn.outSent = 0;
        conn.closeAfterWrite = !keep;
        conn.drainAfterWrite = !keep && !conn.peerClosed;
        conn.state = State::Writing;
        conn.deadline = now + options.writeTimeout;
        Write(conn, now);
    }

    // Sends as much as the socket takes. On a full send buffer it asks for EPOLLOUT and returns,
    // and OnEvent calls it again to continue from outSent. The deadline set in Reply covers the
    // whole reply, not each piece.
    void Write(Conn& conn, SteadyClock::time_point now) {
        while (conn.outSent < conn.out.size()) {
            const ssize_t n = ::send(conn.fd, conn.out.data() + conn.outSent, conn.out.size() - conn.outSent, MSG_NOSIGNAL);
            if (n > 0) {
                conn.outSent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                Watch(conn.id, conn.fd, EPOLLOUT, EPOLL_CTL_MOD);
                return;
            }
            return Close(conn);
        }
        conn.out.clear();
        // clear alone keeps the capacity, so a large reply would go on occupying memory while the
        // connection sits idle.
        conn.out.shrink_to_fit();
        if (conn.closeAfterWrite) {
            if (!conn.drainAfterWrite) return Close(conn);
            ::shutdown(conn.fd, SHUT_WR);
            conn.state = State::Draining;
            conn.deadline = now + DRAIN_TIME;
            Watch(conn.id, conn.fd, EPOLLIN | EPOLLRDHUP, EPOLL_CTL_MOD);
            return;
        }
        // Kept alive: the next request, which may already be waiting in the parser.
        conn.state = State::Reading;
        conn.headSeen = false;
        // Next may find a complete pipelined request among the kept bytes. Watch has to come
        // before Progress: Progress sets the mask to 0 for a complete request, and re-enabling
        // EPOLLIN afterwards would undo that.
        const auto status = conn.parser.Next();
        conn.deadline = now + (conn.parser.Started() ? options.headTimeout : options.idleTimeout);
        Watch(conn.id, conn.fd, EPOLLIN | EPOLLRDHUP, EPOLL_CTL_MOD);
        if (Progress(conn, status, now)) ReadRequest(conn, now);
    }

    // Ends when the peer closes, on a socket error, past DRAIN_BYTES, or when Sweep finds the
    // drain deadline passed.
    void Drain(Conn& conn) {
        char buffer[READ_CHUNK];
        for (;;) {
            const ssize_t n = ::recv(conn.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                conn.drained += static_cast<std::size_t>(n);
                if (conn.drained > DRAIN_BYTES) return Close(conn);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            return Close(conn);
        }
    }

    void Sweep(SteadyClock::time_point now) {
        if (acceptPaused && !stopping) {
            // Restoring EPOLLIN is enough to resume: epoll is level-triggered here, so connections
            // still queued are reported on the next wait.
            Watch(LISTEN_ID, listenFd, EPOLLIN, EPOLL_CTL_MOD);
            acceptPaused = false;
        }
        std::vector<std::uint64_t> late;
        for (const auto& [id, conn] : conns)
            if (conn->state != State::Processing && now >= conn->deadline) late.push_back(id);
        for (std::uint64_t id : late) {
            Conn& conn = *conns.at(id);
            // A half-received request gets a 408. Idle connections, stalled writes and finished
            // drains are closed without a reply.
            if (conn.state == State::Reading && conn.parser.Started()) {
                Reply(conn, 408, ErrorJson(408, Code::MalformedRequest, "The request did not arrive in time"), false, now);
            } else {
                Close(conn);
            }
        }
    }

    // Connections that are Processing or Writing are left to finish. Replies started from now on
    // carry "Connection: close", because Reply checks stopping.
    void BeginStop() {
        stopping = true;
        epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
        ::close(listenFd);
        listenFd = -1;
        std::vector<std::uint64_t> idle;
        for (const auto& [id, conn] : conns)
            if (conn->state == State::Reading || conn->state == State::Draining) idle.push_back(id);
        for (std::uint64_t id : idle) Close(*conns.at(id));
    }

    void DeliverReplies(SteadyClock::time_point now) {
        std::deque<Finished> ready;
        {
            std::lock_guard lock(mutex);
            // Swapping the queue out keeps the lock short and is also needed for correctness:
            // Reply can reach Post through Write and Progress, and Post locks this same
            // non-recursive mutex. Entries added that way land in finished and are handled in the
            // next pass, which Post's wake brings on at once.
            ready.swap(finished);
        }
        for (Finished& f : ready) {
            // Done before looking up the connection, so a reply whose client has left still counts
            // as delivered; otherwise Run could not finish stopping.
            --inFlight;
            auto it = conns.find(f.id);
            if (it == conns.end() || it->second->state != State::Processing) continue;
            Conn& conn = *it->second;
            Reply(conn, f.status, f.body, conn.parser.Request().keepAlive, now);
        }
    }

    void Post(std::uint64_t id, int status, std::string body) {
        {
            std::lock_guard lock(mutex);
            finished.push_back(Finished{id, status, std::move(body)});
        }
        Wake();
    }

    void WorkerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                jobsReady.wait(lock, [this] { return workersStop || !jobs.empty(); });
                // The wait also ends on workersStop, but a worker leaves only when the queue is
                // empty, so jobs already queued are still served.
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Serve(std::move(job));
        }
    }

    // Turns a job into one posted reply. An empty body is accepted and leaves envelope.body at its
    // default; any other body must parse within the limits of ParseJsonLimited.
    void Serve(Job job) {
        Envelope envelope;
        envelope.request = std::move(job.requestName);
        envelope.sessionTicket = std::move(job.ticket);
        envelope.clientAddress = std::move(job.address);
        if (!job.body.empty() && !ParseJsonLimited(job.body, envelope.body)) {
            const WireReply refused = ServiceRouter::ErrorReply(PlayFabError::Make(
                Code::MalformedRequest, "The request body is not valid JSON (or nested too deeply)"));
            return Post(job.id, refused.status, refused.body.dump());
        }
        // Shared by the callback and the catch block so that only the first of them posts. A
        // second Finished for one job would decrement inFlight twice, and at 0 the unsigned
        // counter would wrap to a huge value, so Run would not end.
        auto posted = std::make_shared<std::atomic<bool>>(false);
        const std::uint64_t id = job.id;
        try {
            router.Handle(envelope, [this, id, posted](WireReply reply) {
                if (posted->exchange(true)) return;
                // Replace invalid UTF-8 rather than fail: stored texts were checked, this is a last guard.
                Post(id, reply.status, reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            });
        } catch (const std::exception&) {
            if (!posted->exchange(true))
                Post(id, 500, ErrorJson(500, Code::InternalError, "The service failed; nothing was changed"));
        }
    }

    ServiceRouter& router;
    // A reference to the HttpServer's own options, like open to its counter, so the server must
    // outlive this Loop.
    const HttpServerOptions& options;
    std::atomic<std::size_t>& open;
    int epollFd = -1;
    int listenFd = -1;
    int wakeFd = -1;
    std::size_t maxConnections = 0;
    bool acceptPaused = false;
    bool stopping = false;
    std::atomic<bool> stopRequested{false};
    std::uint64_t nextId = 2;
    // Used by the loop thread alone, so it needs no lock.
    std::size_t inFlight = 0; // requests handed to the workers whose reply was not delivered
    std::unordered_map<std::uint64_t, std::unique_ptr<Conn>> conns;

    // Guards jobs, finished and workersStop, which workers and loop share. It is not held during
    // router calls or socket writes.
    std::mutex mutex;
    std::condition_variable jobsReady;
    std::deque<Job> jobs;
    std::deque<Finished> finished;
    bool workersStop = false;
    std::vector<std::thread> workers;
};

HttpServer::HttpServer(ServiceRouter& router_, HttpServerOptions options_)
    : router(router_), options(std::move(options_)) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start() {
    // A second call while running returns the same port and starts nothing.
    if (thread.joinable()) return port;
    loop = std::make_unique<Loop>(router, options, openConnections);
    port = loop->Bind();
    if (port <= 0) {
        loop.reset(); // joins any workers it started
        port = 0;
        return 0;
    }
    thread = std::thread([this] { loop->Run(); });
    return port;
}

// Does nothing if the server is not running, so the destructor may call it after an explicit Stop.
// The thread is joined before the Loop is destroyed because Run uses the Loop until its end. A
// later Start builds a fresh Loop.
void HttpServer::Stop() {
    if (!thread.joinable()) return;
    loop->RequestStop();
    thread.join();
    loop.reset();
}

} // namespace backend
