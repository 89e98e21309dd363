/*
 * Checks ParseHubOptions from both sides: well-formed options land in their fields while untouched
 * ones keep their defaults, and malformed ones give false with an exact message. Rewording one of
 * those messages in the parser therefore means changing it here too.
 */
#include "app/HubOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parse(std::vector<const char*> args, HubOptions& o, std::string& error) {
    // The parser starts at argv[1], so a program name has to go in front. args is a copy, which
    // leaves the caller's list as it was.
    args.insert(args.begin(), "hub");
    return ParseHubOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(HubOptionsTest, WindowAndScreenshotOptions) {
    HubOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--backend", "http://127.0.0.1:8080", "--screenshot", "a.png", "--frames", "30", "--size", "720x1280"}, o, error))
        << error;
    EXPECT_EQ(o.backend, "http://127.0.0.1:8080");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_FALSE(o.headless);

    HubOptions defaults;
    ASSERT_TRUE(Parse({}, defaults, error));
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.sizeGiven);
    EXPECT_FALSE(defaults.frames.has_value());
}

TEST(HubOptionsTest, MalformedValuesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // 10x10 parses but is under 64; 800x600x2 splits at the first x, and the remaining 600x2 stops
    // at the second; -1 parses as a signed number and fails on range.
    const Case cases[] = {
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT, each from 64 to 8192, got '1280'"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT, each from 64 to 8192, got '10x10'"},
        {{"--size", "800x600x2"}, "--size needs WIDTHxHEIGHT, each from 64 to 8192, got '800x600x2'"},
        {{"--frames", "-1"}, "--frames needs a whole number from 0 to 1000000, got '-1'"},
        {{"--frames", "ten"}, "--frames needs a whole number from 0 to 1000000, got 'ten'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--backend"}, "--backend needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        HubOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
