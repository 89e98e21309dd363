/*
 * Checks how the data folder is chosen, created and narrowed, and how locales become language
 * names. The pure functions are driven by tables of cases, the others through real environment
 * variables and a temporary folder. ScopedEnv puts the variables back, while the override is
 * process-wide state that its test must clear itself.
 */
#include "engine/platform/AppPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, since setenv may invalidate the
        // pointer from getenv; nullopt records that the variable was unset.
        saved.push_back({name, old ? std::optional<std::string>{old} : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Undone newest first, so a name set several times ends at its first saved value: LC_ALL
        // unset, then "tr_TR.UTF-8", then "C" is replayed back to what it was before the test.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(AppPathsTest, DataFolderFollowsTheXdgRule) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/gamehub"},
        {"", "/home/ana", "/home/ana/.local/share/gamehub"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/gamehub"},
        {"", "", ""},
        {"", "not/absolute", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppPaths::DataFolderFrom(c.xdg, c.home), fs::path{c.expected}) << c.xdg << " | " << c.home;
    }
}

TEST(AppPathsTest, OverrideReplacesTheFolderAndEnsureCreatesIt) {
    // The process id keeps parallel runs apart; the removal below clears what an earlier run with
    // the same id left.
    const fs::path root = fs::temp_directory_path() / ("apppaths-" + std::to_string(getpid()));
    fs::remove_all(root);
    ScopedEnv env;
    // Pointing XDG_DATA_HOME at the temporary root keeps the test out of the user's real data
    // folder.
    env.Set("XDG_DATA_HOME", root.c_str());
    EXPECT_EQ(AppPaths::DataFolder(), root / "gamehub");
    EXPECT_TRUE(AppPaths::EnsureDataFolder());
    EXPECT_TRUE(fs::is_directory(root / "gamehub"));
    // Masking with perms::all leaves the nine permission bits and drops the set-id and sticky
    // ones.
    EXPECT_EQ(fs::status(root / "gamehub").permissions() & fs::perms::all, fs::perms::owner_all);
    // Mode 0741: the 041 left for group and others must trigger the narrowing to 0700.
    fs::permissions(root / "gamehub", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
    EXPECT_TRUE(AppPaths::EnsureDataFolder());
    EXPECT_EQ(fs::status(root / "gamehub").permissions() & fs::perms::all, fs::perms::owner_all)
        << "a folder left looser is narrowed";

    // The override is used as given, without the application subfolder, and the missing parent "a"
    // has to be created too.
    AppPaths::SetDataFolderOverride(root / "a" / "b");
    EXPECT_EQ(AppPaths::DataFolder(), root / "a" / "b");
    EXPECT_TRUE(AppPaths::EnsureDataFolder());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));

    // A file where the folder should be.
    std::ofstream{root / "blocked"} << "x";
    AppPaths::SetDataFolderOverride(root / "blocked");
    std::string error;
    EXPECT_FALSE(AppPaths::EnsureDataFolder(&error));
    // Only the prefix and path are compared, because the reason after them can be the system's own
    // text.
    EXPECT_NE(error.find("cannot create the data folder '" + (root / "blocked").string() + "'"), std::string::npos);

    // Restores the XDG folder, and also keeps the override from reaching later tests in this
    // process.
    AppPaths::SetDataFolderOverride({});
    EXPECT_EQ(AppPaths::DataFolder(), root / "gamehub");
    fs::remove_all(root);
}

TEST(AppPathsTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "English"},       {"de_DE.UTF-8", "German"},   {"pt_BR", "Portuguese"},
        {"FR_fr", "French"},              {"sv", "Swedish"},           {"ja_JP.eucJP", "Japanese"},
        {"nb_NO.UTF-8", "Norwegian"},     {"ca_ES@valencia", "Catalan"},
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW.UTF-8", "ChineseTraditional"},
        {"C", "Unknown"},                 {"POSIX", "Unknown"},        {"", "Unknown"},
        {"xx_YY", "Unknown"},             {"C.UTF-8", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppPaths::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(AppPathsTest, DeviceLanguageTakesTheFirstSetLocaleVariable) {
    ScopedEnv env;
    // Both stronger variables are unset first, or the machine's own settings would win over LANG.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "es_ES.UTF-8");
    EXPECT_EQ(AppPaths::DeviceLanguage(), "Spanish");
    EXPECT_EQ(AppPaths::DeviceLanguageCode(), "es");
    env.Set("LC_MESSAGES", "it_IT.UTF-8");
    EXPECT_EQ(AppPaths::DeviceLanguage(), "Italian");
    env.Set("LC_ALL", "tr_TR.UTF-8");
    EXPECT_EQ(AppPaths::DeviceLanguage(), "Turkish");
    // "C" is a non-empty value, so the search stops there and the Italian LC_MESSAGES is not
    // consulted.
    env.Set("LC_ALL", "C");
    EXPECT_EQ(AppPaths::DeviceLanguage(), "Unknown");
    EXPECT_EQ(AppPaths::DeviceLanguageCode(), "");
}

} // namespace
} // namespace engine
