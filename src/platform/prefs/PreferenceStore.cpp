#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/DataFolder.h"
#include "platform/core/AsideName.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite applies no conversion and keeps an integer, a
// real or a blob just as it was bound. The kind column tells the readers which of them to expect.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// Resets a prepared statement (and drops its bindings) when the call is done,
// so that no statement holds a read transaction open between calls.
class Bound {
  public:
    // Must be created before the first bind, so that the early returns and throws that follow also
    // pass through the reset.
    explicit Bound(sqlite3_stmt* s) : s_(s) {}
    ~Bound() {
        // The result code of the reset repeats the error of the last step, which the caller has
        // already handled, so it is ignored.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    // A copy would reset the statement a second time, possibly while the other guard's call is
    // still reading a row.
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    sqlite3_stmt* get() const { return s_; }

  private:
    // Borrowed; the store finalizes it in its destructor.
    sqlite3_stmt* s_;
};

// SQLite reads a null pointer as SQL NULL, and an empty view may have one.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive the
    // step; Bound clears the binding before the caller's view can go away. The length is passed
    // because a view need not end in a zero byte.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, which is SQLITE_CORRUPT. Without the mask such variants would be taken for ordinary
// failures and the file would not be replaced.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Taken also when only its -wal file is left over.
std::string AsideName(const std::string& path) {
    // A leftover -wal blocks the name because SQLite pairs a journal with its database by file
    // name alone, and would match it with the file moved there.
    return CorruptAsideName(path, [](const std::string& name) {
        std::error_code ec;
        return fs::exists(name, ec) || fs::exists(name + "-wal", ec);
    });
}

// A file created and removed in the folder: WAL needs to create the -wal and
// -shm files next to the database, so a writable file alone is not enough.
bool FolderWritable(const fs::path& dir, std::string& why) {
    // An existing file of this name is truncated and then removed, so the name must stay reserved
    // for the probe.
    const fs::path probe = dir / ".preferences-write-test";
    {
        // The inner scope closes the stream before the remove below, since some platforms refuse
        // to delete an open file. The flush matters: a full disk may show up only when the
        // buffered bytes are written out.
        std::ofstream f(probe, std::ios::binary | std::ios::trunc);
        if (!f || !(f << "ok") || !f.flush()) {
            why = "cannot create files in the folder";
            f.close();
            std::error_code ec;
            fs::remove(probe, ec);  // created, but the disk is full
            return false;
        }
    }
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
}

// A function-local static is built on first use, so code that runs during static initialisation
// can reach it too. A store still in the slot at exit is closed by its destruction.
std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

// Values read from the database are cast to Kind unchecked, so a number outside the enumerators
// can arrive here and ends at the final return.
const char* PreferenceKindName(PreferenceStore::Kind kind) {
    switch (kind) {
        case PreferenceStore::Kind::Int:
            return "int";
        case PreferenceStore::Kind::Float:
            return "float";
        case PreferenceStore::Kind::String:
            return "string";
    }
    return "?";
}

// Also runs for a store whose Setup stopped halfway: finalizing a null statement does nothing, and
// the statements go before the connection they belong to.
PreferenceStore::~PreferenceStore() {
    for (sqlite3_stmt* s : {get_, set_, has_, delete_, deleteAll_, list_}) sqlite3_finalize(s);
    if (db_) sqlite3_close_v2(db_);
}

// ---------------------------------------------------------------------------
// Opening

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    // There is no file to move aside here, so the corrupt flag is not looked at and a failure of
    // either kind throws.
    std::string error;
    bool corrupt = false;
    auto store = Connect(":memory:", error);
    if (!store || !store->Setup(error, corrupt))
        throw PreferenceStoreError("in-memory preference store: " + error);
    // Cleared only after Setup, which recognises a memory database by the path ":memory:" and
    // skips the file checks and WAL for it. From here on the empty path makes Problem print "(in
    // memory)".
    store->path_.clear();
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenDefault(std::string& error) {
    // The two parts are joined as they are, so the folder path has to end in a separator.
    return Open(DataFolder::Path() + kFileName, error);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path,
                                                       std::string& error) {
    const fs::path file(path);
    // A bare file name such as "a.sqlite" has no parent path, and its folder is then the working
    // directory.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string why;
    if (ec) why = "cannot create the folder: " + ec.message();
    if (why.empty() && !fs::is_directory(dir, ec)) why = "its folder is not a directory";
    // The return value is not needed, because a failed probe fills in why. Each check runs only
    // while why is empty, so the first cause is the one reported.
    if (why.empty()) FolderWritable(dir, why);
    if (!why.empty()) {
        error = Log::Format("The preference store {0} cannot be written ({1})", path, why);
        return nullptr;
    }

    std::unique_ptr<PreferenceStore> store = Connect(path, error);
    if (!store) return nullptr;
    bool corrupt = false;
    if (store->Setup(error, corrupt)) return store;
    // A locked or read-only file, or one that cannot use WAL, is left where it is with the error
    // set by Setup; only a corrupt or foreign file goes on to be replaced.
    if (!corrupt) return nullptr;

    // Keep the unreadable file and the journal that belongs to it (which must
    // never be replayed into the fresh store). They are moved while the failed
    // connection is still open, because closing it deletes the journal.
    const std::string problem = error;
    // The cause is saved first because error is overwritten if the move fails.
    const std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (ec) {
        error = Log::Format(
            "The preference store {0} is unreadable ({1}) and could not be moved to {2}: {3}", path,
            problem, aside, ec.message());
        return nullptr;
    }
    // The side files take the new name with the same suffix, so the old database and its journal
    // still match. One that cannot be moved is deleted, or SQLite would find it next to the fresh
    // database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code moved;
        if (fs::exists(path + suffix, moved)) fs::rename(path + suffix, aside + suffix, moved);
        if (moved) fs::remove(path + suffix, moved);
    }
    // Closes the old connection before a new one is opened at the same path.
    store.reset();
    Log::Error(Log::Format(
        "The preference store {0} was unreadable ({1}); it was moved to {2} and a fresh store was "
        "started",
        path, problem, aside));

