// The preference store: kinds and keys, durability across close and crash,
// flushing, recovery from unreadable files, unwritable folders, the current store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/Prefs.h"

using namespace platform;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// A path that can't be opened gives an empty string rather than an error, so a missing file shows
// up in the tests as a content mismatch.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Binary mode and truncation leave exactly `bytes` in the file, with nothing left of an earlier,
// longer content. The stream closes on return, so a store opened next sees all of it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Uses EXPECT because gtest's ASSERT macros work only in functions returning void. A failed open
// is therefore recorded but still returns null, and a caller that should stop there has to assert
// on the result itself. A successful open must also leave `error` empty.
std::unique_ptr<PreferenceStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = PreferenceStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    EXPECT_EQ(error, "");
    return store;
}

// Files in the folder whose names start with the prefix.
std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    // Directory iteration has no defined order. Sorting also puts a name before the same name with
    // a suffix, so a moved file comes ahead of its own "-wal" companion.
    std::sort(out.begin(), out.end());
    return out;
}

// ---------------------------------------------------------------------------
// The same behaviour on a file and in memory.

enum class Where { Memory, File };

// Runs every TEST_P below twice, once per Where value. A fatal failure in SetUp makes gtest skip
// the test body, so the bodies can use `store` without checking it for null.
class Store : public ::testing::TestWithParam<Where> {
  protected:
    void SetUp() override {
        if (GetParam() == Where::Memory)
            store = PreferenceStore::OpenInMemory();
        else
            store = OpenOrFail(dir.File(PreferenceStore::kFileName));
        ASSERT_TRUE(store);
    }
    // Declared before `store` on purpose: members are destroyed in reverse order, so the database
    // is closed while its folder object still exists.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

INSTANTIATE_TEST_SUITE_P(Both, Store, ::testing::Values(Where::Memory, Where::File),
                         [](const auto& info) {
                             return info.param == Where::Memory ? "Memory" : "File";
                         });

TEST_P(Store, EachKindReadsBackExactlyWhatWasSet) {
    // Would end a quoted literal and run a DELETE if the key were pasted into the SQL text. The
    // key "?1" in the table probes the same boundary, since it looks like a bind parameter.
    const std::string hostileKey = "x'); DELETE FROM prefs; --";
    const struct {
        std::string key;
        int32_t value;
    } ints[] = {{"", 17},
                {"min", std::numeric_limits<int32_t>::min()},
                {"max", std::numeric_limits<int32_t>::max()},
                {hostileKey, -3},
                {"?1", 9}};
    for (auto& c : ints) store->SetInt(c.key, c.value);
    // Values at the edges of float: 0.1f has no exact binary form, and the denormal would become 0
    // if flushed on the way.
    const struct {
        std::string key;
        float value;
    } floats[] = {{"tenth", 0.1f},
                  {"negzero", -0.0f},
                  {"inf", std::numeric_limits<float>::infinity()},
                  {"tiny", std::numeric_limits<float>::denorm_min()}};
    for (auto& c : floats) store->SetFloat(c.key, c.value);
    // The "nul" value passes its length, 3, because a plain literal would stop at the zero byte
    // and store just "a". The 0xff 0xfe value checks that bytes which are not valid UTF-8 come
    // back untouched.
    const struct {
        std::string key;
        std::string value;
    } strings[] = {{"empty", ""},
                   {"nul", std::string("a\0b", 3)},
                   {"bytes", "\xff\xfe not utf-8"},
                   {"unicode \xc3\x84", "\xe2\x9c\x93"},
                   {"long", std::string(100000, 'h')}};
    for (auto& c : strings) store->SetString(c.key, c.value);
    // Kept out of the table because NaN compares unequal to itself, so the EXPECT_EQ loop could
    // not check it. It is the extra 1 in the final count: 5 + 4 + 5 + 1 = 15 entries, all under
    // different keys.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    // Reading starts only after every write is done, so an entry damaged by a later write is
    // noticed too. The default 42 is not among the stored numbers, so a lost entry can't pass as a
    // correct one.
    for (auto& c : ints) EXPECT_EQ(store->GetInt(c.key, 42), c.value) << c.key;
    for (auto& c : floats) {
        EXPECT_EQ(store->GetFloat(c.key, 42), c.value) << c.key;
        // -0.0f == 0.0f is true, so only the sign bit shows whether the negative zero kept its
        // sign.
        EXPECT_EQ(std::signbit(store->GetFloat(c.key, 42)), std::signbit(c.value)) << c.key;
    }
    for (auto& c : strings) EXPECT_EQ(store->GetString(c.key, "default"), c.value) << c.key;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1)));
    // The hostile key was data, not SQL: everything else is still there.
    EXPECT_EQ(store->Entries().size(),
              std::size(ints) + std::size(floats) + std::size(strings) + 1);
}

