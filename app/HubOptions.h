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
    std::string backend;     // --backend ADDRESS: "inprocess" (default) or http://HOST:PORT of a hub-server
    std::string screenshot;  // --screenshot FILE: PNG of the screen after the script or the frames
    std::optional<int> frames; // --frames N: frames to run when there is no script
    int width = 1280;        // --size WxH: the window's (or the headless screen's) size in pixels
    int height = 720;
    bool sizeGiven = false;
    std::vector<std::string> unknown;  // options other parts of the hub may read
};

// Fills options from argv; false with error set for a malformed option.
bool ParseHubOptions(int argc, const char* const* argv, HubOptions& options, std::string& error);
const char* HubUsage();
