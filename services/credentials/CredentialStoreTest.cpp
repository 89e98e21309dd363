/*
 * Runs the credential store against real files in a temporary directory, with an in-memory keyring
 * in place of the desktop's. The fixture gives each test its own path, and the store has to create
 * the folder itself. Damage is done directly to the files between calls, and captured log output
 * shows both that problems are reported and that secret values stay out of the messages. The last
 * test calls the real DesktopKeyring and is skipped where a session bus is configured.
 */
#include "services/credentials/CredentialStore.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a modifiable array.
        char pattern[] = "/tmp/credtestXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // This subfolder does not exist yet; the first write has to create it, which the 0700
        // check depends on.
        dir = fs::path(pattern) / "store";
    }
    // Removes the parent, which is the directory mkdtemp made, together with the store inside it.
    void TearDown() override { fs::remove_all(dir.parent_path()); }

    // A file that cannot be opened reads as an empty string.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static unsigned Mode(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        // Drops the file type bits: a regular file's 0100600 becomes 0600.
        return st.st_mode & 0777;
    }

    fs::path dir;
};

TEST_F(CredentialStoreTest, ValuesRoundTripAcrossInstances) {
    // The explicit length keeps the bytes after the embedded NUL; without it the string would end
    // after "a".
    const std::string binary("a\0b\xff\n", 5);
    // 100000 is 0x186A0, so its length prefix uses three non-zero bytes, while the file stays well
    // under the size limit.
    const std::string longValue(100000, 'x');
    {
        services::CredentialStore store(dir);
        // Nothing exists on disk at this point, which must read as absent.
        EXPECT_FALSE(store.Get("PasswordAccount").has_value());
        ASSERT_TRUE(store.Set("PasswordAccount", "hunter2pass"));
        ASSERT_TRUE(store.Set("empty", ""));
        ASSERT_TRUE(store.Set("binary", binary));
        ASSERT_TRUE(store.Set("long", longValue));
        ASSERT_TRUE(store.Set("PasswordAccount", "second"));
    }
    // A second instance has no state from the first, so these values must come from the files.
    services::CredentialStore again(dir);
    EXPECT_EQ(again.Get("PasswordAccount"), "second");
    // Comparing the optional with "" holds only when a value is present, so this separates an
    // empty value from a missing one.
    EXPECT_EQ(again.Get("empty"), "");
    EXPECT_EQ(again.Get("binary"), binary);
    EXPECT_EQ(again.Get("long"), longValue);
    ASSERT_TRUE(again.Remove("binary"));
    EXPECT_FALSE(again.Get("binary").has_value());
    EXPECT_TRUE(again.Remove("never-there"));
    EXPECT_EQ(again.GetString("never-there"), "");
}

TEST_F(CredentialStoreTest, FilesAreUserOnlyAndHoldNoPlaintext) {
    ::umask(0);
    services::CredentialStore store(dir);
    ASSERT_TRUE(store.Set("PasswordAccount", "VerySecretWord"));
    ::umask(022);
    // The umask was 0 during the write, so these modes come from the store's own calls and not
    // from the environment.
    EXPECT_EQ(Mode(store.SecretsPath()), 0600u);
    EXPECT_EQ(Mode(store.KeyPath()), 0600u);
    EXPECT_EQ(Mode(dir), 0700u);
    EXPECT_EQ(ReadAll(store.SecretsPath()).find("VerySecretWord"), std::string::npos);
    // Key names are part of the encrypted data, so they must not show either.
    EXPECT_EQ(ReadAll(store.SecretsPath()).find("PasswordAccount"), std::string::npos);
}

TEST_F(CredentialStoreTest, WidenedFileIsNarrowedOnRead) {
    services::CredentialStore store(dir);
    ASSERT_TRUE(store.Set("k", "v"));
    ::chmod(store.KeyPath().c_str(), 0644);
    engine::LogCapture log;
    // The read succeeds despite the wider mode, and narrows it as a side effect.
    EXPECT_EQ(store.Get("k"), "v");
    EXPECT_EQ(Mode(store.KeyPath()), 0600u);
    EXPECT_TRUE(log.Contains("narrowed to 0600"));
}

