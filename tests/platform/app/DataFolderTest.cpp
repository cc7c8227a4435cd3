// The data folder: the override wins over the environment, both over the
// player's default, and an unwritable folder is reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/app/DataFolder.h"

using platform::DataFolder;
namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder named after the process id.
struct DataFolderTest : ::testing::Test {
    void SetUp() override {
        base = fs::temp_directory_path() / ("horse-datafolder-" + std::to_string(::getpid()));
        fs::create_directories(base);
    }
    void TearDown() override {
        // Override and environment variable both hold for the whole process and would steer later
        // tests.
        DataFolder::SetOverride("");
        unsetenv(DataFolder::kEnvironmentVariable);
        std::error_code ec;
        // Without write permission a folder's entries cannot be deleted. The error code keeps
        // tests that made no "locked" folder from throwing here.
        fs::permissions(base / "locked", fs::perms::owner_all, ec);
        fs::remove_all(base, ec);
    }
    fs::path base;
};

TEST_F(DataFolderTest, OverrideBeatsEnvironmentAndFoldersAreCreated) {
    setenv(DataFolder::kEnvironmentVariable, (base / "env").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), (base / "env").string() + "/");
    DataFolder::SetOverride((base / "cli" / "nested").string());
    // The variable is still set, so this shows which one wins. Neither "cli" nor "nested" existed
    // before.
    EXPECT_EQ(DataFolder::Path(), (base / "cli" / "nested").string() + "/");
    EXPECT_TRUE(fs::is_directory(base / "cli" / "nested"));
    EXPECT_TRUE(DataFolder::IsWritable());
}

// The player's own folder is the one SDL_GetPrefPath names (where earlier
// versions of the game kept the player's progress), worked out without SDL
// so the preference and save commands need none; each level is created.
TEST_F(DataFolderTest, ThePlayersFolderIsWhereSdlPutsIt) {
    const std::string xdg = (base / "xdg").string(), xdgSlash = xdg + "/",
                      home = (base / "home").string();
    struct Case {
        const char* name;
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
    } cases[] = {
        {"XDG_DATA_HOME names the folder", xdg.c_str(), home.c_str()},
        {"XDG_DATA_HOME with a trailing slash", xdgSlash.c_str(), home.c_str()},
        {"only HOME", nullptr, home.c_str()},
    };
    const char* savedHome = std::getenv("HOME");
    const std::string restoreHome = savedHome ? savedHome : "";
    unsetenv(DataFolder::kEnvironmentVariable);
    for (const Case& c : cases) {
        if (c.xdgDataHome)
            setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        const std::string ours = DataFolder::Path();
        char* sdl = SDL_GetPrefPath(DataFolder::kOrganisation, DataFolder::kApplication);
        ASSERT_NE(sdl, nullptr) << c.name << ": " << SDL_GetError();
        EXPECT_EQ(ours, sdl) << c.name;
        SDL_free(sdl);
        EXPECT_TRUE(fs::is_directory(ours)) << c.name;
    }
    // An empty XDG_DATA_HOME counts as unset, as the XDG rules say.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(DataFolder::Path(), home + "/.local/share/horsegame/horsegame/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", restoreHome.c_str(), 1);
}

TEST_F(DataFolderTest, AnUnwritableFolderIsReportedByName) {
    // Permission bits do not stop root, so the check below could not fail as expected.
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    fs::create_directories(base / "locked");
    // The folder can still be listed and entered; only creating files in it is denied.
    fs::permissions(base / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    DataFolder::SetOverride((base / "locked").string());
    std::string error;
    EXPECT_FALSE(DataFolder::IsWritable(&error));
    EXPECT_NE(error.find("locked"), std::string::npos);
}

TEST_F(DataFolderTest, AFileWhereTheFolderShouldBeIsReported) {
    // Works for root too: a regular file cannot hold other files.
    { std::ofstream(base / "plainfile") << "x"; }
    // The path exists but is no folder, so the check must report it instead of accepting it.
    DataFolder::SetOverride((base / "plainfile").string());
    std::string error;
    EXPECT_FALSE(DataFolder::IsWritable(&error));
    EXPECT_NE(error.find("plainfile"), std::string::npos);
}

}  // namespace

// One game per folder: while another process holds it, taking it fails with a
// message naming that process, and InUseByAnother says so; once the holder is
// killed (no chance to clean up) the folder is free at once. Taking it removes
// the temporary files of saves a killed game left, and nothing else.
TEST_F(DataFolderTest, OneProcessHoldsTheFolderUntilItEnds) {
    DataFolder::SetOverride(base.string());
    std::ofstream(base / "horsegame.sav.tmp-Ab12Cd") << "unfinished";
    std::ofstream(base / "horsegame.sav") << "kept";
    // A longer note left by an earlier holder is replaced whole, not written over.
    std::ofstream(base / DataFolder::kLockFile) << "123456789012\n";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::string error;
        const char ok = DataFolder::Lock(error) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    EXPECT_FALSE(fs::exists(base / "horsegame.sav.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(base / "horsegame.sav"));
    std::string error, who;
    EXPECT_FALSE(DataFolder::Lock(error));
    EXPECT_NE(error.find("in use by another game (process " + std::to_string(holder) + ")"),
              std::string::npos)
        << error;
    EXPECT_TRUE(DataFolder::InUseByAnother("", &who));
    EXPECT_EQ(who, std::to_string(holder));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_FALSE(DataFolder::InUseByAnother());
    EXPECT_TRUE(DataFolder::Lock(error)) << error;
    EXPECT_FALSE(DataFolder::InUseByAnother()) << "its own lock is not another's";
    DataFolder::Unlock();
    ::close(ready[0]);
    ::close(ready[1]);
}
