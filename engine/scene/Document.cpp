#include "engine/scene/Document.h"

#include <fstream>
#include <sstream>

namespace engine {

Result<Json> ParseDocument(std::string_view text, std::string_view fileName) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser counts bytes; people count lines.
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Drop the library's own "[json.exception.parse_error.101] parse error at line 3, column 4: "
        if (auto p = what.find(": "); p != std::string::npos && what.rfind("[json.exception", 0) == 0)
            what = what.substr(p + 2);
        return Result<Json>::Failure(std::string(fileName) + ":" + std::to_string(line) + ":" +
                                     std::to_string(column) + ": malformed JSON: " + what);
    }
}

Result<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::string>::Failure(file.string() + ": cannot be read");
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return Result<std::string>::Failure(file.string() + ": read failed");
    return out.str();
}

Result<Json> ReadDocument(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text) return Result<Json>::Failure(text.Error());
    return ParseDocument(*text, file.string());
}

} // namespace engine
