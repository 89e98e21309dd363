/*
 * Vets a web address, then either records it or starts xdg-open with it. Open runs Check first, so
 * a refused address reaches neither a recorder nor the opener; IsAllowed gives the same verdict
 * without side effects. Recorders form a stack through one static pointer: a new one saves the
 * current pointer and takes its place, and its destructor puts the saved one back.
 */
#include "services/links/LinkOpener.h"

#include "engine/log/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace services {
namespace {

LinkRecorder*& ActiveRecorder() {
    static LinkRecorder* recorder = nullptr;
    return recorder;
}

constexpr std::size_t MAX_URL = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool HostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Empty when allowed, else the reason.
std::string Check(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > MAX_URL) return "address too long";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return "address holds spaces, control or non-ASCII characters";
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return "only http and https addresses are opened";
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "address names a user";
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty()) return "address has no host";
    for (char c : host)
        if (!HostChar(c)) return "address has an invalid host";
    if (host.front() == '.' || host.front() == '-') return "address has an invalid host";
    // A host shorter than the authority means a colon was found, so "example.org:" gets here with
    // an empty port and is refused.
    if (host.size() < authority.size()) {
        std::string_view port = authority.substr(host.size() + 1);
        if (port.empty() || port.size() > 5) return "address has an invalid port";
        for (char c : port)
            if (c < '0' || c > '9') return "address has an invalid port";
    }
    return {};
}

} // namespace

bool LinkOpener::IsAllowed(std::string_view url) { return Check(url).empty(); }

LinkResult LinkOpener::Open(std::string_view url) {
    if (std::string reason = Check(url); !reason.empty()) {
        engine::Log::Warning("Refused link: " + reason);
        return LinkResult::Refused;
    }
    // Copied because argv needs a null-terminated, writable string, which a string_view does not
    // promise.
    std::string address(url);
    if (LinkRecorder* recorder = ActiveRecorder()) {
        recorder->links.push_back(address);
        engine::Log::Info("Recorded link: " + address);
        return LinkResult::Recorded;
    }
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, so strerror gets rc and not
    // errno.
    int rc = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Error(std::string("Cannot open link: xdg-open failed to start: ") + std::strerror(rc));
        return LinkResult::Failed;
    }
    // Reap the opener when it exits so it never lingers as a zombie; it returns at once.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    engine::Log::Info("Opening link: " + address);
    return LinkResult::Opened;
}

LinkRecorder::LinkRecorder() : previous(ActiveRecorder()) { ActiveRecorder() = this; }
// Recorders must die in reverse order of creation, as nested scopes do, or the pointer goes back
// to the wrong one.
LinkRecorder::~LinkRecorder() { ActiveRecorder() = previous; }

} // namespace services
