/*
 * Tests the address rules, the recorder stack and the real start of xdg-open. The first test is a
 * table run through IsAllowed, and the second opens links under nested recorders while the log is
 * captured. The third has no recorder alive, so Open really spawns a process; it finds a small
 * script placed first on PATH, which writes its arguments to a file the test then reads.
 */
#include "services/links/LinkOpener.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace {

TEST(LinkOpenerTest, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The last address is 20 + 2100 = 2120 characters long, past the limit of 2048, though its
    // form is otherwise valid.
    const Case cases[] = {
        {"https://example.org", true},
        {"http://example.org/path?q=1#top", true},
        {"HTTPS://Example.ORG:8443/a", true},
        {"http://127.0.0.1:8080", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user:pw@example.org", false},
        {"https://example.org:", false},
        {"https://example.org:80a", false},
        {"https://exa mple.org", false},
        {"https://example.org/$(reboot)", true}, // harmless: no shell ever sees it
        {"https://example.org/\n--help", false},
        {"https://ex\xc3\xa4mple.org", false},
        {"-https://example.org", false},
        {"https://-x.org", false},
        {"", false},
        {"https://example.org/" + std::string(2100, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(services::LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(LinkOpenerTest, RecorderCapturesInsteadOfOpeningAndRefusalsAreLogged) {
    engine::LogCapture log;
    services::LinkRecorder outer;
    {
        services::LinkRecorder inner;
        EXPECT_EQ(services::LinkOpener::Open("https://example.org"), services::LinkResult::Recorded);
        EXPECT_EQ(inner.Links(), std::vector<std::string>{"https://example.org"});
    }
    EXPECT_EQ(services::LinkOpener::Open("file:///etc/passwd"), services::LinkResult::Refused);
    // Shows two things at once: the innermost recorder alone took the accepted link, and a refused
    // one is not recorded.
    EXPECT_TRUE(outer.Links().empty());
    EXPECT_TRUE(log.Contains("Recorded link: https://example.org"));
    EXPECT_TRUE(log.Contains("Refused link: only http and https addresses are opened"));
}

// The opener is started with the address as one argument and no shell in between: a stand-in
// xdg-open on PATH writes what it was given.
TEST(LinkOpenerTest, OpensThroughXdgOpenWithTheAddressAsOneArgument) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable string and
    // holds the real folder afterwards.
    std::string pattern = (fs::temp_directory_path() / "links-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count, then the arguments, into a ".part" file and
        // renames it, so the wait below cannot see args.txt half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << out.string() << ".part\"\nmv \"" << out.string()
               << ".part\" \"" << out.string() << "\"\n";
    }
    // Done after the stream's scope has closed: the script needs the execute bit, and Linux
    // refuses to run a file still open for writing.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied, since the pointer from getenv may no longer hold the old value once setenv has
    // changed PATH.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    const fs::path savedDir = fs::current_path();
    fs::current_path(dir); // where an injected command would create its files

    // ${IFS} would expand to whitespace in a shell; a literal space would make Check refuse the
    // address before anything is started.
    const std::string url = "https://example.org/a;touch${IFS}pwned&b=$(touch${IFS}pwned2)";
    EXPECT_EQ(services::LinkOpener::Open(url), services::LinkResult::Opened);
    // Open does not wait for the opener, so the test polls for up to 200 x 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));

    ::setenv("PATH", savedPath.c_str(), 1);
    fs::current_path(savedDir);
    fs::remove_all(dir);
}

} // namespace
