#pragma once
// Opens web links in the user's browser. Only http and https addresses with a plain host are
// accepted; the browser is started through xdg-open with posix_spawn, never through a shell, so
// no part of an address is ever interpreted as a command. While a LinkRecorder lives (tests,
// headless runs) links are recorded and logged instead of opened.
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class LinkResult { Opened, Recorded, Refused, Failed };

namespace LinkOpener {
// True for "http://host[:port][/path...]" and "https://..." made of printable ASCII, no spaces,
// no user part, at most 2048 characters.
bool IsAllowed(std::string_view url);
// Refused addresses log "Refused link: " + the reason and open nothing.
LinkResult Open(std::string_view url);
} // namespace LinkOpener

// Records links instead of opening them for as long as it lives; nests.
class LinkRecorder {
public:
    LinkRecorder();
    ~LinkRecorder();
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    const std::vector<std::string>& Links() const { return links; }

private:
    friend LinkResult LinkOpener::Open(std::string_view url);
    std::vector<std::string> links;
    LinkRecorder* previous;
};

} // namespace services