TEST_P(Store, KeysAreExactAndAbsentKeysGiveTheCallersDefault) {
    store->SetInt("Coins", 270);
    // Each variant differs from "Coins" by case, surrounding whitespace or one missing letter, so
    // a case-insensitive, trimming or prefix comparison would find an entry here and fail.
    for (const char* other : {"coins", "COINS", "Coins ", " Coins", "Coin", "Coins\n"}) {
        EXPECT_FALSE(store->HasKey(other)) << other;
        EXPECT_EQ(store->GetInt(other, -1), -1) << other;
    }
    EXPECT_EQ(store->GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("nothing", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("Coins", -1), 270);
}

TEST_P(Store, OneEntryPerKeyWhateverItsKind) {
    // The key goes from Float to String to Int. After each change the old kind must read as
    // absent, so the getters match on kind as well as on key.
    store->SetFloat("k", 1.5f);
    EXPECT_TRUE(store->HasKey("k"));
    // Reading another kind gives the default and leaves the entry alone.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k", 0), 1.5f);

    store->SetString("k", "text");  // another kind replaces the entry
    EXPECT_EQ(store->GetFloat("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "text");
    store->SetInt("k", 3);
    // Fatal, because the next lines index the first entry and would read past the end of an empty
    // list.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].kind, PreferenceStore::Kind::Int);
    EXPECT_EQ(store->Entries()[0].intValue, 3);
    EXPECT_EQ(store->GetString("k", "gone"), "gone");
}

TEST_P(Store, DeletingRemovesOneKeyOrEverything) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("b");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteAll();
    for (const char* k : {"a", "b", "c"}) EXPECT_FALSE(store->HasKey(k)) << k;
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("a", 5);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a", 0), 5);
}

TEST_P(Store, EntriesAreListedInKeyOrderWithTheirKinds) {
    // Written in the order b, c, a and expected back as a, b, c, so a listing in insertion order
    // fails.
    store->SetString("b", "two");
    store->SetInt("c", 3);
    store->SetFloat("a", 0.5f);
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, PreferenceStore::Kind::Float);
    EXPECT_EQ(entries[0].floatValue, 0.5f);
    EXPECT_EQ(entries[1].kind, PreferenceStore::Kind::String);
    EXPECT_EQ(entries[1].stringValue, "two");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].intValue, 3);
}

// ---------------------------------------------------------------------------
// On disk

TEST(PreferenceStoreFile, ValuesSurviveAClosedStoreWithoutAFlush) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    {
        // The inner scope destroys the store without calling Flush. The second open below
        // therefore depends on closing alone to keep the values, and it needs the first connection
        // gone to be let in.
        auto store = OpenOrFail(path);
        store->SetInt("i", 7);
        store->SetFloat("f", 0.25f);
        store->SetString("s", "kept");
    }
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("i", 0), 7);
    EXPECT_EQ(store->GetFloat("f", 0), 0.25f);
    EXPECT_EQ(store->GetString("s", ""), "kept");
}

