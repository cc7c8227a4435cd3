// Crash-safe save files: a save killed at any moment leaves a complete old or
// new state, a write that fails (a full disk) leaves the old file, and read
// problems name the file and their kind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>

#include "platform/app/DataFolder.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/SaveFile.h"
#include "support/Prefs.h"

using namespace platform;
using testing_support::TempDir;

namespace {

// Generation `n`: every entry holds n, so a torn mix of two saves shows.
SaveDictionary Generation(int32_t n) {
    SaveDictionary state;
    for (int i = 0; i < 200; ++i) {
        SaveDictionary entity;
        entity.Set("position", SaveVector3{float(n), float(i), 0});
        entity.Set("n", n);
        state.Set("horse-" + std::to_string(i), entity);
    }
    state.Set("generation", n);
    return state;
}

// The generation the file holds, after checking every entry agrees.
int32_t CheckedGeneration(const SaveDictionary& state) {
    const int32_t n = *state.Find("generation")->AsInt();
    EXPECT_EQ(state.size(), 201u);
    for (const auto& [key, v] : state) {
        if (key != "generation") {
            EXPECT_EQ(*v.AsDictionary()->Find("n")->AsInt(), n) << key;
        }
    }
    return n;
}

size_t TempFiles(const TempDir& dir) {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        n += e.path().filename().string().find(".tmp") != std::string::npos;
    return n;
}

}  // namespace

TEST(SaveFile, KilledWhileSavingLeavesACompleteOldOrNewState) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    SaveFile::Write(file, Generation(0));
    std::mt19937 random(7);
    int32_t last = 0;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = last + 1;; ++n) SaveFile::Write(file, Generation(n));
        }
        // Kill moments spread over whole saves and the steps inside one.
        usleep(useconds_t(1000 + random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int32_t now = CheckedGeneration(SaveFile::Read(file));
        EXPECT_GE(now, last);
        last = now;
        if (SaveFile::Exists(SaveFile::BackupPath(file))) {
            EXPECT_LE(CheckedGeneration(SaveFile::Read(SaveFile::BackupPath(file))), now);
        }
    }
    EXPECT_GT(last, 0);
}

TEST(SaveFile, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    SaveFile::Write(file, Generation(1));
    // A child whose files may not grow past 1 KiB stands for a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            SaveFile::Write(file, Generation(2));
        } catch (const SaveFileError& e) {
            _exit(e.kind() == SaveFileError::Kind::Io ? 3 : 4);
        }
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(file)), 1);
    EXPECT_EQ(TempFiles(dir), 0u) << "the unfinished temporary file was left";
    // An unwritable folder: the error names the file and nothing changes.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        try {
            SaveFile::Write(file, Generation(3));
            ADD_FAILURE() << "the write should have failed";
        } catch (const SaveFileError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
        }
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(file)), 1);
}

TEST(SaveFile, ReadProblemsNameTheFileAndTheirKind) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        SaveFileError::Kind kind;
    };
    const std::string good = nrbf::Write(Generation(1));
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), SaveFileError::Kind::Malformed},
        {"text", "not a save", SaveFileError::Kind::Malformed},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File(c.name);
        std::ofstream(file, std::ios::binary) << c.bytes;
        try {
            SaveFile::Read(file);
            ADD_FAILURE() << c.name;
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            EXPECT_EQ(std::string(e.what()).rfind("save file " + file + ": ", 0), 0u) << e.what();
        }
        const std::string aside = SaveFile::MoveAside(file);
        EXPECT_NE(aside.find(".corrupt-"), std::string::npos);
        EXPECT_FALSE(SaveFile::Exists(file));
        EXPECT_TRUE(SaveFile::Exists(aside));
    }
    try {
        SaveFile::Read(dir.File("missing"));
        ADD_FAILURE();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.kind(), SaveFileError::Kind::Io);
    }
}

// A FIFO, a folder or a device where the save should be: refused at once with
// its own kind, never waited on (a FIFO's open would wait for a writer).
TEST(SaveFile, WhatIsNotAFileIsRefusedWithoutWaiting) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* what;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "FIFO"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "folder"},
        {"zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "device"},
        {"null", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
         "device"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File(c.name);
        c.make(file);
        // In a child with an alarm, so a read that waits fails the test instead of hanging it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(5);
            try {
                SaveFile::Read(file);
            } catch (const SaveFileError& e) {
                const bool named = std::string(e.what()).find(c.what) != std::string::npos;
                _exit(e.kind() == SaveFileError::Kind::NotAFile && named ? 0 : 3);
            }
            _exit(4);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.name << (WIFSIGNALED(status) ? ": the read waited" : ": wrong error");
        const std::string aside = SaveFile::MoveAside(file);
        EXPECT_FALSE(aside.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file))) << c.name;
    }
}

