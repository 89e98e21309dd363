/*
 * Stores named secrets, asking a keyring first when there is one and falling back to an encrypted
 * pair of files. Each file operation builds a short-lived Session, which reads the key, decrypts
 * the whole entry map, and for a change encrypts and rewrites all of it; no entries are cached
 * between calls. Failures travel up through an `error` string that must start empty, and the
 * File... methods log it. Secret bytes are wiped along the way, so the order of copying, wiping
 * and returning matters. An override pointer can replace the application's store.
 */
#include "services/credentials/CredentialStore.h"

#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"

#include <sodium.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace services {
namespace {

// Sits unencrypted at the start of secrets.bin, outside what the secretbox authenticates, so Load
// compares it separately.
constexpr char MAGIC[8] = {'H', 'U', 'B', 'C', 'R', 'E', 'D', '1'};
// 1 << 20 is 1,048,576 bytes. ReadFile refuses a larger file before it allocates a buffer for it.
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

using Bytes = std::vector<unsigned char>;
using Entries = std::map<std::string, std::string, std::less<>>;

// Wipes its bytes on destruction so plaintext does not linger on the heap.
struct SecretBytes {
    Bytes bytes;
    ~SecretBytes() {
        // sodium_memzero is used because a plain memset just before the memory is freed may be
        // optimised away.
        if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
    }
};

// Wipes values only, as keys are names and not secrets. The wipe has to come before clear(), which
// releases the strings.
void WipeEntries(Entries& entries) {
    for (auto& [key, value] : entries)
        if (!value.empty()) sodium_memzero(value.data(), value.size());
    entries.clear();
}

bool SodiumReady() {
    // sodium_init returns 0 the first time, 1 when already initialised and -1 on failure, hence >=
    // 0. The result is kept for the process, so a failure is not retried.
    static const bool ready = sodium_init() >= 0;
    if (!ready) engine::Log::Error("credential store: libsodium failed to initialise");
    return ready;
}

// Call it before close or unlink, either of which may overwrite errno.
std::string Errno() { return std::strerror(errno); }

// Reads a whole file; nullopt when missing. A file readable by others is narrowed first.
std::optional<Bytes> ReadFile(const std::filesystem::path& path, std::string& error) {
    // With O_NOFOLLOW a symbolic link in the last path component fails to open, and so counts as
    // an error, not as a missing file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // nullopt with an empty error means missing; nullopt with a message means failure. Callers
        // tell the two apart by error.empty().
        if (errno != ENOENT) error = "cannot open " + path.string() + ": " + Errno();
        return std::nullopt;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read
    // below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    // 077 selects the group and other bits: 0644 gives 044 and is narrowed, 0600 gives 0. The
    // content is still used afterwards.
    if ((st.st_mode & 077) != 0) {
        engine::Log::Warning("credential store: " + path.string() + " was readable by others; narrowed to 0600");
        ::fchmod(fd, 0600);
    }
    if (static_cast<std::size_t>(st.st_size) > MAX_FILE_BYTES) {
        error = path.string() + " is too large";
        ::close(fd);
        return std::nullopt;
    }
    Bytes data(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // read may deliver less than asked, so it continues from `got`; an interrupted call is simply
    // repeated.
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unfilled tail if the file shrank after fstat.
    data.resize(got);
    return data;
}

// Writes through a 0600 temporary file and renames it over the target, so a crash leaves
// either the old or the new file, never a torn one.
bool WriteFileAtomic(const std::filesystem::path& path, const unsigned char* data, std::size_t size, std::string& error) {
    // The temporary file is a sibling of the target, since rename cannot cross filesystems. A
    // leftover from an earlier crash is unlinked first, or O_EXCL would refuse to create it.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot create " + tmp.string() + ": " + Errno();
        return false;
    }
    ::fchmod(fd, 0600); // the umask may have narrowed it further, never widened; make it exact
    std::size_t put = 0;
    while (put < size) {
        ssize_t n = ::write(fd, data + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + tmp.string() + ": " + Errno();
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        put += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, otherwise a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot flush " + tmp.string() + ": " + Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Least significant byte first, whatever the machine's byte order: 100000 (0x000186A0) becomes A0
// 86 01 00.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

bool GetU32(const Bytes& in, std::size_t& pos, std::uint32_t& v) {
    // Needs pos <= in.size(), which Parse maintains; otherwise the unsigned subtraction would
    // wrap. On false, pos and v are unchanged.
    if (in.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[pos + i]) << (8 * i);
    pos += 4;
    return true;
}

// Layout: entry count, then for each entry key length, key, value length, value. One entry "k" =
// "v" takes 4 + (4 + 1) + (4 + 1) = 14 bytes; an empty map takes 4.
void Serialise(const Entries& entries, Bytes& out) {
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        PutU32(out, static_cast<std::uint32_t>(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        PutU32(out, static_cast<std::uint32_t>(value.size()));
        out.insert(out.end(), value.begin(), value.end());
    }
}

// Reverses Serialise. On false the map may already hold some entries, which Load wipes.
bool Parse(const Bytes& in, Entries& entries) {
    std::size_t pos = 0;
    std::uint32_t count = 0;
    if (!GetU32(in, pos, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t len = 0;
        // The length is compared with what remains before any iterator is formed, so a wrong
        // length cannot reach past the buffer.
        if (!GetU32(in, pos, len) || in.size() - pos < len) return false;
        std::string key(in.begin() + static_cast<std::ptrdiff_t>(pos), in.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
        if (!GetU32(in, pos, len) || in.size() - pos < len) return false;
        std::string value(in.begin() + static_cast<std::ptrdiff_t>(pos), in.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
        entries[std::move(key)] = std::move(value);
    }
    // Leftover bytes mean the count and the content disagree, so they are rejected too.
    return pos == in.size();
}

// Holds the key for one operation. Load must succeed before Save, because Save encrypts with the
// key that LoadKey put here.
class Session {
public:
    explicit Session(const std::filesystem::path& folder) : dir(folder) {}
    ~Session() { sodium_memzero(key, sizeof key); }

    // Loads the key; creates one when create is set and none exists yet.
    bool LoadKey(bool create, bool& exists, std::string& error) {
        auto path = dir / "secrets.key";
        auto bytes = ReadFile(path, error);
        if (!error.empty()) return false;
        if (bytes) {
            exists = true;
            // A key file of the wrong size is an error and is not replaced, so the operation stops
            // with both files untouched.
            if (bytes->size() != sizeof key) {
                error = path.string() + " has the wrong size";
                return false;
            }
            std::memcpy(key, bytes->data(), sizeof key);
            sodium_memzero(bytes->data(), bytes->size());
            return true;
        }
        exists = false;
        // A read does not create a key; the caller learns from `exists` that there is none.
        if (!create) return true;
        crypto_secretbox_keygen(key);
        if (!EnsureFolder(error)) return false;
        // The key is stored before anything is encrypted with it, so a failed write here cannot
        // leave entries without their key.
        if (!WriteFileAtomic(path, key, sizeof key, error)) return false;
        exists = true;
        return true;
    }

    // Reads the entries; a file that fails to decrypt is set aside and reads as empty.
    bool Load(Entries& entries, bool createKey, std::string& error) {
        bool keyExists = false;
        if (!LoadKey(createKey, keyExists, error)) return false;
        auto path = dir / "secrets.bin";
        auto file = ReadFile(path, error);
        if (!error.empty()) return false;
        // No file yet is a success with no entries.
        if (!file) return true;
        // 8 magic bytes plus a 24-byte nonce make 32; with the 16-byte authentication tag a valid
        // file has at least 48 bytes.
        constexpr std::size_t header = sizeof MAGIC + crypto_secretbox_NONCEBYTES;
        bool ok = keyExists && file->size() >= header + crypto_secretbox_MACBYTES &&
                  std::memcmp(file->data(), MAGIC, sizeof MAGIC) == 0;
        SecretBytes plain;
        if (ok) {
            // The minimum size was checked above, so this cannot wrap. The 14-byte example from
            // Serialise makes a 62-byte file, and 62 - 32 - 16 gives 14 again.
            plain.bytes.resize(file->size() - header - crypto_secretbox_MACBYTES);
            ok = crypto_secretbox_open_easy(plain.bytes.data(), file->data() + header, file->size() - header,
                                            file->data() + sizeof MAGIC, key) == 0 &&
                 Parse(plain.bytes, entries);
        }
        // A missing key, a wrong header, failed authentication and failed parsing all end here.
        // Renaming keeps the old content from being overwritten by the next Save, though it
        // replaces an earlier .bad file. The caller still gets true and carries on with an empty
        // map.
        if (!ok) {
            WipeEntries(entries);
            auto aside = path;
            aside += ".bad";
            ::rename(path.c_str(), aside.c_str());
            engine::Log::Error("credential store: " + path.string() + " cannot be decrypted; kept aside as " +
                               aside.string() + " and starting empty");
        }
        return true;
    }

    bool Save(const Entries& entries, std::string& error) {
        SecretBytes plain;
        Serialise(entries, plain.bytes);
        // Sized in full at once, so the `nonce` pointer into it stays valid.
        Bytes out(sizeof MAGIC + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.bytes.size());
        std::memcpy(out.data(), MAGIC, sizeof MAGIC);
        unsigned char* nonce = out.data() + sizeof MAGIC;
        // The key is reused for every save, so each one needs a fresh nonce; repeating one would
        // break the encryption.
        randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.bytes.data(), plain.bytes.size(), nonce, key);
        return EnsureFolder(error) && WriteFileAtomic(dir / "secrets.bin", out.data(), out.size(), error);
    }

private:
    bool EnsureFolder(std::string& error) {
        std::error_code ec;
        // An existing folder keeps its mode; only one created here is set to 0700. Parents created
        // on the way keep their default modes.
        if (std::filesystem::is_directory(dir, ec)) return true;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot create " + dir.string() + ": " + ec.message();
            return false;
        }
        ::chmod(dir.c_str(), 0700);
        return true;
    }

    std::filesystem::path dir;
    // Meaningful only once LoadKey has succeeded with `exists` true.
    unsigned char key[crypto_secretbox_KEYBYTES] = {};
};

} // namespace

CredentialStore::CredentialStore(std::filesystem::path folder_, std::shared_ptr<SecretKeyring> keyring_)
    : folder(std::move(folder_)), keyring(std::move(keyring_)) {}

namespace {
CredentialStore*& CurrentOverride() {
    static CredentialStore* store = nullptr;
    return store;
}
} // namespace

// An override is returned as it is, without touching its folder.
CredentialStore& CredentialStore::Current() {
    if (CredentialStore* store = CurrentOverride()) return *store;
    // Follows the data folder even when it is changed after the first use.
    static CredentialStore application{{}, DesktopKeyring()};
    // Reassigned on every call, whereas the keyring is chosen once, when the static is built.
    application.folder = engine::AppPaths::DataFolder();
    return application;
}

// The store is not owned and must outlive its time as current. Returning the previous pointer lets
// overrides nest.
CredentialStore* CredentialStore::SetCurrent(CredentialStore* store) {
    CredentialStore* previous = CurrentOverride();
    CurrentOverride() = store;
    return previous;
}

std::optional<std::string> CredentialStore::Get(std::string_view key) const {
    if (keyring) {
        bool failed = false;
        if (auto value = keyring->Lookup(folder.string(), key, failed)) return value;
        if (failed) engine::Log::Warning("credential store: the keyring could not be read; trying the file store");
        // The value is stored in the keyring before it leaves the file, so a failure in between
        // loses nothing. After a failed lookup nothing is moved, because the keyring may hold a
        // value that could not be read.
        auto old = FileGet(key);
        // A secret kept in the file before the keyring was there moves into it.
        if (old && !failed && keyring->Store(folder.string(), key, *old))
            FileRemove(key);
        return old;
    }
    return FileGet(key);
}

// Passes createKey as false, so looking up a secret in an empty folder creates no files.
std::optional<std::string> CredentialStore::FileGet(std::string_view key) const {
    if (!SodiumReady()) return std::nullopt;
    Session session(folder);
    Entries entries;
    std::string error;
    if (!session.Load(entries, false, error)) {
        engine::Log::Error("credential store: " + error);
        return std::nullopt;
    }
    std::optional<std::string> result;
    // The map's std::less<> allows a search by string_view without building a string. The result
    // is copied before the map is wiped.
    if (auto it = entries.find(key); it != entries.end()) result = it->second;
    WipeEntries(entries);
    return result;
}

std::string CredentialStore::GetString(std::string_view key) const { return Get(key).value_or(std::string()); }

bool CredentialStore::Set(std::string_view key, std::string_view value) {
    if (keyring) {
        if (keyring->Store(folder.string(), key, value)) {
            // A copy left in the file would resurface in Get whenever the keyring could not be
            // read.
            if (FileGet(key)) FileRemove(key);
            return true;
        }
        engine::Log::Warning("credential store: the keyring refused '" + std::string(key) + "'; kept in the file store");
    }
    return FileSet(key, value);
}

bool CredentialStore::FileSet(std::string_view key, std::string_view value) {
    if (!SodiumReady()) return false;
    Session session(folder);
    Entries entries;
    std::string error;
    // Creates the key if needed. If the old file had to be set aside, the map is empty and the new
    // file holds just this entry.
    bool ok = session.Load(entries, true, error);
    if (ok) {
        entries[std::string(key)] = std::string(value);
        ok = session.Save(entries, error);
    }
    WipeEntries(entries);
    if (!ok) engine::Log::Error("credential store: cannot store '" + std::string(key) + "': " + error);
    return ok;
}

bool CredentialStore::Remove(std::string_view key) {
    // Evaluated first and kept, so the file copy is removed even when the keyring refuses; the
    // result is true only if both succeed.
    const bool cleared = !keyring || keyring->Clear(folder.string(), key);
    return FileRemove(key) && cleared;
}

bool CredentialStore::FileRemove(std::string_view key) const {
    if (!SodiumReady()) return false;
    Session session(folder);
    Entries entries;
    std::string error;
    bool ok = session.Load(entries, false, error);
    if (ok) {
        auto it = entries.find(key);
        // An absent key counts as removed, with no rewrite. This also covers a missing
        // secrets.key: the map is then empty, so Save is not reached without a key.
        if (it == entries.end()) {
            WipeEntries(entries);
            return true;
        }
        entries.erase(it);
        ok = session.Save(entries, error);
    }
    WipeEntries(entries);
    if (!ok) engine::Log::Error("credential store: cannot remove '" + std::string(key) + "': " + error);
    return ok;
}

} // namespace services
