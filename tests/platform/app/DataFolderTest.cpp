// The data folder: the override wins over the environment, both over the
// player's default, and an unwritable folder is reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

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