// A state larger than a save may be (more entries than the reader takes) is
// refused before anything is written, so a good save is never replaced by one
// that cannot be read back.
TEST(SaveFile, AStateTheReaderWouldRefuseIsNotWritten) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    SaveFile::Write(file, Generation(1));
    SaveDictionary huge;
    for (size_t i = 0; i <= nrbf::kMaxEntries; ++i) huge.Set("k" + std::to_string(i), int32_t(1));
    try {
        SaveFile::Write(file, huge);
        ADD_FAILURE() << "written";
    } catch (const SaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find("entries"), std::string::npos) << e.what();
    }
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(file)), 1);
}

// Links placed where a writer might put its temporary files (the fixed names
// older builds used) are never written through: the files they point to stay
// as they were, and the save and its backup become files of their own.
TEST(SaveFile, WritesNeverFollowALinkPlacedBesideTheSave) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    SaveFile::Write(file, Generation(1));
    const std::string victim = dir.File("victim");
    std::ofstream(victim) << "precious";
    for (const char* name : {"game.sav.tmp", "game.sav.bak.tmp", "game.sav.tmp-link",
                             "game.sav.bak.tmp-link"})
        std::filesystem::create_symlink(victim, dir.File(name));
    SaveFile::Write(file, Generation(2));
    SaveFile::Write(file, Generation(3));
    std::ifstream in(victim);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::is_symlink(SaveFile::BackupPath(file)));
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(file)), 3);
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(SaveFile::BackupPath(file))), 2);
}

// A save damaged after it was written (a bad sector, an editor) is never made
// the backup: the next write keeps the good backup and moves the damaged file
// aside instead of dropping it.
TEST(SaveFile, ADamagedSaveNeverReplacesTheBackup) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    SaveFile::Write(file, Generation(1));
    SaveFile::Write(file, Generation(2));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged";
    SaveFile::Write(file, Generation(3));
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(file)), 3);
    EXPECT_EQ(CheckedGeneration(SaveFile::Read(SaveFile::BackupPath(file))), 1);
    size_t aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1u);
}

// Games killed while saving, 300 times, as a game does it: each takes the data
// folder first and saves in a loop. In every third round a second game is
// started on the same folder while the first saves: it must be refused and
// write nothing. Every round leaves a whole old or new save and backup.
TEST(SaveFile, GamesKilledWhileSavingNeverShareAFolderOrTearASave) {
    TempDir dir;
    const std::string file = dir.File("horsegame.sav");
    SaveFile::Write(file, Generation(0));
    std::mt19937 random(11);
    int32_t last = 0;
    int refused = 0;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    auto game = [&](int32_t from) {
        DataFolder::SetOverride(dir.path().string());
        std::string error;
        if (!DataFolder::Lock(error))
            _exit(error.find("in use by another game") != std::string::npos ? 3 : 4);
        (void)!::write(started[1], "y", 1);
        for (int32_t n = from;; ++n) SaveFile::Write(file, Generation(n));
    };
    for (int round = 0; round < 300; ++round) {
        const pid_t first = fork();
        ASSERT_GE(first, 0);
        if (first == 0) game(last + 1);
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1);
        // Kill moments spread over whole saves and the steps inside one.
        usleep(useconds_t(200 + random() % 5000));
        if (round % 3 == 0) {
            const pid_t second = fork();
            ASSERT_GE(second, 0);
            if (second == 0) game(1000000);
            int status = 0;
            ::waitpid(second, &status, 0);
            refused += WIFEXITED(status) && WEXITSTATUS(status) == 3;
        }
        ::kill(first, SIGKILL);
        int status = 0;
        ::waitpid(first, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        const int32_t now = CheckedGeneration(SaveFile::Read(file));
        ASSERT_LT(now, 1000000) << "round " << round << ": the second game wrote";
        EXPECT_GE(now, last);
        last = now;
        if (SaveFile::Exists(SaveFile::BackupPath(file))) {
            EXPECT_LE(CheckedGeneration(SaveFile::Read(SaveFile::BackupPath(file))), now);
        }
    }
    EXPECT_GT(last, 0);
    EXPECT_EQ(refused, 100) << "a second game was not refused";
    EXPECT_LE(TempFiles(dir), 2u) << "a new game clears what killed ones left unfinished";
    ::close(started[0]);
    ::close(started[1]);
}