TEST_F(CredentialStoreTest, UndecryptableFileIsSetAsideAndReported) {
    struct Case {
        const char* name;
        void (*damage)(const services::CredentialStore&);
    };
    // Each case trips a different check in Load. Offset 40 lies in the authentication tag (bytes
    // 32 to 47), so decryption fails; 10 bytes is below the 48-byte minimum; and without
    // secrets.key a read has no key and does not create one.
    const Case cases[] = {
        {"flipped byte", [](const services::CredentialStore& s) {
             // Opening with both in and out changes the file in place; out alone would truncate
             // it.
             std::fstream f(s.SecretsPath(), std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(40);
             f.put('\x5a');
         }},
        {"truncated", [](const services::CredentialStore& s) { fs::resize_file(s.SecretsPath(), 10); }},
        {"key lost", [](const services::CredentialStore& s) { fs::remove(s.KeyPath()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a .bad file, or one from the case before would satisfy the
        // check below.
        fs::remove_all(dir);
        services::CredentialStore store(dir);
        ASSERT_TRUE(store.Set("PasswordAccount", "abcdefghij"));
        c.damage(store);
        engine::LogCapture log;
        EXPECT_FALSE(store.Get("PasswordAccount").has_value());
        EXPECT_TRUE(log.Contains("cannot be decrypted"));
        EXPECT_TRUE(fs::exists(fs::path(store.SecretsPath()).concat(".bad")));
        EXPECT_FALSE(log.Contains("abcdefghij"));
        // The store is usable again after the damage.
        ASSERT_TRUE(store.Set("PasswordAccount", "fresh"));
        // After "key lost" the Set had to create a new key; in the other cases it went on with the
        // existing one.
        EXPECT_EQ(store.Get("PasswordAccount"), "fresh");
    }
}

// A keyring in memory; `refuse` makes it fail every call, as a locked or vanished service would.
class FakeKeyring final : public services::SecretKeyring {
public:
    std::optional<std::string> Lookup(const std::string& folder, std::string_view key, bool& failed) override {
        if (refuse) {
            failed = true;
            return std::nullopt;
        }
        // Folder and key together name an item, so one keyring can serve several stores.
        auto it = items.find(folder + "|" + std::string(key));
        // Absent leaves `failed` alone, which is what lets Get move a value out of the file.
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool Store(const std::string& folder, std::string_view key, std::string_view value) override {
        if (refuse) return false;
        items[folder + "|" + std::string(key)] = std::string(value);
        return true;
    }
    bool Clear(const std::string& folder, std::string_view key) override {
        if (refuse) return false;
        // Erasing an absent item still returns true, as removal does in the file store.
        items.erase(folder + "|" + std::string(key));
        return true;
    }
    std::map<std::string, std::string> items;
    bool refuse = false;
};

TEST_F(CredentialStoreTest, WithAKeyringNoSecretReachesTheDataFolder) {
    auto keyring = std::make_shared<FakeKeyring>();
    services::CredentialStore store(dir, keyring);
    ASSERT_TRUE(store.Set("PasswordAccount", "VerySecretWord"));
    // Set also looks in the file store for an older copy, and that look must not create either
    // file.
    EXPECT_FALSE(fs::exists(store.SecretsPath()));
    EXPECT_FALSE(fs::exists(store.KeyPath()));
    EXPECT_EQ(keyring->items.at(dir.string() + "|PasswordAccount"), "VerySecretWord");
    EXPECT_EQ(store.Get("PasswordAccount"), "VerySecretWord");
    // Shares the keyring but not the folder, so the lookup uses another name and misses.
    services::CredentialStore otherFolder(dir / "other", keyring);
    EXPECT_FALSE(otherFolder.Get("PasswordAccount").has_value()) << "each data folder keeps its own secrets";
    ASSERT_TRUE(store.Remove("PasswordAccount"));
    EXPECT_TRUE(keyring->items.empty());
}

TEST_F(CredentialStoreTest, AFileSecretMovesIntoTheKeyringAndARefusingKeyringFallsBackToTheFile) {
    {
        services::CredentialStore before(dir); // an older start, before a keyring was there
        ASSERT_TRUE(before.Set("PasswordAccount", "oldSecret1"));
    }
    auto keyring = std::make_shared<FakeKeyring>();
    services::CredentialStore store(dir, keyring);
    // The keyring is still empty, so the value comes from the file and is moved within this one
    // call.
    EXPECT_EQ(store.Get("PasswordAccount"), "oldSecret1");
    EXPECT_EQ(keyring->items.at(dir.string() + "|PasswordAccount"), "oldSecret1");
    // A store without a keyring sees only the file, so this shows the entry is gone from there.
    EXPECT_FALSE(services::CredentialStore(dir).Get("PasswordAccount").has_value()) << "moved out of the file";

    // From here Lookup reports failure, so Get falls back to the file and leaves the value in it.
    keyring->refuse = true;
    engine::LogCapture log;
    ASSERT_TRUE(store.Set("PasswordAccount", "newSecret2"));
    EXPECT_TRUE(log.Contains("kept in the file store"));
    EXPECT_EQ(store.Get("PasswordAccount"), "newSecret2");
    // The warning names the key but must not contain the value.
    EXPECT_FALSE(log.Contains("newSecret2"));
}

TEST_F(CredentialStoreTest, WithoutASessionBusTheFileStoreIsChosenAtOnceAndSaidOnce) {
    // ctest and CI run without a session bus; the choice must not wait for one.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus)
        GTEST_SKIP() << "a session bus is set here";
    engine::LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(services::DesktopKeyring(), nullptr);
    // The second call must return the stored decision without logging again.
    EXPECT_EQ(services::DesktopKeyring(), nullptr);
    // A generous limit that still catches a long wait for a bus.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // A count of zero also passes, for instance when HUB_SECRET_STORE=file gives a different
    // reason.
    EXPECT_LE(log.Count("credential store: no session bus"), 1u) << "said once (perhaps already, by another test)";
}

} // namespace
