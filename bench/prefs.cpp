// The preference store against raw SQLite: SaveInt, LoadInt and HasInt through
// BrixPlayerPrefs on the file store, and the same statements, pragmas and
// schema driven directly, each on its own file in one temporary folder.
// Keys rotate over 64 caller keys so that writes update existing rows, as the
// game's do. Compare items_per_second of each Store/Raw pair.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RegisteredTypes.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceStore;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;

constexpr int kKeys = 64;

// A scratch folder next to the system's temporary files, removed afterwards.
struct BenchFolder {
    explicit BenchFolder(const char* name)
        : path(fs::temp_directory_path() /
               ("horse-bench-prefs-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::vector<std::string> CallerKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Horse" + std::to_string(i) + "health");
    return keys;
}

// The file store installed as the current one, with every key written once.
class StoreFixture {
  public:
    StoreFixture() : keys(CallerKeys()) {
        std::string error;
        auto store =
            PreferenceStore::Open((folder_.path / PreferenceStore::kFileName).string(), error);
        if (!store) throw std::runtime_error(error);
        previous_ = PreferenceStore::SetCurrent(std::move(store));
        for (auto& k : keys) BrixPlayerPrefs::SaveInt(1, k);
    }
    ~StoreFixture() { PreferenceStore::SetCurrent(std::move(previous_)); }
    std::vector<std::string> keys;

  private:
    BenchFolder folder_{"store"};
    std::unique_ptr<PreferenceStore> previous_;
};

// The same database set-up and statements as the store, without it.
class RawFixture {
  public:
    RawFixture() {
        const std::string path = (folder_.path / "raw.sqlite").string();
        Check(sqlite3_open_v2(path.c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr));
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value) "
            "WITHOUT ROWID");
        Prepare(&get, "SELECT kind, value FROM prefs WHERE key = ?1");
        Prepare(&set,
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        Prepare(&has, "SELECT 1 FROM prefs WHERE key = ?1");
        for (auto& k : CallerKeys()) keys.push_back("InTEgeR" + k + "InTEgeR");
        for (auto& k : keys) SetInt(k, 1);
    }
    ~RawFixture() {
        for (sqlite3_stmt* s : {get, set, has}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    void SetInt(const std::string& key, int32_t v) {
        sqlite3_bind_text(set, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(set, 2, 0);
        sqlite3_bind_int(set, 3, v);
        if (sqlite3_step(set) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(set);
        sqlite3_clear_bindings(set);
    }
    int32_t GetInt(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), int(key.size()), SQLITE_STATIC);
        int32_t v = 0;
        if (sqlite3_step(get) == SQLITE_ROW && sqlite3_column_int(get, 0) == 0)
            v = int32_t(sqlite3_column_int64(get, 1));
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return v;
    }
    bool HasKey(const std::string& key) {
        sqlite3_bind_text(has, 1, key.data(), int(key.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(has) == SQLITE_ROW;
        sqlite3_reset(has);
        sqlite3_clear_bindings(has);
        return found;
    }

    std::vector<std::string> keys;  // already tagged: the raw side does no key work

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errstr(rc));
    }
    void Exec(const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
    void Prepare(sqlite3_stmt** s, const char* sql) {
        Check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr));
    }
    BenchFolder folder_{"raw"};
    sqlite3* db = nullptr;
    sqlite3_stmt *get = nullptr, *set = nullptr, *has = nullptr;
};

// Runs op(fixture, key, i) once an iteration, i counting up, over the keys in turn.
template <typename Fixture, typename Op>
void OverKeys(benchmark::State& state, Op op) {
    Fixture f;
    int32_t i = 0;
    for (auto _ : state) {
        op(f, f.keys[size_t(i) % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void Store_SaveInt(benchmark::State& state) {
    OverKeys<StoreFixture>(state, [](StoreFixture&, const std::string& key, int32_t i) {
        BrixPlayerPrefs::SaveInt(i, key);
    });
}

void Raw_SaveInt(benchmark::State& state) {
    OverKeys<RawFixture>(
        state, [](RawFixture& f, const std::string& key, int32_t i) { f.SetInt(key, i); });
}

void Store_LoadInt(benchmark::State& state) {
    OverKeys<StoreFixture>(state, [](StoreFixture&, const std::string& key, int32_t) {
        benchmark::DoNotOptimize(BrixPlayerPrefs::LoadInt(key));
    });
}

void Raw_LoadInt(benchmark::State& state) {
    OverKeys<RawFixture>(state, [](RawFixture& f, const std::string& key, int32_t) {
        benchmark::DoNotOptimize(f.GetInt(key));
    });
}

void Store_HasInt(benchmark::State& state) {
    OverKeys<StoreFixture>(state, [](StoreFixture&, const std::string& key, int32_t) {
        benchmark::DoNotOptimize(BrixPlayerPrefs::HasInt(key));
    });
}

void Raw_HasInt(benchmark::State& state) {
    OverKeys<RawFixture>(state, [](RawFixture& f, const std::string& key, int32_t) {
        benchmark::DoNotOptimize(f.HasKey(key));
    });
}

// Pairs next to each other so that both sides see the same machine state;
// wall time, since a write waits on the kernel as well as the CPU.
BENCHMARK(Store_SaveInt)->UseRealTime();
BENCHMARK(Raw_SaveInt)->UseRealTime();
BENCHMARK(Store_LoadInt)->UseRealTime();
BENCHMARK(Raw_LoadInt)->UseRealTime();
BENCHMARK(Store_HasInt)->UseRealTime();
BENCHMARK(Raw_HasInt)->UseRealTime();

}  // namespace