TEST(PreferenceStoreFile, FlushMovesTheJournalIntoTheMainFile) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    auto store = OpenOrFail(path);
    store->SetInt("flushed", 99);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);  // committed, but only in the journal
    store->Flush();
    // fs::file_size throws for a missing file, so the journal has to be emptied in place and still
    // exist while the store is open; a Flush that deleted it would fail here.
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u);

    // The main file alone now holds the value.
    const std::string copy = dir.File("copy.sqlite");
    fs::copy_file(path, copy);
    // No "-wal" file is copied along, so the value can only come from the main file. Opening the
    // original path again would prove nothing, as its journal could still supply the value.
    auto fromCopy = OpenOrFail(copy);
    EXPECT_EQ(fromCopy->GetInt("flushed", 0), 99);
}

// The game holds its store for itself: the journal's index stays in its own
// memory (no "-shm" mapping that another process could truncate, or failing
// storage turn into SIGBUS), and a second connection is refused by name until
// the first one closes.
TEST(PreferenceStoreFile, OneConnectionHoldsTheStoreWithItsIndexInMemory) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    auto game = OpenOrFail(path);
    game->SetInt("Coins", 10);
    EXPECT_FALSE(fs::exists(path + "-shm")) << "the index is a shared mapping";
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(path, error), nullptr);
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    // Without this the next open would be refused just like the one above, since the lock lasts as
    // long as the first connection.
    game.reset();
    auto tool = OpenOrFail(path);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetInt("Coins", 0), 10);
}

// Runs `body` in a child process; its exit code, or 128 + the signal that ended it.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // parent, which would otherwise print test output twice. Objects local to `body` are already
    // destroyed by then, because it has returned.
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by SIGKILL (9) gives 137. Codes above 128 are thereby reserved for signals,
    // so a body should return small numbers.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Storage that stops taking writes while the game runs (a file-size limit as a
