/*
 * Decides whether text from a request may be used as a name, address, password or key, looking
 * only at the text itself and keeping no state. Names with a plain ASCII alphabet are checked byte
 * by byte, while rules that admit other scripts go through LengthBetween, which relies on
 * Utf8Length to count characters and to refuse malformed bytes. The email rule splits the address
 * at its '@' and passes each dot-separated piece of the domain to IsValidLabel.
 */
#include "services/backend/Validation.h"

namespace backend {
namespace {

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool HasControl(std::string_view text) {
    // The bytes are read as unsigned because, where char is signed, the bytes of "é" would be
    // negative and count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

bool LengthBetween(std::string_view text, std::size_t low, std::size_t high) {
    // Malformed text comes back as npos and is refused whatever the bounds.
    const std::size_t length = Utf8Length(text);
    return length != std::string_view::npos && length >= low && length <= high;
}

bool IsValidLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!IsAsciiAlnum(c) && c != '-') return false;
    return true;
}

} // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return std::string_view::npos;
        // The last continuation byte sits at i + extra and must lie inside the text before the
        // loop below reads it: a lone 0xC3 gives 0 + 1 >= 1 and is refused.
        if (i + extra >= text.size() && extra > 0) return std::string_view::npos;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::string_view::npos;
        i += extra + 1;
        ++count;
    }
    return count;
}

bool IsValidUsername(std::string_view name) {
    // Counting bytes is enough here, since the loop accepts ASCII only.
    if (name.size() < 3 || name.size() > 20) return false;
    for (char c : name)
        if (!IsAsciiAlnum(c)) return false;
    return true;
}

bool IsValidPassword(std::string_view password) { return LengthBetween(password, 6, 100); }

bool IsValidEmail(std::string_view address) {
    if (address.size() > 254) return false;
    const auto at = address.find('@');
    // Refusing an '@' at position 0 also keeps the local part non-empty, which front() and back()
    // below require.
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    if (local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos)
        return false;
    for (char c : local) {
        if (!IsAsciiAlnum(c) && std::string_view("._%+-").find(c) == std::string_view::npos) return false;
    }
    const auto lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes domain.size() so that a trailing dot is caught: after "a.com." start is
    // 6, the label is empty and IsValidLabel refuses it.
    while (start <= domain.size()) {
        const auto dot = domain.find('.', start);
        const std::string_view label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!IsValidLabel(label)) return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Labels may hold digits and hyphens, but the last one must be letters only.
    const std::string_view tld = domain.substr(lastDot + 1);
    if (tld.size() < 2) return false;
    for (char c : tld)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

bool IsValidDisplayName(std::string_view name) { return !HasControl(name) && LengthBetween(name, 3, 25); }

bool IsValidCustomId(std::string_view id) { return !HasControl(id) && LengthBetween(id, 1, 100); }

bool IsValidStatisticName(std::string_view name) {
    if (name.empty() || name.size() > 50) return false;
    for (char c : name)
        if (!IsAsciiAlnum(c) && std::string_view("_-. ").find(c) == std::string_view::npos) return false;
    return true;
}

bool IsValidDataKey(std::string_view key) { return !HasControl(key) && LengthBetween(key, 1, 64); }

} // namespace backend