    // Emptied so that the check below can tell whether the second attempt left a message. That
    // attempt is the last: a second corruption verdict ends in nullptr, not in another move.
    error.clear();
    store = Connect(path, error);
    if (store && store->Setup(error, corrupt)) return store;
    if (error.empty()) error = Log::Format("The preference store {0} cannot be started", path);
    return nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Connect(const std::string& path,
                                                          std::string& error) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = path;
    // The store is used from the main thread only, so SQLite's own locks are not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // SQLite does not read the file's content while opening it, so garbage in the file passes here
    // and is found by Setup. That is why Open treats a failure of this call as final.
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails. It holds the detailed message,
    // and the store's destructor closes it on return.
    if (rc != SQLITE_OK) {
        error = Log::Format("The preference store {0} cannot be opened ({1})", path,
                            store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc));
        return nullptr;
    }
    return store;
}

bool PreferenceStore::Setup(std::string& error, bool& corrupt) {
    sqlite3_extended_result_codes(db_, 1);
    // A store left locked by a process that is ending is waited for briefly.
    sqlite3_busy_timeout(db_, 2000);
    const bool inMemory = path_ == ":memory:";

    auto fail = [&](int rc, std::string_view what) {
        corrupt = IsCorruption(rc);
        error = corrupt ? Log::Format("{0}: {1}", what, sqlite3_errmsg(db_))
                        : Log::Format("The preference store {0} cannot be opened ({1}: {2})", path_,
                                      what, sqlite3_errmsg(db_));
        return false;
    };
    // Runs a statement and collects the first column of every row.
    auto query = [&](const char* sql, std::vector<std::string>& rows) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            rc = SQLITE_OK;
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE || rc == SQLITE_OK ? SQLITE_OK : rc;
    };

    // Everything that can find the file unreadable or foreign runs before the
    // first write, so a file moved aside is kept exactly as it was found.
    std::vector<std::string> rows;
    if (!inMemory) {
        // Before the first read: with the lock held for the connection's life
        // the write-ahead log's index lives in this process's memory, not in
        // a shared "-shm" mapping, which kills the process (SIGBUS) when the
        // storage under it stops taking writes or another process truncates
        // it. The data folder's lock already keeps every other game out.
        if (int rc = query("PRAGMA locking_mode=EXCLUSIVE", rows); rc != SQLITE_OK)
            return fail(rc, "setting the locking mode");
        rows.clear();
        if (sqlite3_db_readonly(db_, "main") == 1) {
            error = Log::Format(
                "The preference store {0} cannot be written (the file is read-only)", path_);
            return false;
        }
        // The first read is of the header: a file that is not a database fails here.
        if (int rc = query("PRAGMA quick_check", rows); rc != SQLITE_OK)
            return fail(rc, "checking the database");
        if (rows.size() != 1 || rows[0] != "ok") {
            corrupt = true;
            error =
                "the database check failed: " + (rows.empty() ? std::string("no answer") : rows[0]);
            return false;
        }
        rows.clear();
        if (int rc = query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                           rows);
            rc != SQLITE_OK)
            return fail(rc, "reading the schema");
        if (!rows.empty()) {
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &s, nullptr);
            sqlite3_finalize(s);
            if (rc != SQLITE_OK) {
                // A database of some other program, with a "prefs" table of its own shape.
                corrupt = true;
                error = Log::Format("not a preference store: {0}", sqlite3_errmsg(db_));
                return false;
            }
        }
        rows.clear();
        if (int rc = query("PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK)
            return fail(rc, "setting the journal mode");
        if (rows.empty() || rows[0] != "wal") {
            error = Log::Format("The preference store {0} cannot use a write-ahead journal", path_);
            return false;
        }
    }
    // NORMAL in WAL mode: a commit is durable against a crash of the process
    // (the journal is written before the set returns), not against power loss.
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        return fail(rc, "setting the sync mode");
    if (int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc, "creating the table");

    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&set_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&list_, "SELECT key, kind, value FROM prefs ORDER BY key"},
    };
    for (auto& st : statements) {
        int rc = sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "preparing the statements");
    }
    return true;
}

