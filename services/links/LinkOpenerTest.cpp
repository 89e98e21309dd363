#include "services/links/LinkOpener.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkOpenerTest, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        std::string url;
        bool allowed;
    };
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
    EXPECT_TRUE(outer.Links().empty());
    EXPECT_TRUE(log.Contains("Recorded link: https://example.org"));
    EXPECT_TRUE(log.Contains("Refused link: only http and https addresses are opened"));
}

} // namespace