// full disk; files made immutable, as a read-only remount does) and a journal
// index truncated by another process: a write throws an error naming its key
// or succeeds, never ends the game with a signal (SIGBUS from a shared index
// mapping that can no longer grow), and every write that returned before is
// still there.
TEST(PreferenceStoreFile, AWriteThatCannotCommitThrowsNamingTheKey) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    // Sets or clears the immutable flag on whichever of the store's files exist and on the folder,
    // which also stops new files from appearing. Returns false if any chattr call fails, for
    // instance without the needed privilege, and the child then skips its blocked writes.
    const auto immutable = [&](bool on) {
        bool all = true;
        for (const std::string& f : {path, path + "-wal", path + "-shm", dir.path().string()})
            if (fs::exists(f))
                all &= std::system(("chattr " + std::string(on ? "+i " : "-i ") + f +
                                    " 2>/dev/null").c_str()) == 0;
        return all;
    };
    // One way of stopping writes. `stopWrites` runs in the child after a first successful write.
    // `mustFail` says whether the writes that follow have to throw; where it is false, success and
    // a properly named error are both accepted.
    struct Case {
        const char* name;
        std::function<bool()> stopWrites;  // false: not possible on this machine
        bool mustFail;
    };
    const Case cases[] = {
        {"full disk",
         [] {
             ::signal(SIGXFSZ, SIG_IGN);
             // A limit of zero makes writes to regular files fail. With SIGXFSZ ignored, the write
             // returns an error the store can report; the signal's default action would end the
             // process.
             rlimit limit{0, 0};
             return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         true},
        {"immutable files", [&] { return immutable(true); }, true},
        {"index truncated",
         [&] {
             if (fs::exists(path + "-shm")) fs::resize_file(path + "-shm", 0);
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        // A child is needed because the file-size limit and the ignored signal apply to the whole
        // process and would disturb the parent's later tests. Exit codes: 0 is a pass, 10 means
        // the store did not open, 12 means the error named some other key.
        const int code = InChild([&] {
            std::string error;
            // Opened inside the child, since an SQLite connection must not be carried across a
            // fork. The parent holds none at this point: its store from the previous round was
            // destroyed at the end of the loop body.
            auto store = PreferenceStore::Open(path, error);
            if (!store) return 10;
            store->SetInt("before", 1);
            if (!c.stopWrites()) return 0;
            // Enough to make the journal's index grow.
            const std::string value(5000, 'x');
            try {
                // 5000 values of 5000 bytes, about 25 MB in all when nothing stops them.
                for (int i = 0; i < 5000; ++i) store->SetString("blocked" + std::to_string(i), value);
            } catch (const PreferenceStoreError& e) {
                // The very first blocked write has to be the one that throws. The numbers have no
                // leading zeros, so "blocked0" matches the key for i = 0 and not, say,
                // "blocked10".
                return std::string(e.what()).find("blocked0") != std::string::npos ? 0 : 12;
            }
            return c.mustFail ? 11 : 0;  // 11: the writes reported success
        });
        // Must come before the parent opens the store, which needs writable files. It runs after
        // every case, and its result is ignored because the flag may never have been set.
        immutable(false);
        EXPECT_EQ(code, 0) << c.name << (code > 128 ? ": killed by a signal" : "");
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store) << c.name;
        EXPECT_EQ(store->GetInt("before", 0), 1) << c.name;
        if (c.mustFail) {
            EXPECT_FALSE(store->HasKey("blocked0")) << c.name;
        }
        // Empties the store for the next case. A "before" left over from this round would hide its
        // loss in the next one.
        store->DeleteAll();
    }
}

// A child process writes a burst of values of every kind and reports each
// write that returned through a pipe; it is killed in the middle of the
// burst. Every reported write must be in the store afterwards.
TEST(PreferenceStoreFile, EveryWriteThatReturnedSurvivesAKilledProcess) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    // Shared by both processes. Key and value follow from the index alone, so only the index has
    // to travel through the pipe. Index 4 gives 4 % 3 = 1, a float: "burst4" holds 1.0. Index 5
    // gives the string "value 5".
    auto key = [](int32_t i) { return "burst" + std::to_string(i); };

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        std::string error;
        auto store = PreferenceStore::Open(path, error);
        if (!store) _exit(3);
        // The bound is far more than the parent waits for, so the kill arrives first. The largest
        // integer stored, 9,999,999 * 7 + 1 = 69,999,994, still fits in int32_t.
        for (int32_t i = 0; i < 10'000'000; ++i) {
            switch (i % 3) {
                case 0:
                    store->SetInt(key(i), i * 7 + 1);
                    break;
                case 1:
                    store->SetFloat(key(i), float(i) / 4);
                    break;
                case 2:
                    store->SetString(key(i), "value " + std::to_string(i));
                    break;
            }
            // Sent only after the setter has returned, so an index in the pipe stands for a
            // finished write. When the pipe is full the child blocks here until the parent reads.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(5);
    }
    // The parent's copy of the write end has to go, or the pipe would never report end of file
    // after the child's death and the draining loop below would wait forever.
    close(fds[1]);
    // Collects one whole index even if read returns fewer than four bytes at a time. False means
    // end of file or an error, and `i` must not be used then.
    auto readReport = [&](int32_t& i) {
        size_t got = 0;
        while (got < sizeof i) {
            ssize_t n = read(fds[0], reinterpret_cast<char*>(&i) + got, sizeof i - got);
            if (n <= 0) return false;
            got += size_t(n);
        }
        return true;
    };
    std::vector<int32_t> reported;
    int32_t i = 0;
    while (reported.size() < 2000 && readReport(i)) reported.push_back(i);
    // Taken before the draining loop, which adds to `reported` and can push its size past 2000.
    const bool ranLongEnough = reported.size() == 2000;
    kill(pid, SIGKILL);  // before any assertion, so that no child outlives the test
    while (readReport(i)) reported.push_back(i);  // what it reported before it died
    close(fds[0]);
    int status = 0;
    // Waits until the child is really gone, and with it its lock on the store, so that the open
    // below isn't refused.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ranLongEnough) << "the child stopped early, status " << status;
    // Proves the child died in the middle of the burst. Its own exits, 3 for a failed open, 4 for
    // a failed report and 5 for a finished loop, don't count as a crash.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto store = OpenOrFail(path);
    size_t missing = 0;
    for (int32_t r : reported) {
        bool ok = false;
        switch (r % 3) {
            case 0:
                ok = store->GetInt(key(r), -1) == r * 7 + 1;
                break;
            case 1:
                ok = store->GetFloat(key(r), -1) == float(r) / 4;
                break;
            case 2:
                ok = store->GetString(key(r), "") == "value " + std::to_string(r);
                break;
        }
        // `missing` grows for every lost write, but only the first five are printed, so a broad
        // failure doesn't flood the log.
        if (!ok && ++missing <= 5) ADD_FAILURE() << "lost write " << r;
    }
    EXPECT_EQ(missing, 0u) << "of " << reported.size() << " reported writes";
    // The write in progress at the kill may or may not have landed, nothing more.
    const size_t stored = store->Entries().size();
    // The child may die after a setter has committed but before reporting it, which allows one
    // extra entry. With 2300 reports the store must hold 2300 or 2301 entries.
    EXPECT_GE(stored, reported.size());
    EXPECT_LE(stored, reported.size() + 1);
}

