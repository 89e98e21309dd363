#pragma once
// Protected storage for secrets such as a remembered password: the desktop's keyring when one
// runs (see SecretKeyring), otherwise the file store below. In the file store values live encrypted
// (XSalsa20-Poly1305 secretbox) in "secrets.bin"; the key lives in "secrets.key"; both files are
// created readable by the user only (0600) and kept apart from the preference store, so a dump of
// the preferences never holds a secret. A file that cannot be decrypted is set aside
// ("secrets.bin.bad") and reported, and the store starts empty. Main thread only; every call
// reads or rewrites the file, so two processes on one folder see each other's writes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// A protected store outside the data folder (the desktop's Secret Service), holding each secret
// under the data folder's path and its key. Implementations must not wait long for a service
// that does not answer.
class SecretKeyring {
public:
    virtual ~SecretKeyring() = default;
    // The value; nullopt when absent. `failed` is set when the keyring could not be asked.
    virtual std::optional<std::string> Lookup(const std::string& folder, std::string_view key, bool& failed) = 0;
    virtual bool Store(const std::string& folder, std::string_view key, std::string_view value) = 0;
    virtual bool Clear(const std::string& folder, std::string_view key) = 0;
};

// The desktop's Secret Service when one is running on the session bus, else nullptr. Decided
// once per process and logged once; HUB_SECRET_STORE=file chooses the file store outright.
std::shared_ptr<SecretKeyring> DesktopKeyring();

class CredentialStore {
public:
    // folder is created (0700) when missing; files are made on the first write. With a keyring,
    // secrets live there and the files only hold what was stored before (moved on first read)
    // or what the keyring refused.
    explicit CredentialStore(std::filesystem::path folder, std::shared_ptr<SecretKeyring> keyring = nullptr);

    // The stored value, or nullopt when the key is absent or the store is unreadable (logged).
    [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
    // The stored value, "" when absent.
    [[nodiscard]] std::string GetString(std::string_view key) const;
    // False when the value could not be stored (logged with the reason, never with the value).
    [[nodiscard]] bool Set(std::string_view key, std::string_view value);
    [[nodiscard]] bool Remove(std::string_view key);

    // The application's store, in the data folder beside (not inside) the preferences, unless a
    // test made another one current.
    static CredentialStore& Current();
    // Makes store current (nullptr: back to the application's) and returns the previous one.
    static CredentialStore* SetCurrent(CredentialStore* store);

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path SecretsPath() const { return folder / "secrets.bin"; }
    std::filesystem::path KeyPath() const { return folder / "secrets.key"; }

private:
    std::optional<std::string> FileGet(std::string_view key) const;
    bool FileSet(std::string_view key, std::string_view value);
    bool FileRemove(std::string_view key) const;

    std::filesystem::path folder;
    std::shared_ptr<SecretKeyring> keyring;
};

// Makes a store current for one scope, then restores the previous one.
class CredentialStoreOverride {
public:
    explicit CredentialStoreOverride(CredentialStore& store) : previous(CredentialStore::SetCurrent(&store)) {}
    ~CredentialStoreOverride() { CredentialStore::SetCurrent(previous); }
    CredentialStoreOverride(const CredentialStoreOverride&) = delete;
    CredentialStoreOverride& operator=(const CredentialStoreOverride&) = delete;

private:
    CredentialStore* previous;
};

} // namespace services
