/*
 * Splits script lines into a command and arguments, and quotes words for the way back. ReadWord
 * holds the quoting rules for both the command and its arguments, and QuoteScriptWord mirrors
 * them, so a change to the escapes in one needs the same change in the other.
 */
#include "engine/scene/ScriptLine.h"

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads one word at s[pos]; advances pos past it.
bool ReadWord(std::string_view s, std::size_t& pos, std::string& out, std::string& error) {
    out.clear();
    // pos must be inside s, since this reads a character at once. An unquoted word runs to the
    // next space, with backslashes and later quotes kept as they are.
    if (s[pos] != '"') {
        while (pos < s.size() && !IsSpace(s[pos])) out += s[pos++];
        return true;
    }
    ++pos;
    while (pos < s.size()) {
        char c = s[pos++];
        if (c == '"') return true;
        if (c == '\\' && pos < s.size()) {
            char e = s[pos++];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += c;
        }
    }
    error = "unclosed quote";
    return false;
}

} // namespace

std::string ScriptCommandName(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.front() == '#') return {};
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    return std::string(text.substr(0, end));
}

// The text must not be blank. Without restIsText, words beyond maxArgs are kept, so the caller can
// reject the count.
std::optional<ScriptLine> SplitScriptLine(std::string_view text, int number, int maxArgs, bool restIsText,
                                          std::string& error) {
    ScriptLine line;
    line.number = number;
    text = Trim(text);
    line.text = std::string(text);
    std::size_t pos = 0;
    auto skip = [&] {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
    };
    std::string word;
    if (!ReadWord(text, pos, word, error)) return std::nullopt;
    line.command = word;
    for (;;) {
        skip();
        if (pos >= text.size()) break;
        // With maxArgs 2, the rest is taken once one argument has been read.
        const bool last = restIsText && static_cast<int>(line.args.size()) == maxArgs - 1;
        if (last) {
            std::string_view rest = text.substr(pos);
            // A rest that is exactly one quoted word is that word (so "" gives an empty text).
            std::size_t p = 0;
            std::string quoted;
            std::string ignored;
            // In echo "a" b the quoted word ends before the rest does, so the text stays "a" b,
            // quotes included.
            if (rest.front() == '"' && ReadWord(rest, p, quoted, ignored) && p == rest.size()) {
                line.args.push_back(quoted);
                line.lastQuoted = true;
            } else {
                line.args.emplace_back(rest);
            }
            break;
        }
        line.lastQuoted = text[pos] == '"';
        if (!ReadWord(text, pos, word, error)) return std::nullopt;
        line.args.push_back(word);
    }
    return line;
}

std::string QuoteScriptWord(std::string_view word) {
    // A quote or backslash inside a word needs no quoting: a"b reads back as it is.
    bool plain = !word.empty() && word.front() != '"';
    for (char c : word) plain = plain && !IsSpace(c);
    if (plain) return std::string(word);
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\t') {
            out += "\\t";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

} // namespace engine
