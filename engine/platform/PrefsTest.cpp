/*
 * Checks the preference store against real files, mostly by writing through one Prefs object and
 * reading through another opened later on the same path, so a value seen there must have come from
 * the file. Forked children stand in for a restart and a crash, and hand-written bytes stand in
 * for a damaged file. Tests that depend on a timestamp or on log output install a manual clock or
 * a log capture before the store opens, since the constructor does the recovery and the reporting.
 */
#include "engine/platform/Prefs.h"

#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named by process id and test name, so tests running in parallel
// processes do not share files.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("prefs-" + std::to_string(getpid()) + "-" + info->name());
        // An earlier run that died before TearDown may have left a folder under the same process
        // id, so it is cleared before use.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "prefs.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out{path, std::ios::binary | std::ios::trunc};
        out << bytes;
    }
    // A file that can't be opened reads as an empty string, so comparing against non-empty
    // expected bytes also proves that the file exists.
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in{path, std::ios::binary};
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    fs::path file;
};

TEST_F(PrefsTest, MissingKeysReadAsDefaults) {
    Prefs prefs{file};
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a"), 0);
    EXPECT_EQ(prefs.GetFloat("a"), 0.0f);
    EXPECT_EQ(prefs.GetString("a"), "");
    EXPECT_EQ(prefs.GetInt("a", 7), 7);
    EXPECT_EQ(prefs.GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("a", "none"), "none");
}

TEST_F(PrefsTest, KeyHoldsOneValueOfOneKind) {
    Prefs prefs{file};
    ASSERT_TRUE(prefs.SetInt("k", 5));
    EXPECT_EQ(prefs.GetInt("k"), 5);
    // Read as another kind: the default, not a conversion.
    EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("k", "x"), "x");

    // Setting a text replaces the integer under the same key. The text "5" must then not read as
    // the number 5, so GetInt returns its default of -1.
    ASSERT_TRUE(prefs.SetString("k", "5"));
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "5");
    EXPECT_TRUE(prefs.HasKey("k"));

    prefs.SetFloat("f", 1.0f);
    prefs.SetInt("i", 1);
    EXPECT_EQ(prefs.KindOf("k"), PrefKind::Text);
    EXPECT_EQ(prefs.KindOf("f"), PrefKind::Float);
    EXPECT_EQ(prefs.KindOf("i"), PrefKind::Int);
    EXPECT_EQ(prefs.KindOf("none"), PrefKind::None);
    // The keys were first set in the order k, f, i but come back in byte order. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"f", "i", "k"}));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs prefs{file};
    prefs.SetInt("a", 1);
    prefs.SetFloat("b", 2.0f);
    prefs.SetString("c", "3");
    EXPECT_TRUE(prefs.DeleteKey("a"));
    // Deleting a key that was never set still succeeds: the result tells whether the write worked,
    // not whether there was anything to remove.
    EXPECT_TRUE(prefs.DeleteKey("never set"));
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    // Opened while the first store is still open, so it sees the deletion through the file and not
    // through the first object.
    Prefs reopened{file};
    EXPECT_FALSE(reopened.HasKey("b"));
}

TEST_F(PrefsTest, ValuesSurviveAProcessRestart) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Prefs prefs{file};
        const bool ok = prefs.SetInt("coins", 1200) && prefs.SetFloat("volume", 0.25f) &&
                        prefs.SetString("player", "Ana") && prefs.Save();
        // _exit skips destructors, so the child's store is never closed properly and the values
        // must already be on disk. It also keeps the child from running the test framework's own
        // exit work. The status carries the combined result of the writes to the parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Prefs prefs{file};
    EXPECT_EQ(prefs.GetInt("coins"), 1200);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("player"), "Ana");
}

TEST_F(PrefsTest, ValueSetJustBeforeSigkillIsKept) {
    // The parent keeps a connection open too, as a second reader of the same file would.
    Prefs watcher{file};
    watcher.SetInt("before", 1);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens its own store and leaves the inherited watcher alone, because an SQLite
        // connection must not be used across a fork.
        Prefs prefs{file};
        if (!prefs.SetInt("coins", 77) || !prefs.SetString("last", "set just before the kill")) {
            _exit(1);
        }
        raise(SIGKILL);
        // Reached only if the signal did not end the process; the parent then sees a normal exit
        // and the WIFSIGNALED check fails.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // The watcher was opened before the child wrote 77, so a get has to notice writes made by
    // another process and can't rely on values loaded at opening.
    EXPECT_EQ(watcher.GetInt("coins"), 77);
    Prefs reopened{file};
    EXPECT_EQ(reopened.GetInt("before"), 1);
    EXPECT_EQ(reopened.GetInt("coins"), 77);
    EXPECT_EQ(reopened.GetString("last"), "set just before the kill");
}

