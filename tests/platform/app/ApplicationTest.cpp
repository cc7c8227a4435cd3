// Application services: the quit flag, opening web addresses without a
// shell, the application identifier, the platform and the sleep timeout.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A URL that runs `touch MARKER` when pasted unquoted into a shell command line.
const std::string kShellUrl = "https://example.com/?q=1;touch$IFS'MARKER';&r=$(touch$IFS'MARKER')";

// Swaps the launcher for a recorder, so a test can read the argument list OpenURL would start
// while no process runs. The recorder reports success, so a true from OpenURL here means that the
// address passed the checks.
class OpenUrl : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda writes to this fixture's list, so it must not stay installed after the
        // fixture is gone; TearDown takes it out.
        Application::SetLauncher([this](const std::vector<std::string>& argv, std::string&) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // Launcher and opener are static settings of Application that outlive the test object, so
        // both are reset after each test.
        Application::SetLauncher(nullptr);
        Application::SetOpener("");
    }

    // One entry per start, each the whole argument list with the program name first.
    std::vector<std::vector<std::string>> launched;
};

// The accepted forms include upper case letters, a query, a fragment and an address full of shell
// characters.
TEST_F(OpenUrl, OnlyWellFormedHttpAddressesReachTheOpenerAsOneArgument) {
    for (const std::string& url : std::vector<std::string>{
             "http://example.com", "https://example.com/a/b?c=d&e=f#top", "HTTPS://EXAMPLE.COM/",
             "https://play.example/store?id=com.x.y", kShellUrl}) {
        // Emptied for each address, so that the count of one below belongs to this address alone.
        launched.clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        // Fatal on purpose: the next line reads the first entry, which must exist.
        ASSERT_EQ(launched.size(), 1u) << url;
        // Comparing the whole list proves that the address is exactly one argument, neither split,
        // quoted nor changed in case.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(OpenUrl, OtherSchemesAndMalformedAddressesAreRefusedAndLogged) {
    const struct {
        const char* url;
        const char* why;
    } cases[] = {
        {"file:///etc/passwd", "only http and https addresses are opened"},
        {"javascript:alert(1)", "only http and https addresses are opened"},
        {"ftp://example.com/", "only http and https addresses are opened"},
        {"market://details?id=com.x", "only http and https addresses are opened"},
        {"-https://example.com", "only http and https addresses are opened"},
        {"example.com", "only http and https addresses are opened"},
        {"", "only http and https addresses are opened"},
        {"http:/example.com", "the address has no '//' after its scheme"},
        {"https://", "the address names no host"},
        {"https:///path", "the address names no host"},
        {"https://example.com/a b", "the address has characters that a URL cannot hold"},
        {"https://example.com/`touch MARKER`", "the address has characters that a URL cannot hold"},
        {"https://example.com/\"; touch MARKER",
         "the address has characters that a URL cannot hold"},
        {"https://example.com/|sh", "the address has characters that a URL cannot hold"},
        {"https://example.com/\n", "the address has characters that a URL cannot hold"},
        {"https://exämple.com/", "the address has characters that a URL cannot hold"},
    };
    for (auto& c : cases) {
        // A new capture for each case keeps the count of one error from adding up over the loop.
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(c.url)) << c.url;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.url;
        EXPECT_TRUE(log.Contains(c.why)) << c.url;
    }
    // The recorder saw nothing in any of the cases, so a refusal happens before the launcher is
    // called.
    EXPECT_TRUE(launched.empty());
}

