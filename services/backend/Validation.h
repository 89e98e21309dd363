#pragma once
// Input checks of the service, one rule each. Lengths count characters (UTF-8 code points).
#include <cstddef>
#include <string_view>

namespace backend {

// Characters of a UTF-8 text; invalid UTF-8 returns npos.
std::size_t Utf8Length(std::string_view text);
// 3-20 ASCII letters or digits.
bool IsValidUsername(std::string_view name);
// 6-100 characters of valid UTF-8.
bool IsValidPassword(std::string_view password);
// local@domain.tld, at most 254 characters, no spaces or quoting.
bool IsValidEmail(std::string_view address);
// 3-25 characters of valid UTF-8 without control characters.
bool IsValidDisplayName(std::string_view name);
// 1-100 characters of valid UTF-8 without control characters.
bool IsValidCustomId(std::string_view id);
// 1-50 characters: letters, digits, '_', '-', '.' or space.
bool IsValidStatisticName(std::string_view name);
// User-data key: 1-64 characters of valid UTF-8 without control characters.
bool IsValidDataKey(std::string_view key);

} // namespace backend
