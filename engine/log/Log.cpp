/*
 * Passes each message in one direct call to a process-wide sink, which starts out as the stderr
 * printer. Fatal goes around the sink, so its text reaches stderr even while a capture is
 * installed. A capture installs itself when built and puts the earlier sink back when destroyed,
 * so nested captures must end in reverse order.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void DefaultSink(LogLevel level, std::string_view message) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// The static is built on first use, so logging during another file's static initialisation already
// finds a sink.
LogSink& CurrentSink() {
    static LogSink sink = DefaultSink;
    return sink;
}

} // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) { CurrentSink()(level, message); }
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

LogSink SetSink(LogSink sink) {
    LogSink old = std::move(CurrentSink());
    // An empty std::function would throw when Write calls it, so the default takes its place.
    CurrentSink() = sink ? std::move(sink) : LogSink(DefaultSink);
    return old;
}

void Fatal(std::string_view message) {
    std::fprintf(stderr, "[fatal] %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}
} // namespace Log

LogCapture::LogCapture(bool print) : alsoPrint(print) {
    // The sink holds this object's address, which stays valid because the class cannot be copied
    // and its destructor removes the sink.
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
        if (alsoPrint) DefaultSink(level, text);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
