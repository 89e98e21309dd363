#pragma once
// Reading JSON documents (scenes, templates, data assets) from text or files. A malformed
// document is an error naming the file and line, never an exception that escapes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/scene/Settings.h"

namespace engine {

// A value or the error text that explains why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : data(std::in_place_index<0>, std::move(value)) {}
    static Result Failure(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }

    explicit operator bool() const { return data.index() == 0; }
    bool Ok() const { return data.index() == 0; }
    T& Value() { return std::get<0>(data); }
    const T& Value() const { return std::get<0>(data); }
    T& operator*() { return Value(); }
    T* operator->() { return &Value(); }
    const std::string& Error() const { return std::get<1>(data); }

private:
    template <std::size_t I, class A>
    Result(std::in_place_index_t<I> i, A&& a) : data(i, std::forward<A>(a)) {}
    std::variant<T, std::string> data;
};

// Parses text; `fileName` only words the error ("scenes/Hub.json:12:5: ...").
Result<Json> ParseDocument(std::string_view text, std::string_view fileName);
// Reads and parses a file; a missing or unreadable file is an error naming it.
Result<Json> ReadDocument(const std::filesystem::path& file);
// Reads a whole file as text.
Result<std::string> ReadTextFile(const std::filesystem::path& file);

} // namespace engine
