/*
 * Walks argv once from left to right and writes each recognised option straight into the caller's
 * HubOptions, stopping at the first malformed one with a message in error. Options that take a
 * value share one local helper, which also moves the loop past that value; numbers are parsed into
 * a local and stored only once they pass their checks. Unknown arguments are collected, not
 * refused. The help text is a separate string, so a change to an option or a limit has to be made
 * in both places.
 */
#include "app/HubOptions.h"

#include <charconv>
#include <string_view>

const char* HubUsage() {
    return "usage: hub [--headless] [--script FILE] [--data DIR] [--content DIR] [--scene NAME] [--seed N]\n"
           "           [--backend ADDRESS] [--screenshot FILE] [--frames N] [--size WxH]\n"
           "  --headless      run without a window (the default when there is no display)\n"
           "  --script FILE   run a script of runner commands, then exit (see README.md)\n"
           "  --data DIR      keep stored preferences and saves in DIR\n"
           "  --content DIR   read scenes/ and assets/ from DIR\n"
           "  --scene NAME    first scene to load\n"
           "  --seed N        seed of the engine's random generator\n"
           "  --backend ADDR  inprocess (the default: the embedded service) or http://HOST:PORT of a hub-server\n"
           "  --screenshot F  write the screen as PNG to F after the script, or after --frames N, then exit\n"
           "  --frames N      frames to run before --screenshot (default 1)\n"
           "  --size WxH      window size in pixels (default 1280x720; headless: the screen size)\n";
}

// Options read before a failure stay in o, so false can come with a partly filled struct. When an
// option with a value is repeated, the last one wins.
bool ParseHubOptions(int argc, const char* const* argv, HubOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like, and the step of i keeps the loop
            // from reading it again as an option.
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
            // Unsigned parsing accepts no minus sign and overflow sets ec; ptr short of the end
            // means trailing text, so "12a" stops at the a and is refused.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                error = "--seed needs a whole number from 0 to 4294967295, got '" + s + "'";
                return false;
            }
            o.seed = n;
        } else if (a == "--backend") {
            if (!value(o.backend)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--frames") {
            std::string s;
            if (!value(s)) return false;
            int n = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), n);
            // Zero is allowed and differs from leaving the option out: RunHubWindow then runs no
            // frame before the screenshot, while an unset value gives one.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || n < 0 || n > 1000000) {
                error = "--frames needs a whole number from 0 to 1000000, got '" + s + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--size") {
            std::string s;
            if (!value(s)) return false;
            const auto x = s.find('x');
            int w = 0, h = 0;
            // Splits at the first x. The error codes need no check, because a failed or
            // overflowing parse leaves its number at 0 and the range test refuses that: "x600"
            // gives w = 0.
            const bool ok = x != std::string::npos &&
                            std::from_chars(s.data(), s.data() + x, w).ptr == s.data() + x &&
                            std::from_chars(s.data() + x + 1, s.data() + s.size(), h).ptr == s.data() + s.size();
            if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, each from 64 to 8192, got '" + s + "'";
                return false;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else {
            // A word after an unknown option becomes an entry of its own: "--foo 3" adds "--foo"
            // and then "3".
            o.unknown.emplace_back(a);
        }
    }
    return true;
}
