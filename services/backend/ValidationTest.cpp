/*
 * Runs one table of inputs through the username, password, email, display name and statistic name
 * rules and compares each verdict with the expected one. Many rows sit in pairs on either side of
 * a limit, such as 20 and 21 characters for a username, so moving a bound by one turns a row red.
 */
#include "services/backend/Validation.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(ValidationTest, Rules) {
    struct Case {
        // All rules share this signature, which lets one table and one loop serve them; a new case
        // needs only a row.
        bool (*rule)(std::string_view);
        const char* rule_name;
        // Owns its bytes, so rows built from a temporary such as std::string(100, 'x') stay valid
        // until the loop reads them.
        std::string input;
        bool valid;
    };
    // Non-ASCII rows separate characters from bytes: "Zé" is three bytes in UTF-8 but two
    // characters, so a byte count would wrongly let it reach the minimum of 3.
    const Case cases[] = {
        {IsValidUsername, "username", "abc", true},
        {IsValidUsername, "username", "ab", false},
        {IsValidUsername, "username", "a1b2c3d4e5f6g7h8i9j0", true},
        {IsValidUsername, "username", "a1b2c3d4e5f6g7h8i9j0k", false},
        {IsValidUsername, "username", "guest 12", false},
        {IsValidUsername, "username", "güest12", false},
        {IsValidPassword, "password", "12345", false},
        {IsValidPassword, "password", "123456", true},
        {IsValidPassword, "password", "çççççç", true},          // six characters, twelve bytes
        {IsValidPassword, "password", std::string(100, 'x'), true},
        {IsValidPassword, "password", std::string(101, 'x'), false},
        {IsValidPassword, "password", "abc\xff\xfe\xfd", false}, // not UTF-8
        {IsValidEmail, "email", "guest12@hub.example", true},
        {IsValidEmail, "email", "first.last+tag@sub.domain.org", true},
        {IsValidEmail, "email", "no-at-sign.example", false},
        {IsValidEmail, "email", "two@@example.com", false},
        {IsValidEmail, "email", "@example.com", false},
        {IsValidEmail, "email", "user@localhost", false},
        {IsValidEmail, "email", "user@example.c", false},
        {IsValidEmail, "email", "user..dots@example.com", false},
        {IsValidEmail, "email", "user@-bad.com", false},
        {IsValidEmail, "email", "us er@example.com", false},
        {IsValidEmail, "email", "user@example.com'; DROP TABLE accounts;--", false},
        {IsValidDisplayName, "display name", "Zé", false},
        {IsValidDisplayName, "display name", "Zé1", true},
        {IsValidDisplayName, "display name", "tab\there", false},
        {IsValidStatisticName, "statistic", "timer", true},
        {IsValidStatisticName, "statistic", "Horse Ticket_2.b-c", true},
        {IsValidStatisticName, "statistic", "", false},
        {IsValidStatisticName, "statistic", "a/b", false},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports every failing row, and the message
    // names the rule and input.
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.input), c.valid) << c.rule_name << ": '" << c.input << "'";
}

} // namespace
} // namespace backend