// ---------------------------------------------------------------------------
// Unreadable files are kept aside and a fresh store starts.

std::string ValidStoreBytes(const TempDir& dir, int entries) {
    // Built in the test's own folder under another name, where it stays. The bytes are read only
    // after the store is closed; earlier, entries could still be sitting in the journal and be
    // missing from the result.
    const std::string path = dir.File("source.sqlite");
    {
        auto store = OpenOrFail(path);
        for (int i = 0; i < entries; ++i)
            store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }  // closing the last connection folds the journal into the file
    return ReadFile(path);
}

// `bytes` is a function because the parameters are created before any test has a folder, and some
// cases must build a real database in one. PrintTo makes gtest show the case name instead of
// dumping the object's raw bytes.
struct Unreadable {
    const char* name;
    std::function<std::string(const TempDir&)> bytes;
    std::string wal;  // a journal left next to it, if any
    friend void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }
};

class UnreadableFile : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableFile, IsMovedAsideWithItsJournalAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    const std::string original = GetParam().bytes(dir);
    WriteFile(path, original);
    if (!GetParam().wal.empty()) WriteFile(path + "-wal", GetParam().wal);

    // Must exist before Open, so that the error logged during recovery is captured.
    LogCapture log;
    std::string error;
    auto store = PreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;

    const auto aside =
        FilesStartingWith(dir.path(), std::string(PreferenceStore::kFileName) + ".corrupt-");
    ASSERT_FALSE(aside.empty());
    // The first name in sorted order is the database itself; a journal moved with it has the same
    // name plus "-wal" and sorts after it.
    const std::string moved = aside[0];
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not kilobytes of
    // binary data.
    EXPECT_TRUE(ReadFile(moved) == original) << "the kept file was changed";
    if (!GetParam().wal.empty()) {
        EXPECT_TRUE(ReadFile(moved + "-wal") == GetParam().wal) << "the journal was not kept";
    }

    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& message = log.entries()[0].message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(moved), std::string::npos) << message;

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("fresh", 1);
    // Closing first is required, as a second connection would be refused. The reopen then shows
    // that the replacement at the original path is a lasting store and is not set aside again.
    store.reset();
    auto reopened = OpenOrFail(path);
    EXPECT_EQ(reopened->GetInt("fresh", 0), 1);
    EXPECT_EQ(reopened->Entries().size(), 1u);
}