// The real fork and exec, with a recording opener in place of xdg-open.
TEST_F(OpenUrl, TheLaunchedOpenerGetsTheAddressVerbatimAndNoShellRunsIt) {
    // Takes out the recorder from SetUp; with it in place the script below would not be started.
    Application::SetLauncher(nullptr);
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("horse-openurl-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path record = dir / "argv.txt";
    const fs::path opener = dir / "opener";
    {
        // The block closes the stream before the script is used: its text is flushed, and Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream script(opener);
        // The script writes its argument count and first argument to a temporary name and then
        // renames it. The wait below looks only for the final name, so it cannot read a
        // half-written record.
        script << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << record.string() << ".tmp'\n"
               << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    // A file made by a stream has no execute permission, which starting it needs.
    fs::permissions(opener, fs::perms::owner_all);
    Application::SetOpener(opener.string());

    // The working directory belongs to the whole process, so it is kept here and put back before
    // the checks.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);  // where an injected `touch MARKER` would land
    // The result is held until the directory is restored, and checked after that.
    const bool opened = Application::OpenURL(kShellUrl);
    // The opener runs detached; wait for its record (not a timing check).
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fs::current_path(cwd);

    EXPECT_TRUE(opened);
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    // A count of 1, a newline, then the address byte for byte; the script adds no newline at the
    // end.
    EXPECT_EQ(got.str(), "1\n" + kShellUrl);
    EXPECT_FALSE(fs::exists(dir / "MARKER"));

    // An opener that cannot start is reported, naming it.
    LogCapture log;
    Application::SetOpener((dir / "missing-opener").string());
    // The failed start is known by the time the call returns, both as its result and in the log.
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("missing-opener could not be started"));
    fs::remove_all(dir);
}

// The flag reads false on a new engine, true after Quit and a further step, and false again on the
// next engine, so a quit request does not carry over.
TEST(ApplicationTest, QuitIsAFlagOfTheRunningEngine) {
    {
        Engine engine;
        EXPECT_FALSE(Application::quitRequested());
        Application::Quit();
        engine.Step(0.016f);  // the frame still runs; the loop decides
        EXPECT_TRUE(Application::quitRequested());
    }
    Engine next;
    EXPECT_FALSE(Application::quitRequested());
}

// Loads a series of files through one path. A refused file must name its fault and its path in the
// log and leave the settings as they were.
TEST(ApplicationTest, IdentifierComesFromTheSettingsFile) {
    // The shipped settings.
    EXPECT_EQ(Application::identifier(), "com.horsegame.horseshow");

    const fs::path file =
        fs::temp_directory_path() / ("horse-app-" + std::to_string(getpid()) + ".json");
    // Well-formed JSON with a valid identifier, so only the depth of 100000 lists can be the cause
    // of its refusal.
    const std::string deep = R"({"identifier": "com.a.b", "x": )" + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    // The table only points at its texts, so the deep string must live as long as the loop.
    const struct {
        const char* text;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {R"({"identifier": "org.example.ponies"})", nullptr},
        {deep.c_str(), "not valid JSON (nested more than 64 levels deep)"},
        {R"({"identifier": "com.example.ok_2", "productName": "x"})", nullptr},
        {R"({"identifier": "nodots"})",
         "\"identifier\" 'nodots' is not of the form com.example.game"},
        {R"({"identifier": "com..x"})", "is not of the form"},
        {R"({"identifier": "com.9lives"})", "is not of the form"},
        {R"({"identifier": "com.x; rm -rf"})", "is not of the form"},
        {R"({"identifier": 7})", "\"identifier\" must be a string"},
        {R"({"name": "x"})", "\"identifier\" is missing"},
        {R"([1, 2])", "expected an object"},
        {R"({"identifier": )", "not valid JSON"},
        // A number too large for a double once ended the program.
        {"33e336\xc3\xed}\xff.", "not valid JSON (a number is out of range)"},
        {R"({"identifier": "com.a.b", "scale": 1e400})", "not valid JSON"},
        {R"({"identifier": "com.a.b", "storeDetailsAddress": "http://store.example/d"})",
         "\"storeDetailsAddress\" 'http://store.example/d' is not an https address"},
        {R"({"identifier": "com.a.b", "storeDetailsAddress": "https://x.example/a b"})",
         "is not an https address"},
        {R"({"identifier": "com.a.b", "storeDetailsAddress": ["https://x.example"]})",
         "\"storeDetailsAddress\" must be a string"},
    };
    for (auto& c : cases) {
        // The temporary stream replaces the old content and closes at the end of the statement, so
        // the load reads the complete text.
        std::ofstream(file) << c.text;
        // Taken before the load, because the identifier to be kept changes with each accepted
        // file.
        const std::string before = Application::identifier();
        LogCapture log;
        EXPECT_EQ(Application::LoadSettings(file.string()), c.error == nullptr) << c.text;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << c.text;
            EXPECT_TRUE(log.Contains(file.string())) << c.text;
            EXPECT_EQ(Application::identifier(), before) << c.text;
        }
    }
    // The last accepted case set this value. Later cases held a valid "com.a.b" beside a bad store
    // address, so one bad entry keeps the whole file from being applied.
    EXPECT_EQ(Application::identifier(), "com.example.ok_2");
    EXPECT_EQ(Application::storeDetailsAddress(), Application::kDefaultStoreDetailsAddress);
    std::ofstream(file) << R"({"identifier": "com.a.b", "storeDetailsAddress": "https://s.example/app?x=1"})";
    EXPECT_TRUE(Application::LoadSettings(file.string()));
    EXPECT_EQ(Application::storeDetailsAddress(), "https://s.example/app?x=1");
    fs::remove(file);
    LogCapture log;
    EXPECT_FALSE(Application::LoadSettings(file.string()));
    EXPECT_TRUE(log.Contains("cannot be opened"));
    // The settings are static, so the shipped file is loaded again for whatever test runs next in
    // this process.
    Application::LoadSettings(HORSE_SOURCE_DIR "/content/settings/application.json");
}

// A simulated platform lasts no longer than its engine: the second one is back on LinuxPlayer.
TEST(ApplicationTest, PlatformAndSleepTimeout) {
    {
        Engine engine;
        EXPECT_FALSE(Application::isAndroid());
        EXPECT_FALSE(Application::isMobilePlatform());
        Application::SimulatePlatform(RuntimePlatform::Android);
        EXPECT_TRUE(Application::isAndroid());
        EXPECT_TRUE(Application::isMobilePlatform());
    }
    Engine next;
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);

    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::sleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    // The sleep timeout is put back by hand rather than left set for later tests.
    Screen::sleepTimeout(SleepTimeout::SystemSetting);
}

}  // namespace