TEST_F(PrefsTest, OddKeysAndValuesRoundTripExactly) {
    // One mebibyte of patterned bytes. As 131 is odd, the pattern runs through all 256 byte values
    // before repeating: 7, 138, 13 and so on.
    std::string large(1 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>((i * 131 + 7) % 256);
    }
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes: "a\0b"s has three bytes, while a plain literal
    // converted to a string would stop after "a". The cases "a", "a\0" and "a\0b" must therefore
    // stay three different keys.
    const std::vector<std::string> cases = {
        ""s,
        "a"s,
        "a\0"s,
        "a\0b"s,
        "\0"s,
        "\0\0\0"s,
        "it's \"quoted\"; DROP TABLE prefs;--"s,
        "%s %d ?1 :name @x $y"s,
        "line\nbreak\r\ttab "s,
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x8E\xB2 caf\xC3\xA9"s,
        "\xFF\xFE not utf-8 \xC0\x80"s,
        large,
    };
    {
        Prefs prefs{file};
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Each string both as a key (holding its index) and as a value.
            ASSERT_TRUE(prefs.SetInt(cases[i], static_cast<int>(i))) << "case " << i;
            ASSERT_TRUE(prefs.SetString("value " + std::to_string(i), cases[i])) << "case " << i;
        }
    }
    Prefs prefs{file};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(prefs.HasKey(cases[i])) << "case " << i;
        EXPECT_EQ(prefs.GetInt(cases[i], -1), static_cast<int>(i)) << "case " << i;
        // Compared with == inside EXPECT_TRUE, so a mismatch reports the case number without
        // printing the megabyte value.
        EXPECT_TRUE(prefs.GetString("value " + std::to_string(i)) == cases[i]) << "case " << i;
    }
    // This key was never stored. A store that cut keys at the zero byte would find "a" here, and
    // the delete below would remove "a" as well.
    EXPECT_FALSE(prefs.HasKey("a\0c"s));
    EXPECT_TRUE(prefs.DeleteKey("a\0"s));
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("a\0b"s));
}

TEST_F(PrefsTest, NumbersRoundTripBitForBit) {
    const float floats[] = {0.0f, -0.0f, 1.0f / 3.0f, -123.456f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, -1, INT_MIN, INT_MAX};
    {
        Prefs prefs{file};
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            prefs.SetFloat("f" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            prefs.SetInt("i" + std::to_string(i), ints[i]);
        }
    }
    Prefs prefs{file};
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Bits are compared because float equality would accept 0.0f for -0.0f and would reject a
        // NaN that came back intact. The default 9.0f is not among the inputs, so a lost key can't
        // pass as a stored value.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("f" + std::to_string(i), 9.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(prefs.GetInt("i" + std::to_string(i), 9), ints[i]) << "int " << i;
    }
}

