/*
 * Turns a stream of bytes, arriving in pieces of any size, into HTTP/1.x requests, one at a time.
 * Feed appends to `pending`, and Run is a state machine that takes bytes off its front, moving
 * from head to body or chunks until a step lacks input, the request is complete or something is
 * refused. ParseHead fills in `request` and picks the state that matches the body's framing. After
 * Complete, further bytes only collect in `pending` until Next clears the finished request and
 * parses on. A failure is final: no method here leaves that state.
 */
#include "services/backend/HttpRequestParser.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace backend {
namespace {

using Code = PlayFabErrorCode;

constexpr std::size_t MAX_CHUNK_LINE = 1024;
constexpr int MAX_HEADERS = 100;

// Taking unsigned char matters: callers pass plain char, which may be negative, and isalnum is
// undefined for negative values other than EOF. NUL is no token character, because the view built
// from the literal stops before its terminator.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Finds the blank line that ends a head; npos while it has not arrived. `headEnd` is where the
// head's text stops, the return value where the body starts.
std::size_t FindHeadEnd(std::string_view s, std::size_t& headEnd) {
    // The search restarts at the front on each call, so a blank line split between two Feeds is
    // still found. For "A\r\nB: c\r\n\r\n" it stops at the LF after "c": headEnd is 8, leaving a
    // final CR for ParseHead to strip, and the body starts at 11.
    for (std::size_t i = s.find('\n'); i != std::string_view::npos; i = s.find('\n', i + 1)) {
        std::size_t next = i + 1;
        if (next < s.size() && s[next] == '\r') ++next;
        if (next < s.size() && s[next] == '\n') {
            headEnd = i;
            return next + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

// Dropping `pending` and the body frees what a refused request had gathered. Returning the status
// lets callers write `return Fail(...)`.
HttpRequestParser::Status HttpRequestParser::Fail(int httpStatus, PlayFabErrorCode code, std::string message) {
    state = State::Failed;
    status = Status::Failed;
    failureStatus = httpStatus;
    failureCode = code;
    failureMessage = std::move(message);
    pending.clear();
    request.body.clear();
    return status;
}

HttpRequestParser::Status HttpRequestParser::Feed(std::string_view bytes) {
    if (state == State::Failed) return status;
    pending.append(bytes.data(), bytes.size());
    if (state == State::Done) return status; // kept for Next
    return Run();
}

// Run goes first so that a request already whole in `pending` is judged on its content. Only one
// that still needs bytes after that becomes a 400, and a connection that closes between requests
// is left at NeedMore.
HttpRequestParser::Status HttpRequestParser::EndOfInput() {
    if (state == State::Failed || state == State::Done) return status;
    Run();
    if (status == Status::NeedMore && Started())
        return Fail(400, Code::MalformedRequest, "The request ended before it was complete");
    return status;
}

// Does nothing unless a request is complete. Run is called at once because the following request
// may already sit in `pending`, so this can return Complete with no Feed in between.
// `trailerBytes` must restart at zero, as it adds up over one request.
HttpRequestParser::Status HttpRequestParser::Next() {
    if (state != State::Done) return status;
    state = State::Idle;
    status = Status::NeedMore;
    request = HttpRequest{};
    wantsContinue = false;
    trailerBytes = 0;
    return Run();
}

// On false, `pending` is untouched, so the caller can try again after more input; `tooLong`
// separates a line over the limit from one that has not fully arrived. The limit covers the bytes
// before the LF, a CR included.
bool HttpRequestParser::TakeLine(std::string& line, std::size_t maxBytes, bool& tooLong) {
    tooLong = false;
    const std::size_t end = pending.find('\n');
    if (end == std::string::npos) {
        tooLong = pending.size() > maxBytes;
        return false;
    }
    if (end > maxBytes) {
        tooLong = true;
        return false;
    }
    line.assign(pending, 0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pending.erase(0, end + 1);
    return true;
}

HttpRequestParser::Status HttpRequestParser::Run() {
    // Each pass either returns or goes round again, usually in a new state; `break` leaves just
    // the switch. One call can therefore carry a request from Idle to Done.
    for (;;) {
        switch (state) {
        case State::Idle: {
            // Empty lines before a request line are allowed (a client's stray CR LF after a body).
            std::size_t skip = 0;
            while (skip < pending.size() && (pending[skip] == '\r' || pending[skip] == '\n')) ++skip;
            pending.erase(0, skip);
            if (pending.empty()) return status = Status::NeedMore;
            state = State::Head;
            break;
        }
        case State::Head: {
            std::size_t headEnd = 0;
            const std::size_t bodyStart = FindHeadEnd(pending, headEnd);
            if (bodyStart == std::string::npos) {
                if (pending.size() > limits.maxHeadBytes)
                    return Fail(431, Code::RequestTooLarge, "The request head is too large");
                return status = Status::NeedMore;
            }
            // Needed besides the check above, since a single Feed can bring an oversized head
            // together with its blank line. It tests headEnd because `pending` may also hold body
            // bytes.
            if (headEnd > limits.maxHeadBytes) return Fail(431, Code::RequestTooLarge, "The request head is too large");
            // ParseHead works on views, so the head is copied out before the erase shifts the
            // buffer.
            const std::string head = pending.substr(0, headEnd);
            pending.erase(0, bodyStart);
            if (ParseHead(head) == Status::Failed) return status;
            break;
        }
        case State::Body: {
            // Takes no more than the body is owed: with 5 bytes left and 8 pending, 5 are moved
            // and 3 stay for the next request.
            const std::size_t take = std::min(bodyLeft, pending.size());
            request.body.append(pending, 0, take);
            pending.erase(0, take);
            bodyLeft -= take;
            if (bodyLeft > 0) return status = Status::NeedMore;
            state = State::Done;
            break;
        }
        case State::ChunkSize: {
            std::string line;
            bool tooLong = false;
            if (!TakeLine(line, MAX_CHUNK_LINE, tooLong)) {
                if (tooLong) return Fail(400, Code::MalformedRequest, "A chunk size line is too long");
                return status = Status::NeedMore;
            }
            std::string_view size = line;
            // Chunk extensions are ignored: "1a;x=y" is read as 1a, a chunk of 26 bytes.
            if (auto semi = size.find(';'); semi != std::string_view::npos) size = size.substr(0, semi);
            size = Trim(size);
            // Eight hex digits reach at most 4294967295, which fits even a 32-bit unsigned long,
            // so stoul cannot throw. The digit test also keeps out the signs and "0x" prefix that
            // stoul would accept.
            if (size.empty() || size.size() > 8 || !std::all_of(size.begin(), size.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                }))
                return Fail(400, Code::MalformedRequest, "A chunk size is not a hexadecimal number");
            const std::size_t chunk = std::stoul(std::string(size), nullptr, 16);
            // Written as a subtraction so that no sum can overflow. It cannot go below zero,
            // because every chunk passes this test before its data is added. With a limit of 1000
            // and 900 held, 64 (100 bytes) passes and 65 (101) is refused.
            if (chunk > limits.maxBodyBytes - request.body.size())
                return Fail(413, Code::RequestTooLarge, "The request body is too large");
            if (chunk == 0) {
                state = State::Trailers;
            } else {
                bodyLeft = chunk;
                state = State::ChunkData;
            }
            break;
        }
        case State::ChunkData: {
            const std::size_t take = std::min(bodyLeft, pending.size());
            request.body.append(pending, 0, take);
            pending.erase(0, take);
            bodyLeft -= take;
            if (bodyLeft > 0) return status = Status::NeedMore;
            state = State::ChunkEnd;
            break;
        }
        case State::ChunkEnd: {
            std::string line;
            bool tooLong = false;
            // Just the line end may follow the data, so two bytes are enough; a third without an
            // LF means the chunk ran past its size.
            if (!TakeLine(line, 2, tooLong)) {
                if (tooLong) return Fail(400, Code::MalformedRequest, "A chunk does not end where its size says");
                return status = Status::NeedMore;
            }
            if (!line.empty()) return Fail(400, Code::MalformedRequest, "A chunk does not end where its size says");
            state = State::ChunkSize;
            break;
        }
        case State::Trailers: {
            std::string line;
            bool tooLong = false;
            // The trailers share one allowance of maxHeadBytes. The comparison prevents
            // wrap-around, since the 2 added per line can push the count past the limit: with a
            // limit of 10, nine characters and a CR fit but count as 11.
            const std::size_t room = limits.maxHeadBytes > trailerBytes ? limits.maxHeadBytes - trailerBytes : 0;
            if (!TakeLine(line, room, tooLong)) {
                if (tooLong) return Fail(431, Code::RequestTooLarge, "The request trailers are too large");
                return status = Status::NeedMore;
            }
            trailerBytes += line.size() + 2;
            if (line.find('\0') != std::string::npos)
                return Fail(400, Code::MalformedRequest, "A trailer holds a NUL byte");
            if (line.empty()) state = State::Done; // trailers are read and dropped
            break;
        }
        case State::Done: return status = Status::Complete;
        case State::Failed: return status;
        }
    }
}

HttpRequestParser::Status HttpRequestParser::ParseHead(std::string_view head) {
    std::vector<std::string_view> lines;
    // Runs at least once, so lines[0] exists. Views in `lines` point into `head`.
    for (std::size_t start = 0; start <= head.size();) {
        std::size_t end = head.find('\n', start);
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    // The extra one is the request line: 101 lines pass, 102 do not.
    if (static_cast<int>(lines.size()) > MAX_HEADERS + 1)
        return Fail(431, Code::RequestTooLarge, "The request has too many header lines");

    // Request line: METHOD SP TARGET SP HTTP/1.x
    const std::string_view first = lines[0];
    const std::size_t sp1 = first.find(' ');
    // A missing first space is passed on as npos, because npos + 1 would wrap to 0 and search from
    // the start.
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : first.find(' ', sp1 + 1);
    if (sp1 == std::string_view::npos || sp2 == std::string_view::npos || first.find(' ', sp2 + 1) != std::string_view::npos)
        return Fail(400, Code::MalformedRequest, "The request line is not METHOD TARGET VERSION");
    const std::string_view method = first.substr(0, sp1);
    const std::string_view target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = first.substr(sp2 + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), [](char c) { return IsTokenChar(c); }))
        return Fail(400, Code::MalformedRequest, "The request method is not a word");
    // Requiring a leading slash rules out "*" and full URLs. Bytes above 0x7f are let through.
    if (target.empty() || target[0] != '/' || !std::all_of(target.begin(), target.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u > 0x20 && u != 0x7f;
        }))
        return Fail(400, Code::MalformedRequest, "The request path holds a byte a path cannot hold");
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Fail(400, Code::MalformedRequest, "Only HTTP/1.0 and HTTP/1.1 are spoken here");
    request.method = std::string(method);
    // The query is dropped: "/a/b?x=1" gives "/a/b". Without a '?', find returns npos and the
    // whole target is kept.
    request.path = std::string(target.substr(0, target.find('?')));
    // The version sets the default, which a Connection header below may override.
    request.keepAlive = version == "HTTP/1.1";

    bool haveLength = false, chunked = false;
    std::size_t length = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.find('\0') != std::string_view::npos)
            return Fail(400, Code::MalformedRequest, "A header holds a NUL byte");
        // Reading line[0] relies on FindHeadEnd stopping at the first blank line, so no header
        // line here is empty.
        if (line[0] == ' ' || line[0] == '\t')
            return Fail(400, Code::MalformedRequest, "Folded header lines are not accepted");
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return Fail(400, Code::MalformedRequest, "A header line has no name");
        const std::string_view name = line.substr(0, colon);
        // This also refuses a space between the name and the colon.
        if (!std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); }))
            return Fail(400, Code::MalformedRequest, "A header name is not a word");
        const std::string_view value = Trim(line.substr(colon + 1));
        if (std::any_of(value.begin(), value.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return (u < 0x20 && u != '\t') || u == 0x7f;
            }))
            return Fail(400, Code::MalformedRequest, "A header holds a control byte");
        if (EqualsNoCase(name, "Content-Length")) {
            // Eighteen digits always fit in 64 bits, so stoull cannot throw, and the digit test
            // rejects "-5", which stoull would wrap to a huge number.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Fail(400, Code::MalformedRequest, "Content-Length is not a whole number");
            const std::size_t n = std::stoull(std::string(value));
            // Repeats that agree are accepted, and they are compared as numbers: "5" and "05"
            // match.
            if (haveLength && n != length) return Fail(400, Code::MalformedRequest, "Content-Length is given twice");
            haveLength = true;
            length = n;
        } else if (EqualsNoCase(name, "Transfer-Encoding")) {
            // The value must be exactly this one coding, so "gzip, chunked" is refused, as is a
            // second such header.
            if (!EqualsNoCase(value, "chunked") || chunked)
                return Fail(400, Code::MalformedRequest, "Only the chunked transfer encoding is accepted");
            chunked = true;
        } else if (EqualsNoCase(name, "Connection")) {
            if (EqualsNoCase(value, "close")) request.keepAlive = false;
            else if (EqualsNoCase(value, "keep-alive")) request.keepAlive = true;
        } else if (EqualsNoCase(name, "X-Authorization")) {
            request.ticket = std::string(value);
        } else if (EqualsNoCase(name, "Expect")) {
            if (!EqualsNoCase(value, "100-continue"))
                return Fail(417, Code::MalformedRequest, "Only \"Expect: 100-continue\" is understood");
            wantsContinue = true;
        }
    }
    // Both framings at once is how requests are smuggled past a proxy; refuse it.
    if (chunked && haveLength)
        return Fail(400, Code::MalformedRequest, "Content-Length and chunked encoding together");
    // Checked before any body byte is stored.
    if (haveLength && length > limits.maxBodyBytes)
        return Fail(413, Code::RequestTooLarge, "The request body is too large");
    if (chunked) {
        state = State::ChunkSize;
    } else if (haveLength && length > 0) {
        bodyLeft = length;
        state = State::Body;
    } else {
        state = State::Done;
    }
    // With no body to come, the client has nothing to be told to continue with.
    if (state == State::Done) wantsContinue = false;
    // NeedMore here means just that the head was accepted; Run goes on with the new state and sets
    // the real status.
    return status = Status::NeedMore;
}

} // namespace backend
