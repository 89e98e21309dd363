/*
 * Keeps typed preferences in one SQLite table of key, kind and value. Impl owns the connection and
 * its prepared statements; getters go through Read, setters through Write and deletions through
 * Run. Those three make up to two attempts: when a step reports damage, Failed has Recover move
 * the file aside and open a fresh store, and the second attempt runs on new statements. When no
 * file can be opened, the store lives in memory and the same calls go on working. An error text
 * must be fetched before the next call on the connection replaces it.
 */
#include "engine/platform/Prefs.h"

#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Clock.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// These numbers are stored in the kind column, so changing one would misread existing files. Zero
// must stay free: Read takes it as "any kind" and KindOf as "no row".
enum Kind : int { KIND_INT = 1, KIND_FLOAT = 2, KIND_TEXT = 3 };

// Damaged leads to the file being set aside and replaced; Failed leaves it where it is and falls
// back to memory, since the content may be fine.
enum class OpenResult { Ok, Damaged, Failed };

bool IsDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A key fit for one log line: at most 64 bytes, control and non-ASCII bytes escaped.
std::string Printable(std::string_view key) {
    constexpr std::size_t LIMIT = 64;
    std::string out;
    for (std::size_t i = 0; i < key.size() && i < LIMIT; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // The quote and the backslash are escaped too, because messages put the key between single
        // quotes.
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            // Room for a backslash, x, two hex digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    // The limit counts bytes of the key, not of the output: 64 escaped bytes print as 256
    // characters.
    if (key.size() > LIMIT) {
        out += "...";
    }
    return out;
}

// Gives text such as "20261230T072809Z", without colons as it goes into a file name. It reads the
// current clock, so a test with a manual clock gets a predictable name.
std::string AsideTimestamp() {
    const CalendarTime f = Clock::ToCalendar(Clock::Current().UtcNow());
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind NULL, so an empty string binds an empty blob instead.
    if (bytes.empty()) {
        return sqlite3_bind_zeroblob(statement, index, 0);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
    // Binding a blob with its length also keeps embedded zero bytes.
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    // SQLite returns a null pointer for an empty blob as well as for NULL, so both come back as an
    // empty string.
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return std::string{static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

} // namespace

// The statements belong to db and are replaced with it on each reopening, so no pointer to them
// may be kept across a call that can recover.
struct Prefs::Impl {
    std::filesystem::path file;
    bool inMemory = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;

    explicit Impl(std::filesystem::path path) : file(std::move(path)) { Open(); }
    ~Impl() { Close(); }

    void Close() {
        // Finalizing a null statement does nothing, so this also cleans up after an opening that
        // stopped halfway. Clearing the pointers makes a second Close harmless.
        for (sqlite3_stmt** statement : {&get, &set, &remove, &removeAll, &keys}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    // db is null after an opening only when SQLite could not allocate the connection, hence the
    // fixed text.
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs one statement that may return rows; only the code matters, and quick_check's answer.
    int Exec(const char* sql, std::string* firstColumn = nullptr) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            // Only the first row's first column is kept, and it is copied before the next step
            // invalidates the text.
            if (code == SQLITE_ROW && firstColumn) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
            }
            // The remaining rows are stepped through so that the statement runs to its end;
            // SQLITE_DONE is then turned into SQLITE_OK, leaving callers one success code.
            while (code == SQLITE_ROW) {
                code = sqlite3_step(statement);
            }
            code = code == SQLITE_DONE ? SQLITE_OK : code;
        }
        sqlite3_finalize(statement);
        return code;
    }

    OpenResult TryOpen(const std::string& target, std::string& why) {
        // Drops the previous connection, so a reopening after damage or in memory starts from
        // nothing. A failed opening can leave a handle behind, which the next Close releases.
        Close();
        int code = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) {
            why = Error();
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        // Waits up to five seconds for another connection's lock before a call gives up as busy.
        sqlite3_busy_timeout(db, 5000);
        std::string mode;
        code = Exec("PRAGMA journal_mode=WAL", &mode);
        if (code == SQLITE_OK && mode != "wal" && target != ":memory:") {
            // Still durable, only slower and blocking readers while writing.
            Log::Warning("prefs: '" + target + "' cannot use a write-ahead log; using journal mode '" + mode + "'");
        }
        const char* steps[] = {
            // FULL: each commit reaches the disk before the set returns, power loss included.
            "PRAGMA synchronous=FULL",
            "CREATE TABLE IF NOT EXISTS prefs(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB)",
        };
        // The first error stops the remaining steps, so code and Error() still describe the
        // statement that failed.
        for (const char* sql : steps) {
            if (code == SQLITE_OK) {
                code = Exec(sql);
            }
        }
        if (code != SQLITE_OK) {
            why = Error();
            return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
        }
        std::string check;
        code = Exec("PRAGMA quick_check", &check);
        // Damage can show in two ways: as an error code, or as a successful run whose first row
        // describes a problem instead of saying "ok".
        if (IsDamage(code) || (code == SQLITE_OK && check != "ok")) {
            why = code == SQLITE_OK ? check : Error();
            return OpenResult::Damaged;
        }
        if (code != SQLITE_OK) {
            why = Error();
            return OpenResult::Failed;
        }
        // Prepared only after the table exists, because preparing resolves table and column names.
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&set, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
            {&keys, "SELECT key FROM prefs ORDER BY key"},
        };
        for (const auto& [statement, sql] : statements) {
            // The flag tells SQLite that the statement will be kept and reused for a long time.
            code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (code != SQLITE_OK) {
                // A database whose prefs table is not ours is as unusable as a damaged one.
                why = Error();
                return code == SQLITE_ERROR || IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
            }
        }
        return OpenResult::Ok;
    }

    void OpenInMemory(const std::string& reason) {
        Log::Error("prefs: cannot open '" + file.string() + "' (" + reason +
                   "); using a store in memory for this session, nothing set will be kept");
        std::string why;
        // Set before opening, so that Failed no longer tries to move the file for an error of the
        // store in memory. file keeps its path, and File() hides it.
        inMemory = true;
        if (TryOpen(":memory:", why) != OpenResult::Ok) {
            Log::Fatal("prefs: cannot open a store in memory: " + why);
        }
    }

    // Renames the damaged file (and its write-ahead log) aside; returns the new name or "".
    std::filesystem::path SetAside(std::string& why) {
        const std::string base = file.string() + ".corrupt-" + AsideTimestamp();
        std::filesystem::path aside = base;
        std::error_code code;
        // A second damaged file within the same second gets "-2", the next one "-3", so an earlier
        // copy is not overwritten by the rename.
        for (int n = 2; std::filesystem::exists(aside, code); ++n) {
            aside = base + "-" + std::to_string(n);
        }
        // The new name is in the same folder, so this is a plain rename. Recover has closed the
        // connection first.
        std::filesystem::rename(file, aside, code);
        if (code) {
            why = code.message();
            return {};
        }
        // The log takes the matching name, so SQLite can still pair it with the damaged file. Left
        // in place, it would lie where the fresh database expects its own log.
        const std::filesystem::path wal = file.string() + "-wal";
        if (std::filesystem::exists(wal, code)) {
            std::filesystem::rename(wal, aside.string() + "-wal", code);
        }
        // The shared-memory file is only an index of the log that SQLite can rebuild, so it is
        // removed, not kept.
        std::filesystem::remove(file.string() + "-shm", code);
        return aside;
    }

    void Open() {
        std::string why;
        const OpenResult result = TryOpen(file.string(), why);
        if (result == OpenResult::Ok) {
            return;
        }
        if (result == OpenResult::Failed) {
            OpenInMemory(why);
            return;
        }
        Recover(why);
    }

    // The file is damaged: keep it for whoever wants to look, and carry on with a fresh one.
    void Recover(const std::string& damage) {
        // Must come before the rename, so that nothing still holds the old file or its log open.
        Close();
        std::string why;
        const std::filesystem::path aside = SetAside(why);
        if (aside.empty()) {
            OpenInMemory("the file is damaged (" + damage + ") and could not be moved aside: " + why);
            return;
        }
        Log::Error("prefs: '" + file.string() + "' is damaged (" + damage + "); kept it as '" + aside.string() +
                   "' and started a fresh store");
        // Whatever goes wrong with the fresh file leads to memory and not to another Recover, so
        // recovery cannot loop.
        if (TryOpen(file.string(), why) != OpenResult::Ok) {
            OpenInMemory(why);
        }
    }

    // Handles a failed step: recovers from damage (true: worth one retry) or logs the failure.
    bool Failed(int code, const std::string& what, const std::string& why) {
        // After Recover the statements are new ones, possibly of a store in memory, and the retry
        // runs against whichever store was opened.
        if (IsDamage(code) && !inMemory) {
            Recover(why);
            return true;
        }
        Log::Error("prefs: " + what + " failed (" + why + ")");
        return false;
    }

    // bindValue must bind parameter 3 and may be called twice, once for each attempt.
    bool Write(std::string_view key, int kind, const std::function<int(sqlite3_stmt*)>& bindValue) {
        // set is read again on each pass, because recovery in between replaces it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_reset(set);
            // Reset keeps the old bindings, so they are cleared to let nothing from an earlier
            // call linger.
            sqlite3_clear_bindings(set);
            int bound = BindBytes(set, 1, key);
            bound = bound == SQLITE_OK ? sqlite3_bind_int(set, 2, kind) : bound;
            bound = bound == SQLITE_OK ? bindValue(set) : bound;
            if (bound != SQLITE_OK) {
                Log::Error("prefs: storing key '" + Printable(key) + "' failed (" + sqlite3_errstr(bound) + ")");
                return false;
            }
            const int code = sqlite3_step(set);
            // The message is fetched before the reset, and before recovery closes the connection
            // it comes from.
            const std::string why = code == SQLITE_DONE || code == SQLITE_ROW ? std::string{} : Error();
            sqlite3_reset(set);
            if (code == SQLITE_DONE) {
                return true;
            }
            if (!Failed(code, "storing key '" + Printable(key) + "'", why)) {
                return false;
            }
        }
        return false;
    }

    // Reads the value of key when it has the given kind.
    template <typename Reader>
    bool Read(std::string_view key, int kind, Reader&& read) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_reset(get);
            if (BindBytes(get, 1, key) != SQLITE_OK) {
                return false; // longer than any stored key
            }
            const int code = sqlite3_step(get);
            if (code == SQLITE_ROW) {
                // A key of another kind counts as not found: GetInt on a stored text returns its
                // default. Kind 0, passed by HasKey and KindOf, matches any row.
                const bool match = sqlite3_column_int(get, 0) == kind || kind == 0;
                if (match) {
                    // The reader must copy what it needs, since the reset below invalidates the
                    // column data.
                    read(get);
                }
                // Ends the read transaction; a statement left on its row would keep holding its
                // snapshot and hinder later checkpoints.
                sqlite3_reset(get);
                return match;
            }
            const std::string why = code == SQLITE_DONE || code == SQLITE_ROW ? std::string{} : Error();
            sqlite3_reset(get);
            if (code == SQLITE_DONE) {
                return false;
            }
            if (!Failed(code, "reading key '" + Printable(key) + "'", why)) {
                return false;
            }
        }
        return false;
    }

    // Takes a pointer to the member, not the statement itself, so that the second attempt picks up
    // the one prepared by recovery. Deleting a key that isn't there also ends in SQLITE_DONE and
    // counts as success.
    bool Run(sqlite3_stmt* const Impl::*statement, std::string_view key, const std::string& what) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_stmt* s = this->*statement;
            sqlite3_reset(s);
            // The statement that deletes everything has no parameter, so its key is not bound.
            if (sqlite3_bind_parameter_count(s) > 0 && BindBytes(s, 1, key) != SQLITE_OK) {
                return true; // longer than any stored key, so nothing to delete
            }
            const int code = sqlite3_step(s);
            const std::string why = code == SQLITE_DONE || code == SQLITE_ROW ? std::string{} : Error();
            sqlite3_reset(s);
            if (code == SQLITE_DONE) {
                return true;
            }
            if (!Failed(code, what, why)) {
                return false;
            }
        }
        return false;
    }
};

