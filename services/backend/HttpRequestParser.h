#pragma once
// Reads HTTP/1.x requests from a byte stream as it arrives, one request at a time. Every limit
// is applied while reading: a head past `maxHeadBytes`, or a body past `maxBodyBytes` however it
// is framed (Content-Length or chunked), fails before more of it is kept, so a connection never
// holds more than about the two limits. A failure carries the status and error to answer with.
#include <cstddef>
#include <string>
#include <string_view>

#include "services/backend/PlayFabError.h"

namespace backend {

struct HttpRequest {
    std::string method;
    std::string path;   // the target without its query
    std::string ticket; // "X-Authorization"; never logged
    std::string body;   // decoded (chunks joined)
    bool keepAlive = true;
};

class HttpRequestParser {
public:
    struct Limits {
        std::size_t maxHeadBytes = 16 * 1024;
        std::size_t maxBodyBytes = 64 * 1024;
    };
    enum class Status { NeedMore, Complete, Failed };

    explicit HttpRequestParser(Limits limits) : limits(limits) {}

    // Takes the bytes and works on as far as they allow. Bytes after a complete request are kept
    // for the next one (see Next); nothing is taken after a failure.
    Status Feed(std::string_view bytes);
    // The peer will send nothing more: a request begun but not finished fails.
    Status EndOfInput();
    Status CurrentStatus() const { return status; }

    // True once a head asked for "Expect: 100-continue" and its body is still to come; cleared
    // by ContinueSent.
    bool WantsContinue() const { return wantsContinue; }
    void ContinueSent() { wantsContinue = false; }

    // The head has been read and the body (if any) is being read or was read.
    bool InBody() const { return state != State::Idle && state != State::Head && state != State::Failed; }
    // Some bytes of a request that is not complete have arrived.
    bool Started() const { return state != State::Idle || !pending.empty(); }
    // The request, valid while Complete.
    const HttpRequest& Request() const { return request; }
    // Moves on to the next request (kept bytes are parsed at once); returns the new status.
    Status Next();

    // The failure, valid while Failed: the HTTP status, the service's error code and message.
    int FailureStatus() const { return failureStatus; }
    PlayFabErrorCode FailureCode() const { return failureCode; }
    const std::string& FailureMessage() const { return failureMessage; }

private:
    enum class State { Idle, Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Failed };

    Status Run();
    Status Fail(int httpStatus, PlayFabErrorCode code, std::string message);
    Status ParseHead(std::string_view head);
    // Takes one line (without its CR LF) from the kept bytes; false when none is whole yet.
    bool TakeLine(std::string& line, std::size_t maxBytes, bool& tooLong);

    Limits limits;
    State state = State::Idle;
    Status status = Status::NeedMore;
    std::string pending;
    std::size_t bodyLeft = 0; // of Content-Length or of the current chunk
    std::size_t trailerBytes = 0;
    bool wantsContinue = false;
    HttpRequest request;
    int failureStatus = 0;
    PlayFabErrorCode failureCode = PlayFabErrorCode::MalformedRequest;
    std::string failureMessage;
};

} // namespace backend
