#pragma once
// Command-line options of the hub executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HubOptions {
    bool headless = false;
    bool help = false;
    std::string script;      // --script FILE
    std::string dataFolder;  // --data DIR: stored preferences and saves
    std::string contentRoot; // --content DIR: scenes/ and assets/ (default: the source tree)
    std::string scene;       // --scene NAME: the first scene (default: the catalogue's first)
    std::optional<std::uint32_t> seed; // --seed N
    std::vector<std::string> unknown;  // options other parts of the hub may read
};

// Fills options from argv; false with error set for a malformed option.
bool ParseHubOptions(int argc, const char* const* argv, HubOptions& options, std::string& error);
const char* HubUsage();