Prefs::Prefs(std::filesystem::path file) : impl(std::make_unique<Impl>(std::move(file))) {}
// Defaulted here, after Impl is complete, because destroying the Impl needs its full definition.
Prefs::~Prefs() = default;
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;

std::unique_ptr<Prefs> Prefs::OpenApplicationStore() {
    std::string error;
    if (!AppPaths::EnsureDataFolder(&error)) {
        // Only logged: the store is still created, and falls back to memory if its file can't be
        // opened.
        Log::Error("prefs: " + error);
    }
    return std::make_unique<Prefs>(AppPaths::DataFolder() / FILE_NAME);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    int value = defaultValue;
    // value is overwritten only when a row of the right kind is found, so a missing key, another
    // kind or an error all leave the default.
    impl->Read(key, KIND_INT, [&](sqlite3_stmt* s) { value = static_cast<int>(sqlite3_column_int64(s, 1)); });
    return value;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    impl->Read(key, KIND_FLOAT, [&](sqlite3_stmt* s) {
        // Undoes SetFloat: the stored 1065353216 is 0x3F800000, the bit pattern of 1.0f.
        value = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s, 1)));
    });
    return value;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value{defaultValue};
    impl->Read(key, KIND_TEXT, [&](sqlite3_stmt* s) { value = ColumnBytes(s, 1); });
    return value;
}

