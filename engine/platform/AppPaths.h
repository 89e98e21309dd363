#pragma once
// Where the application keeps its files, and what language the device is set to.
// The data folder follows the XDG base directories ($XDG_DATA_HOME, else ~/.local/share) with
// the application's own subfolder; a data-folder option (SetDataFolderOverride) replaces it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

namespace AppPaths {

inline constexpr std::string_view APP_FOLDER = "gamehub";

// The persistent data folder; it may not exist yet (see EnsureDataFolder).
std::filesystem::path DataFolder();
// Replaces the data folder for the rest of the process; an empty path restores the XDG one.
void SetDataFolderOverride(std::filesystem::path folder);
// Creates the data folder if needed. False, with the reason in *error when given, on failure.
bool EnsureDataFolder(std::string* error = nullptr);

// The XDG rule on its own, for tests: xdgDataHome when absolute, else home/.local/share,
// then the application folder. Empty when neither gives an absolute path.
std::filesystem::path DataFolderFrom(std::string_view xdgDataHome, std::string_view home);

// The device language as an English name ("English", "German", "Portuguese", ...), from the
// locale in LC_ALL, LC_MESSAGES or LANG, in that order. "Unknown" when unset or "C"/"POSIX".
std::string DeviceLanguage();
// The two- or three-letter code of the device language ("en", "de"), "" when unknown.
std::string DeviceLanguageCode();
// The name for one locale string such as "pt_BR.UTF-8" or "de".
std::string LanguageFromLocale(std::string_view locale);

} // namespace AppPaths

} // namespace engine