// ---------------------------------------------------------------------------
// The current store

PreferenceStore& PreferenceStore::Current() {
    // When opening fails the slot stays empty, so the next call tries again. The reference is
    // valid until SetCurrent replaces the store and the returned owner is dropped.
    auto& slot = CurrentSlot();
    if (!slot) {
        std::string error;
        slot = OpenDefault(error);
        if (!slot) throw PreferenceStoreError(error);
    }
    return *slot;
}

std::unique_ptr<PreferenceStore> PreferenceStore::SetCurrent(
    std::unique_ptr<PreferenceStore> store) {
    // Nothing is closed here: the old connection lives on in the returned pointer and closes when
    // the caller drops it, at once if the result is ignored.
    std::unique_ptr<PreferenceStore> previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(store);
    return previous;
}

// Does not open the default store, unlike Current.
bool PreferenceStore::HasCurrent() {
    return CurrentSlot() != nullptr;
}

// ---------------------------------------------------------------------------
// Values

std::string PreferenceStore::Problem(std::string_view what, std::string_view key) const {
    // Reads the connection's latest error, so it must be called before another SQLite call on this
    // connection, including the reset done by Bound.
    return Log::Format("Preference store {0}: {1} '{2}' failed: {3}",
                       path_.empty() ? std::string("(in memory)") : path_, what, key,
                       sqlite3_errmsg(db_));
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    Bound b(get_);
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        // An entry of another kind counts as absent and is not logged.
        if (Kind(sqlite3_column_int(get_, 0)) != Kind::Int) return defaultValue;
        return int32_t(sqlite3_column_int64(get_, 1));
    }
    // SQLITE_DONE without a row just means the key is missing, which is no error.
    if (rc != SQLITE_DONE) Log::Error(Problem("reading", key));
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    Bound b(get_);
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        if (Kind(sqlite3_column_int(get_, 0)) != Kind::Float) return defaultValue;
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(get_, 1) == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN();
        // Set widened the float to a double, which is exact, so narrowing it back gives the same
        // float.
        return float(sqlite3_column_double(get_, 1));
    }
    if (rc != SQLITE_DONE) Log::Error(Problem("reading", key));
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    Bound b(get_);
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        if (Kind(sqlite3_column_int(get_, 0)) != Kind::String) return std::string(defaultValue);
        // The blob is fetched before its size, the order SQLite asks for. A zero-length blob comes
        // back as a null pointer and becomes an empty string. The bytes are copied into the result
        // before Bound resets the statement, which would invalidate the pointer.
        const void* text = sqlite3_column_blob(get_, 1);
        const int size = sqlite3_column_bytes(get_, 1);
        return text ? std::string(static_cast<const char*>(text), size_t(size)) : std::string();
    }
    if (rc != SQLITE_DONE) Log::Error(Problem("reading", key));
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) {
    Bound b(has_);
    BindText(has_, 1, key);
    int rc = sqlite3_step(has_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error(Problem("looking up", key));
    return false;
}

void PreferenceStore::Write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    // Outside an explicit transaction, SQLITE_DONE means the change is committed. The exception
    // text is built here, while the caller's Bound has not yet reset the statement.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) throw PreferenceStoreError(Problem(what, key));
}

