#include "engine/scene/Document.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The library's own tree builder, except that every error (syntax, a number too large for a
// double, a bad escape) is recorded with its position instead of thrown: the parser would throw
// some of them as kinds other than parse errors.
class DocumentSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit DocumentSax(Json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        failed = true;
        byte = position;
        message = e.what();
        return false;
    }

    bool failed = false;
    std::size_t byte = 0;
    std::string message;
};

std::string Located(std::string_view text, std::string_view fileName, std::size_t byte, std::string what) {
    // The parser counts bytes; people count lines.
    const std::size_t at = std::min<std::size_t>(byte > 0 ? byte - 1 : 0, text.size());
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
    // Drop the library's own "[json.exception.parse_error.101] parse error at line 3, column 4: ".
    if (what.rfind("[json.exception", 0) == 0) {
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        if (what.rfind("parse error", 0) == 0)
            if (auto p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
    }
    return std::string(fileName) + ":" + std::to_string(line) + ":" + std::to_string(column) +
           ": malformed JSON: " + what;
}

} // namespace

Result<Json> ParseDocument(std::string_view text, std::string_view fileName) {
    Json root;
    DocumentSax sax(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const Json::exception& e) {
        // Not expected with the recording builder; still never let one out of the loader.
        return Result<Json>::Failure(Located(text, fileName, text.size(), e.what()));
    }
    if (!ok || sax.failed || root.is_discarded()) {
        const std::string what = sax.message.empty() ? std::string("not a JSON document") : sax.message;
        return Result<Json>::Failure(Located(text, fileName, sax.failed ? sax.byte : text.size(), what));
    }
    return root;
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
