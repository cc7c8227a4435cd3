// Where the content is found when no folder is named: beside the program, in
// the install's share/horsegame, then the source tree (which the install
// check turns off); a named folder always wins.
#include "platform/app/ContentFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(ContentFolderSearch, LooksBesideTheProgramThenInItsShareThenInTheSourceTree) {
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    unsetenv(ContentFolder::kNoSourceTreeVariable);
    EXPECT_EQ(ContentFolder::Candidates(),
              (std::vector<std::string>{(exe / "content").string(),
                                        (exe.parent_path() / "share/horsegame").string(),
                                        std::string(HORSE_SOURCE_DIR) + "/content"}));
    setenv(ContentFolder::kNoSourceTreeVariable, "1", 1);
    EXPECT_EQ(ContentFolder::Candidates().size(), 2u);
    unsetenv(ContentFolder::kNoSourceTreeVariable);
}

TEST(ContentFolderSearch, ANamedFolderWinsOverTheSearch) {
    // From a build tree the search ends in the source tree's content.
    EXPECT_EQ(ContentFolder::Path(), std::string(HORSE_SOURCE_DIR) + "/content/");
    setenv(ContentFolder::kEnvironmentVariable, "/srv/content", 1);
    EXPECT_EQ(ContentFolder::Resolve("layers.json"), "/srv/content/layers.json");
    ContentFolder::SetOverride("/opt/horse");
    EXPECT_EQ(ContentFolder::Path(), "/opt/horse/");
    ContentFolder::SetOverride("");
    unsetenv(ContentFolder::kEnvironmentVariable);
    EXPECT_EQ(ContentFolder::Resolve("/abs/file.json"), "/abs/file.json");
}

}  // namespace
}  // namespace platform