// Works on its own copy of the bytes and stops at their end, so a range reaching past the file is
// cut short. Range 0, 16 destroys SQLite's 16-byte header string. Range 4096, 8192 covers bytes
// 4096 to 12287 and leaves the header intact, so that damage shows only further into the file.
std::string Scribble(std::string bytes, size_t from, size_t count) {
    for (size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = char(0x5a);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    ::testing::Values(
        Unreadable{"TextFile",
                   [](const TempDir&) {
                       // The 31-byte line is repeated until the text reaches at least 4096 bytes,
                       // which happens after 133 rounds at 4123.
                       std::string s;
                       while (s.size() < 4096) s += "this is a note, not a database\n";
                       return s;
                   },
                   ""},
        Unreadable{"DamagedHeader",
                   [](const TempDir& d) { return Scribble(ValidStoreBytes(d, 50), 0, 16); }, ""},
        Unreadable{"ScribbledPages",
                   [](const TempDir& d) { return Scribble(ValidStoreBytes(d, 2000), 4096, 8192); },
                   ""},
        Unreadable{"ForeignDatabase",
                   [](const TempDir& d) {
                       // A well-formed SQLite file whose `prefs` table has columns `a` and `b`.
                       // Nothing in it is damaged, so the store has to notice that the table is
                       // not its own.
                       const std::string p = d.File("foreign.sqlite");
                       sqlite3* db = nullptr;
                       sqlite3_open(p.c_str(), &db);
                       sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)",
                                    nullptr, nullptr, nullptr);
                       // Closing before the read makes sure the file is complete and no longer in
                       // use.
                       sqlite3_close(db);
                       return ReadFile(p);
                   },
                   ""},
        Unreadable{"GarbageWithAJournal", [](const TempDir&) { return std::string(8192, '\x01'); },
                   std::string(4096, '\x02')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreFile, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    // SQLite accepts a zero-length file as an empty database, so there is nothing to rescue: no
    // error may be logged and no file set aside.
    WriteFile(path, "");
    LogCapture log;
    auto store = OpenOrFail(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(FilesStartingWith(dir.path(), std::string(PreferenceStore::kFileName) + ".corrupt-")
                    .empty());
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

TEST(PreferenceStoreFile, TwoCorruptionsInOneSecondKeepBothFiles) {
    TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    for (const char* text : {"first garbage file..........................................",
                             "second garbage file........................................."}) {
        // Replaces the fresh store that the previous round left at this path. That store was a
        // temporary inside ASSERT_TRUE and is already closed.
        WriteFile(path, std::string(text) + std::string(1024, '#'));
        LogCapture log;
        std::string error;
        ASSERT_TRUE(PreferenceStore::Open(path, error)) << error;
    }
    const auto aside =
        FilesStartingWith(dir.path(), std::string(PreferenceStore::kFileName) + ".corrupt-");
    // Holds the first five characters of each file kept, hence "secon" for the second. If the
    // second move reused the first one's name, one text would be overwritten and the set would
    // have a single element.
    std::set<std::string> kept;
    for (auto& a : aside)
        if (a.find("-wal") == std::string::npos && a.find("-shm") == std::string::npos)
            kept.insert(ReadFile(a).substr(0, 5));
    EXPECT_EQ(kept, (std::set<std::string>{"first", "secon"}));
}

// ---------------------------------------------------------------------------
// Places that cannot be written are reported, never silently used.

TEST(PreferenceStoreFile, AFolderThatCannotBeCreatedOrWrittenIsReportedClearly) {
    TempDir dir;
    WriteFile(dir.File("plain-file"), "x");
    // Uses a regular file as if it were a folder. Creating a folder beneath it fails even for
    // root, so this test needs no skip, unlike the permission test that follows.
    const std::string underFile = dir.File("plain-file") + "/prefs/" + PreferenceStore::kFileName;
    std::string error;
    EXPECT_FALSE(PreferenceStore::Open(underFile, error));
    EXPECT_NE(error.find(underFile), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;

    // A folder where the file should be: an error, and the folder is left alone.
    const std::string isFolder = dir.File("folder.sqlite");
    fs::create_directory(isFolder);
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Open(isFolder, error));
    EXPECT_NE(error.find(isFolder), std::string::npos) << error;
    // A folder can't be a damaged database, so the recovery that renames unreadable files must not
    // touch it.
    EXPECT_TRUE(fs::is_directory(isFolder));
    EXPECT_TRUE(FilesStartingWith(dir.path(), "folder.sqlite.corrupt-").empty());
}

TEST(PreferenceStoreFile, ReadOnlyFolderOrFileIsReportedClearly) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    const std::string inLocked = (locked / PreferenceStore::kFileName).string();
    EXPECT_FALSE(PreferenceStore::Open(inLocked, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;

    const std::string readOnly = dir.File(PreferenceStore::kFileName);
    // The temporary store closes at the end of this statement, so a complete, valid file exists
    // before its write permission is removed. The refusal then has to come from the permission and
    // not from the content.
    OpenOrFail(readOnly)->SetInt("a", 1);
    fs::permissions(readOnly, fs::perms::owner_read);
    EXPECT_FALSE(PreferenceStore::Open(readOnly, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    fs::permissions(locked, fs::perms::owner_all);
}

// ---------------------------------------------------------------------------
// The current store

TEST(CurrentPreferenceStore, OpensTheFileInTheDataFolderOnFirstUse) {
    TempDir dir;
    // Takes the process-wide store out and keeps it, so this test starts with none and can put the
    // old one back at the end.
    auto saved = PreferenceStore::SetCurrent(nullptr);
    DataFolder::SetOverride(dir.path().string());
    PreferenceStore::Current().SetInt("k", 4);
    EXPECT_EQ(PreferenceStore::Current().path(), dir.File(PreferenceStore::kFileName));
    // The returned owner is discarded, which destroys the store. The file has to be closed before
    // OpenOrFail below can open it a second time.
    PreferenceStore::SetCurrent(nullptr);  // closes it
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    EXPECT_EQ(OpenOrFail(dir.File(PreferenceStore::kFileName))->GetInt("k", 0), 4);

    // An installed store is used instead, and replacing it hands the old one back.
    auto* memory = PreferenceStore::OpenInMemory().release();
    // Ownership moves to the current-store slot; the raw pointer stays only to compare identity.
    // It dangles after the SetCurrent(nullptr) below, where the returned owner is destroyed at the
    // end of the statement.
    PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore>(memory));
    EXPECT_EQ(&PreferenceStore::Current(), memory);
    // The value 4 was saved in the file, so getting the default shows that the memory store is
    // really the one being asked.
    EXPECT_EQ(PreferenceStore::Current().GetInt("k", -1), -1);
    EXPECT_EQ(PreferenceStore::SetCurrent(nullptr).get(), memory);

    DataFolder::SetOverride("");
    PreferenceStore::SetCurrent(std::move(saved));
}

TEST(CurrentPreferenceStore, AnUnusableDataFolderThrowsInsteadOfDroppingWrites) {
    TempDir dir;
    WriteFile(dir.File("plain-file"), "x");
    // An installed store would be used without looking at the data folder, so it has to be taken
    // out for Current() to try opening one.
    auto saved = PreferenceStore::SetCurrent(nullptr);
    DataFolder::SetOverride(dir.File("plain-file") + "/data");
    EXPECT_THROW(PreferenceStore::Current(), PreferenceStoreError);
    // A failed open must leave nothing installed, so a half-made store can't be picked up by the
    // next caller.
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    DataFolder::SetOverride("");
    PreferenceStore::SetCurrent(std::move(saved));
}

}  // namespace
