#pragma once
// Stored preferences: integers, floats and texts by key, kept in an SQLite file in WAL mode and
// written through, so every set is on disk when it returns and a crash loses nothing already
// set. Keys and values are byte strings of any length and content. A key holds one value of one
// kind; reading it as another kind gives the default. A damaged file is reported, renamed aside
// ("<file>.corrupt-<UTC timestamp>") and replaced by a fresh store; if no file can be opened at
// all the store lives in memory for the session and says so in the log.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { None, Int, Float, Text };

class Prefs {
public:
    inline static constexpr std::string_view FILE_NAME = "prefs.db";

    // A store in its own file (tests, tools). The folder must exist.
    explicit Prefs(std::filesystem::path file);
    ~Prefs();
    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The application's store: FILE_NAME in the data folder, created if needed.
    static std::unique_ptr<Prefs> OpenApplicationStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // True once the value is durable; false (and an error line) when the write failed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // What kind of value key holds; None when it holds nothing.
    PrefKind KindOf(std::string_view key) const;
    // Every key, in byte order (tools and test scripts; games read keys they know).
    std::vector<std::string> Keys() const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every set is already durable; this folds the write-ahead log into the main file.
    bool Save();

    // The file in use; empty when the store fell back to memory.
    const std::filesystem::path& File() const;
    // True when the store is in memory because no file could be opened.
    bool InMemory() const;

    // The store games read. Opens the application store on first use unless one was set.
    static Prefs& Current();
    // Makes prefs current (nullptr: back to the application store) and returns the previous
    // one. The caller keeps ownership.
    static Prefs* SetCurrent(Prefs* prefs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Makes a store current for one scope, then restores the previous one.
class PrefsOverride {
public:
    explicit PrefsOverride(Prefs& prefs) : previous(Prefs::SetCurrent(&prefs)) {}
    ~PrefsOverride() { Prefs::SetCurrent(previous); }
    PrefsOverride(const PrefsOverride&) = delete;
    PrefsOverride& operator=(const PrefsOverride&) = delete;

private:
    Prefs* previous;
};

} // namespace engine
