#include "app/HubOptions.h"

#include <charconv>
#include <string_view>

const char* HubUsage() {
    return "usage: hub [--headless] [--script FILE] [--data DIR] [--content DIR] [--scene NAME] [--seed N]\n"
           "  --headless      run without a window (the only mode of this build)\n"
           "  --script FILE   run a script of runner commands, then exit (see README.md)\n"
           "  --data DIR      keep stored preferences and saves in DIR\n"
           "  --content DIR   read scenes/ and assets/ from DIR\n"
           "  --scene NAME    first scene to load\n"
           "  --seed N        seed of the engine's random generator\n";
}

bool ParseHubOptions(int argc, const char* const* argv, HubOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--data") { if (!value(o.dataFolder)) return false; }
        else if (a == "--content") { if (!value(o.contentRoot)) return false; }
        else if (a == "--scene") { if (!value(o.scene)) return false; }
        else if (a == "--seed") {
            std::string s;
            if (!value(s)) return false;
            std::uint32_t n = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), n);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                error = "--seed needs a whole number from 0 to 4294967295, got '" + s + "'";
                return false;
            }
            o.seed = n;
        } else {
            o.unknown.emplace_back(a);
        }
    }
    return true;
}
