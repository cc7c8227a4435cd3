// Every test gets a data folder of its own, fresh at its start, below the one
// CTest names (build/test-data): CTest runs tests side by side, and two tests
// saving into one folder at once could break each other's final rename. The
// folder of a test that did not fail is removed; a failed test's folder is kept to
// look at. A test program started by hand, with no folder named, works below a
// fresh temporary folder instead, never in the player's own data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/app/DataFolder.h"

namespace {

namespace fs = std::filesystem;

class TestDataFolder : public ::testing::EmptyTestEventListener {
public:
    explicit TestDataFolder(std::string base) : base_(std::move(base)) {}

    void OnTestStart(const ::testing::TestInfo& test) override {
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : name)
            if (c == '/' || c == '\\') c = '_';
        folder_ = fs::path(base_) / name;
        std::error_code ec;
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_, ec);
        setenv(platform::DataFolder::kEnvironmentVariable, folder_.c_str(), 1);
    }

    void OnTestEnd(const ::testing::TestInfo& test) override {
        // A test may have changed the variable or left an override; the next
        // test in the same program starts from this program's base again.
        platform::DataFolder::SetOverride("");
        setenv(platform::DataFolder::kEnvironmentVariable, base_.c_str(), 1);
        if (test.result() && !test.result()->Failed()) {
            std::error_code ec;
            fs::remove_all(folder_, ec);
        }
    }

private:
    std::string base_;
    fs::path folder_;
};

// The temporary base of a program started by hand: removed at the end when
// no failed test left its folder in it.
struct OwnBase {
    std::string path;
    ~OwnBase() {
        std::error_code ec;
        if (path.empty()) return;
        if (fs::is_empty(path, ec))
            fs::remove(path, ec);
        else
            std::fprintf(stderr, "the data folders of the failed tests are kept in %s\n",
                         path.c_str());
    }
} ownBase;

const bool installed = [] {
    const char* named = std::getenv(platform::DataFolder::kEnvironmentVariable);
    std::string base = named ? named : "";
    if (base.empty()) {
        std::string pattern = (fs::temp_directory_path() / "horsegame-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("no temporary data folder for the tests");
            std::exit(1);  // rather than write into the player's folder
        }
        base = ownBase.path = pattern;
        setenv(platform::DataFolder::kEnvironmentVariable, base.c_str(), 1);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestDataFolder(base));
    return true;
}();

}  // namespace
