#pragma once
// One line of a runner script split into words: words are separated by spaces; a word in double
// quotes may hold spaces and the escapes \" \\ \n \t. Commands whose last argument is free text
// take the rest of the line as it stands (or the one quoted word there, without its quotes).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;        // 1-based line in the script
    std::string text;      // the whole line, trimmed
    std::string command;   // first word
    std::vector<std::string> args;
    bool lastQuoted = false; // the last argument was written in quotes
};

// Splits `text` into the command and at most `maxArgs` arguments; with restIsText the last one
// is the rest of the line. Returns nullopt and sets `error` for an unclosed quote.
std::optional<ScriptLine> SplitScriptLine(std::string_view text, int number, int maxArgs, bool restIsText,
                                          std::string& error);
// The first word of a line ("" for blank lines and # comments).
std::string ScriptCommandName(std::string_view text);
// Quotes a word when it needs it, so it splits back unchanged.
std::string QuoteScriptWord(std::string_view word);

} // namespace engine
