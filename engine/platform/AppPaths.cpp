/*
 * Resolves the data folder and turns locale strings into language names. The folder comes from the
 * override, then the environment, then the working directory, and is worked out afresh on each
 * call, so a changed override or variable takes effect at once. EnsureDataFolder is the step that
 * touches the disk: it creates whatever DataFolder names and narrows its mode. The language
 * functions share CodeOf, which cuts a locale down to its lower-case code.
 */
#include "engine/platform/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine::AppPaths {

namespace {

// Guards dataFolderOverride, which is read in DataFolder and written in SetDataFolderOverride.
std::mutex overrideMutex;
std::filesystem::path dataFolderOverride;

// An unset variable and an empty one look the same to callers. The view points into the
// environment itself, so it must be used before that variable is changed.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view{value} : std::string_view{};
}

struct LanguageName {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes to the language names games compare against.
constexpr LanguageName LANGUAGES[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},
    {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
    {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

// "pt_BR.UTF-8@euro" -> "pt"; lower-cased.
std::string CodeOf(std::string_view locale) {
    // A bare "de" has no separator: end is then npos and substr keeps the entire text.
    const std::size_t end = locale.find_first_of("_.@-");
    std::string code{locale.substr(0, end)};
    for (char& c : code) {
        // Plain ASCII arithmetic, so the result doesn't depend on the C locale in force; "FR_fr"
        // gives "fr".
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return code;
}

// The first non-empty variable wins even when it names no language: LC_ALL=C hides
// LANG=es_ES.UTF-8.
std::string_view DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = Env(name);
        if (!value.empty()) {
            return value;
        }
    }
    return {};
}

} // namespace

std::filesystem::path DataFolderFrom(std::string_view xdgDataHome, std::string_view home) {
    // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
    const std::filesystem::path xdg{xdgDataHome};
    if (!xdgDataHome.empty() && xdg.is_absolute()) {
        return xdg / APP_FOLDER;
    }
    const std::filesystem::path homePath{home};
    if (!home.empty() && homePath.is_absolute()) {
        return homePath / ".local" / "share" / APP_FOLDER;
    }
    // DataFolder takes the empty path as "no usable home" and falls back.
    return {};
}

std::filesystem::path DataFolder() {
    {
        std::lock_guard lock{overrideMutex};
        if (!dataFolderOverride.empty()) {
            // The copy is made before the lock is released, so a concurrent override cannot change
            // it halfway.
            return dataFolderOverride;
        }
    }
    std::filesystem::path folder = DataFolderFrom(Env("XDG_DATA_HOME"), Env("HOME"));
    if (folder.empty()) {
        // No home at all (a bare service account): keep data beside the working directory.
        std::error_code ignored;
        // The error_code overload doesn't throw; if the working directory can't be read the result
        // is the relative ".gamehub-data".
        folder = std::filesystem::current_path(ignored) / ".gamehub-data";
    }
    return folder;
}

void SetDataFolderOverride(std::filesystem::path folder) {
    std::lock_guard lock{overrideMutex};
    dataFolderOverride = std::move(folder);
}

bool EnsureDataFolder(std::string* error) {
    // Taken once, so creating, checking and narrowing all act on the same folder even if the
    // override changes meanwhile.
    const std::filesystem::path folder = DataFolder();
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // A creation error skips is_directory and keeps its message; a path that exists but is no
    // directory leaves code clear and gets the fixed wording below.
    if (!code && std::filesystem::is_directory(folder, code)) {
        // It holds sign-in data and the player's account: the owner's alone, narrowed when it
        // was created looser (by an older build, or a umask of 022 on create_directories).
        const auto perms = std::filesystem::status(folder, code).permissions();
        using P = std::filesystem::perms;
        // Mode 0755 masked with 077 leaves 055, so it is replaced by 0700; 0700 leaves nothing and
        // is not rewritten.
        if (!code && (perms & (P::group_all | P::others_all)) != P::none) {
            std::filesystem::permissions(folder, P::owner_all, std::filesystem::perm_options::replace, code);
            if (code) {
                if (error) *error = "cannot narrow the data folder '" + folder.string() + "' to its owner: " + code.message();
                return false;
            }
        }
        return true;
    }
    if (error) {
        *error = "cannot create the data folder '" + folder.string() + "': " +
                 (code ? code.message() : std::string{"a file is in the way"});
    }
    return false;
}

std::string LanguageFromLocale(std::string_view locale) {
    const std::string code = CodeOf(locale);
    if (code == "zh") {
        // Simplified unless the region or script says otherwise.
        const bool traditional = locale.find("TW") != std::string_view::npos ||
                                 locale.find("HK") != std::string_view::npos ||
                                 locale.find("MO") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    // Several codes may share a name (nb, nn and no), but each code is listed once, so the first
    // match is the only one.
    for (const LanguageName& entry : LANGUAGES) {
        if (entry.code == code) {
            return std::string{entry.name};
        }
    }
    return "Unknown";
}

std::string DeviceLanguage() {
    return LanguageFromLocale(DeviceLocale());
}

std::string DeviceLanguageCode() {
    const std::string code = CodeOf(DeviceLocale());
    // CodeOf turns "C.UTF-8" into "c" and "POSIX" into "posix". A code missing from the table,
    // such as "xx", is still returned here although DeviceLanguage says "Unknown".
    if (code.empty() || code == "c" || code == "posix") {
        return {};
    }
    return code;
}

} // namespace engine::AppPaths