bool Prefs::SetInt(std::string_view key, int value) {
    return impl->Write(key, KIND_INT, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool Prefs::SetFloat(std::string_view key, float value) {
    // The bit pattern, so NaN, infinities and -0 come back exactly (SQLite stores NaN as NULL).
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // The unsigned bits widen to a non-negative 64-bit number: -0.0f is stored as 2147483648,
    // which a 32-bit bind could not hold.
    return impl->Write(key, KIND_FLOAT, [bits](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, bits); });
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return impl->Write(key, KIND_TEXT, [value](sqlite3_stmt* s) { return BindBytes(s, 3, value); });
}

bool Prefs::HasKey(std::string_view key) const {
    // Only the existence of a row matters, so the reader does nothing.
    return impl->Read(key, 0, [](sqlite3_stmt*) {});
}

PrefKind Prefs::KindOf(std::string_view key) const {
    int kind = 0;
    impl->Read(key, 0, [&](sqlite3_stmt* s) { kind = sqlite3_column_int(s, 0); });
    switch (kind) {
    case KIND_INT: return PrefKind::Int;
    case KIND_FLOAT: return PrefKind::Float;
    case KIND_TEXT: return PrefKind::Text;
    // Covers a missing key and also a row whose kind is none of the three.
    default: return PrefKind::None;
    }
}

// Keys come in byte order, as the column holds blobs. There is no retry here: an error is logged
// and the keys read so far are returned.
std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> result;
    sqlite3_stmt* s = impl->keys;
    sqlite3_reset(s);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        result.push_back(ColumnBytes(s, 0));
    }
    if (code != SQLITE_DONE) {
        Log::Error(std::string{"prefs: listing keys failed ("} + impl->Error() + ")");
    }
    // Rewinds the shared statement for the next call and ends its read transaction.
    sqlite3_reset(s);
    return result;
}

