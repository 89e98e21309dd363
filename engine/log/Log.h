#pragma once
// Logging with three levels to a replaceable sink, so a test can capture lines word for word.
// The default sink writes "[info] ...", "[warning] ...", "[error] ..." to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Replaces the sink; returns the previous one. An empty sink restores the default.
LogSink SetSink(LogSink sink);
// Reports a programmer error and aborts: the assertion channel.
[[noreturn]] void Fatal(std::string_view message);
} // namespace Log

// Captures every line logged while it lives and restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    // True when some captured line contains text.
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    LogSink previous;
    bool alsoPrint;
};

} // namespace engine
