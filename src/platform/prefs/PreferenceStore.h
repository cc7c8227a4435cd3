// PreferenceStore: the engine's store of int, float and string values under
// string keys, kept in one SQLite database in the persistent data folder.
//
// Every set is its own committed transaction (WAL journal, synchronous NORMAL),
// so a value survives an ordinary exit and a killed process without a flush;
// the connection holds the database exclusively for its life (one game per
// data folder), so the journal's index is kept in memory, never in a shared
// mapping that storage errors would turn into a crash;
// Flush() only checkpoints the journal into the main file. Keys and values are
// always bound as parameters of statements prepared once at open.
//
// An entry holds one kind. Has-key answers for any kind under the exact key;
// setting another kind under a key replaces the entry; reading a key with the
// wrong kind gives the caller's default.
//
// Bad storage: a file that is not a database, or a corrupt one, is moved aside
// (with its journal) under a name carrying the time and a fresh store starts;
// a folder or file that cannot be written makes Open fail with a clear message
// so the game can stop before play. A failed write throws PreferenceStoreError.
//
// Depends on: SQLite, platform::DataFolder, platform::Log.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferenceStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
  public:
    // Stored in the database; keep the numbers.
    enum class Kind : int32_t { Int = 0, Float = 1, String = 2 };

    struct Entry {
        std::string key;
        Kind kind = Kind::Int;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    static constexpr const char* kFileName = "preferences.sqlite";

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store at `path`, created if missing; recovers from a corrupt file.
    // nullptr with `error` set when the file or its folder cannot be written.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path, std::string& error);
    // The store in DataFolder::Path().
    static std::unique_ptr<PreferenceStore> OpenDefault(std::string& error);
    // Same code on a private in-memory database (tests).
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    // ---- The current store the game reads and writes
    // Opens the default store on first use; throws PreferenceStoreError if it cannot.
    static PreferenceStore& Current();
    // Installs a store (nullptr closes the current one); returns the previous one.
    static std::unique_ptr<PreferenceStore> SetCurrent(std::unique_ptr<PreferenceStore> store);
    static bool HasCurrent();

    // ---- Values
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    // Removes the entry of any kind under the key.
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Moves the journal into the main file; values are already durable without it.
    void Flush();
    // Every entry, ordered by key.
    std::vector<Entry> Entries();

    // The database file ("" in memory).
    const std::string& path() const { return path_; }

  private:
    PreferenceStore() = default;
    // An open connection, not yet checked or set up.
    static std::unique_ptr<PreferenceStore> Connect(const std::string& path, std::string& error);
    bool Setup(std::string& error, bool& corrupt);
    void Set(std::string_view key, Kind kind, int32_t i, float f, std::string_view s);
    void Write(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    std::string Problem(std::string_view what, std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

const char* PreferenceKindName(PreferenceStore::Kind kind);

}  // namespace platform
