// Application: services of the running program: quitting, opening a web
// address in the desktop's browser, the application identifier, and the
// device platform.
//
// - Quit() only raises a flag; the frame loop reads quitRequested() and ends
//   the run after the frame. The flag belongs to the running engine.
// - OpenURL hands http and https addresses to the desktop's opener (xdg-open)
//   as one argument of a fork/exec: no shell ever sees the address. Anything
//   else, and addresses with characters a URL cannot hold (spaces, quotes,
//   backticks, control characters...), is refused with a logged error.
// - The identifier comes from content/settings/application.json
//   ({"identifier": "com.example.game"}), read on first use, with the app
//   store's details address ("storeDetailsAddress", an https address).
// Depends on: POSIX (fork, exec), nlohmann-json.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class RuntimePlatform : int32_t {
    OSXPlayer = 1,
    WindowsPlayer = 2,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
};

class Application {
  public:
    // ---- Quitting
    static void Quit();
    static bool quitRequested();

    // ---- Web addresses
    // True when the address was handed to the opener.
    static bool OpenURL(const std::string& url);
    // Why an address would be refused; empty when it is acceptable.
    static std::string CheckURL(const std::string& url);
    // The program that opens addresses (looked up on PATH unless it holds a '/').
    static void SetOpener(std::string program);
    static const std::string& opener();
    // Runs the opener; the default forks and execs it. Tests put a recorder here.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;
    static void SetLauncher(Launcher launcher);  // empty restores the default
    static bool LaunchDetached(const std::vector<std::string>& argv, std::string& error);

    // ---- Identity
    static std::string identifier();
    // Reads the settings file; on failure logs an error naming the file and
    // keeps the identifier it had.
    static bool LoadSettings(const std::string& path);
    // What is wrong with the settings file ("" when nothing), without using it.
    static std::string CheckSettings(const std::string& path);
    static constexpr const char* kDefaultIdentifier = "com.horsegame.horseshow";
    // The store page of an app is this address with the query key id=<identifier>.
    static std::string storeDetailsAddress();
    static constexpr const char* kDefaultStoreDetailsAddress =
        "https://play.google.com/store/apps/details";
    static constexpr const char* kSettingsFile = "settings/application.json";

    // ---- Platform
    static RuntimePlatform platform();
    static bool isAndroid() { return platform() == RuntimePlatform::Android; }
    static bool isMobilePlatform();
    // Makes the running engine report another platform (tests of
    // platform-dependent behaviour); nullopt restores the real one.
    static void SimulatePlatform(std::optional<RuntimePlatform> platform);
};

}  // namespace platform