// Damage of several kinds: each is reported once, kept aside byte for byte, and replaced by a
// fresh store that works and persists.
TEST_F(PrefsTest, DamagedFileIsSetAsideAndAFreshStoreOpens) {
    std::string healthy;
    {
        Prefs prefs{file};
        for (int i = 0; i < 200; ++i) {
            prefs.SetString("key " + std::to_string(i), std::string(100, 'v'));
        }
        prefs.Save();
    }
    {
        Prefs checkpoint{file}; // the last close folds the log into the file
    }
    healthy = ReadBytes(file);
    // The scrambled case alters bytes from offset 4096 on, so the main file must be well past
    // that. 200 values of 100 bytes give at least 20,000 bytes once the log is folded in.
    ASSERT_GT(healthy.size(), 8192u);

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string scrambledPages = healthy;
    // The first 4096 bytes stay intact, SQLite header included, so the file still begins like a
    // valid database and the damage lies further in.
    for (std::size_t i = 4096; i < scrambledPages.size(); ++i) {
        scrambledPages[i] = static_cast<char>(i * 7);
    }
    const Case cases[] = {
        {"garbage", std::string(3000, '\x5a') + "not a database at all"},
        {"scrambled header", "SQLite format 2\0garbage"},
        {"scrambled pages", scrambledPages},
    };

    ManualClock clock{Clock::FromCalendar({.year = 2026, .month = 12, .day = 30, .hour = 7, .minute = 8, .second = 9})};
    // Fixes the time used in the set-aside name: 2026-12-30 07:08:09 becomes the suffix
    // 20261230T070809Z expected below.
    ClockOverride useClock{clock};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so a copy left from the previous case would already hold the
        // same name. Emptying the folder gives each case the plain suffix.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteBytes(file, c.bytes);

        // Must exist before the store, which reports the damage while it is being constructed.
        LogCapture log;
        Prefs prefs{file};
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("prefs: '" + file.string() + "' is damaged"));
        const fs::path aside = file.string() + ".corrupt-20261230T070809Z";
        EXPECT_TRUE(log.Contains("kept it as '" + aside.string() + "'"));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_TRUE(ReadBytes(aside) == c.bytes);

        EXPECT_FALSE(prefs.InMemory());
        EXPECT_FALSE(prefs.HasKey("key 1"));
        EXPECT_TRUE(prefs.SetInt("fresh", 1));
        Prefs reopened{file};
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        // Still a single line: neither writing to the fresh store nor opening it again reported
        // anything further.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(PrefsTest, SecondDamageAtTheSameSecondKeepsBothCopies) {
    // 1,800,000,000 seconds after the Unix epoch is 2027-01-15 08:00:00 UTC, which gives the
    // suffix used below.
    ManualClock clock{Clock::FromUnixSeconds(1'800'000'000)};
    ClockOverride useClock{clock};
    LogCapture log;
    WriteBytes(file, std::string(5000, 'a'));
    { Prefs first{file}; }
    // The first open left a fresh store at this path; it makes way for the second damaged file.
    // Both copies then want the same timestamped name, and the later one gets "-2" instead of
    // overwriting the first.
    fs::remove(file);
    WriteBytes(file, std::string(5000, 'b'));
    { Prefs second{file}; }
    const std::string base = file.string() + ".corrupt-20270115T080000Z";
    EXPECT_EQ(ReadBytes(base), std::string(5000, 'a'));
    EXPECT_EQ(ReadBytes(base + "-2"), std::string(5000, 'b'));
    EXPECT_EQ(log.Count("is damaged"), 2u);
}

TEST_F(PrefsTest, UnopenableFileFallsBackToMemoryAndSaysSo) {
    LogCapture log;
    // The parent folder does not exist and the constructor does not create it, so no file can be
    // opened. Sets and gets must still work, in memory.
    Prefs prefs{folder / "missing" / "prefs.db"};
    EXPECT_TRUE(prefs.InMemory());
    EXPECT_TRUE(prefs.File().empty());
    EXPECT_EQ(log.Count("using a store in memory for this session"), 1u);
    EXPECT_TRUE(prefs.SetString("k", "v"));
    EXPECT_EQ(prefs.GetString("k"), "v");
}

TEST_F(PrefsTest, CurrentIsOverriddenForAScope) {
    Prefs outer{folder / "outer.db"};
    Prefs inner{file};
    // Declared after both stores, so it is destroyed first and the earlier current store is back
    // before these two go away. It also gives the inner scope a known store to return to.
    PrefsOverride useOuter{outer};
    {
        PrefsOverride useInner{inner};
        EXPECT_EQ(&Prefs::Current(), &inner);
        Prefs::Current().SetInt("seen", 1);
    }
    EXPECT_EQ(&Prefs::Current(), &outer);
    EXPECT_EQ(inner.GetInt("seen"), 1);
    EXPECT_FALSE(outer.HasKey("seen"));
}

TEST_F(PrefsTest, ApplicationStoreLivesInTheDataFolder) {
    AppPaths::SetDataFolderOverride(folder / "nested" / "data");
    const auto prefs = Prefs::OpenApplicationStore();
    // The override is global, so it is cleared as soon as the store is open. The store keeps the
    // path it was opened with, as the checks below rely on.
    AppPaths::SetDataFolderOverride({});
    EXPECT_EQ(prefs->File(), folder / "nested" / "data" / "prefs.db");
    EXPECT_TRUE(prefs->SetInt("x", 1));
    EXPECT_TRUE(fs::exists(folder / "nested" / "data" / "prefs.db"));
}

} // namespace
} // namespace engine