bool Prefs::DeleteKey(std::string_view key) {
    return impl->Run(&Impl::remove, key, "deleting key '" + Printable(key) + "'");
}

bool Prefs::DeleteAll() {
    return impl->Run(&Impl::removeAll, {}, "deleting all keys");
}

bool Prefs::Save() {
    if (impl->inMemory) {
        return true;
    }
    // Sets are committed already; this only moves logged changes into the main file. PASSIVE does
    // as much as it can without waiting for other readers or writers.
    const int code = impl->Exec("PRAGMA wal_checkpoint(PASSIVE)");
    if (code != SQLITE_OK) {
        // Recovery may succeed here, but the answer stays false because the earlier contents went
        // aside with the damaged file.
        impl->Failed(code, "saving", impl->Error());
        return false;
    }
    return true;
}

const std::filesystem::path& Prefs::File() const {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const std::filesystem::path NONE;
    return impl->inMemory ? NONE : impl->file;
}

bool Prefs::InMemory() const {
    return impl->inMemory;
}

namespace {
Prefs* currentPrefs = nullptr;
} // namespace

Prefs& Prefs::Current() {
    if (currentPrefs) {
        return *currentPrefs;
    }
    // Opened on the first call that finds no current store, so a test that calls SetCurrent
    // beforehand doesn't touch the application's file.
    static const std::unique_ptr<Prefs> applicationStore = OpenApplicationStore();
    return *applicationStore;
}

Prefs* Prefs::SetCurrent(Prefs* prefs) {
    // Null when none was set, and passing that back selects the application store again. Ownership
    // stays with the caller, who must replace the pointer before destroying the store.
    Prefs* previous = currentPrefs;
    currentPrefs = prefs;
    return previous;
}

} // namespace engine