// Only the argument that matches kind is read; the public setters pass zeros or an empty view for
// the others. Kind and value are replaced in one statement, so they cannot get out of step.
void PreferenceStore::Set(std::string_view key, Kind kind, int32_t i, float f, std::string_view s) {
    Bound b(set_);
    BindText(set_, 1, key);
    sqlite3_bind_int(set_, 2, int32_t(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int(set_, 3, i);
            break;
        case Kind::Float:
            if (std::isnan(f))
                sqlite3_bind_null(set_, 3);
            else
                sqlite3_bind_double(set_, 3, double(f));
            break;
        // As a blob so that bytes which are not UTF-8 come back unchanged.
        case Kind::String:
            // A non-null pointer is needed for an empty string too, or it would be stored as NULL
            // instead of an empty blob.
            sqlite3_bind_blob(set_, 3, s.empty() ? "" : s.data(), int(s.size()), SQLITE_STATIC);
            break;
    }
    Write(set_, "writing", key);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, Kind::Int, value, 0, {});
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, Kind::Float, 0, value, {});
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Kind::String, 0, 0, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Bound b(delete_);
    BindText(delete_, 1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE and so does not throw.
    Write(delete_, "deleting", key);
}

void PreferenceStore::DeleteAll() {
    Bound b(deleteAll_);
    Write(deleteAll_, "deleting", "every key");
}

void PreferenceStore::Flush() {
    // TRUNCATE copies the journal into the main file and then cuts it to zero bytes. On an
    // in-memory store, which has no WAL, the call succeeds without doing anything.
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy only means another connection is reading; the values are safe in the journal.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        throw PreferenceStoreError(Problem("flushing", "the journal"));
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() {
    std::vector<Entry> out;
    Bound b(list_);
    int rc;
    // An error partway is logged after the loop, and the entries read so far are still returned.
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        Entry e;
        const void* k = sqlite3_column_blob(list_, 0);
        e.key.assign(k ? static_cast<const char*>(k) : "", size_t(sqlite3_column_bytes(list_, 0)));
        // The cast is unchecked; the default branch below catches unknown numbers, and its
        // continue goes on with the next row of the while loop.
        e.kind = Kind(sqlite3_column_int(list_, 1));
        switch (e.kind) {
            case Kind::Int:
                e.intValue = int32_t(sqlite3_column_int64(list_, 2));
                break;
            case Kind::Float:
                e.floatValue = sqlite3_column_type(list_, 2) == SQLITE_NULL
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : float(sqlite3_column_double(list_, 2));
                break;
            case Kind::String: {
                const void* t = sqlite3_column_blob(list_, 2);
                e.stringValue.assign(t ? static_cast<const char*>(t) : "",
                                     size_t(sqlite3_column_bytes(list_, 2)));
                break;
            }
            default:
                continue;  // written by something else; not ours to show
        }
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) Log::Error(Problem("listing", "every key"));
    return out;
}

}  // namespace platform
