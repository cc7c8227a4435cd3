/*
 * Gives the game its process-level services: a quit flag, the opening of web addresses, its
 * identifier and store address, and the platform it runs on. The quit flag and a simulated
 * platform live with the current engine, while the opener, the launcher and the settings are
 * shared by the whole process. OpenURL checks an address, then hands it to the launcher or to
 * LaunchDetached. The settings file is read when identifier or storeDetailsAddress first needs it,
 * and if that read fails the defaults apply.
 */
#include "platform/app/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFolder.h"
#include "platform/core/FileRead.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {
// Far above the settings file of the game (a few hundred bytes).
constexpr size_t kMaxSettingsBytes = size_t(1) << 20;

// Per-engine state, so that every test starts without a quit request.
class AppState : public EngineModule {
  public:
    bool quit = false;
    std::optional<RuntimePlatform> simulated;

    // Adds the state to the current engine on first use. With no engine a static stands in, and
    // what is set there does not carry over to an engine made later.
    static AppState& Current() {
        if (Engine* e = Engine::Current()) {
            if (auto* s = e->GetModule<AppState>()) return *s;
            return e->AddModule<AppState>();
        }
        static AppState fallback;
        return fallback;
    }
};

// Held for each write of the four values below, and released before the settings file is read or a
// launcher runs, since a std::mutex cannot be locked again by the thread that holds it.
std::mutex g_mutex;
std::string g_opener = "xdg-open";
Application::Launcher g_launcher;
std::optional<std::string> g_identifier;
std::string g_storeAddress = Application::kDefaultStoreDetailsAddress;

// For log lines: the address as text, control characters shown as '?'.
std::string Printable(const std::string& s) {
    std::string out = s.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool IsUrlChar(unsigned char c) {
    // RFC 3986 unreserved, reserved and '%'; everything else needs escaping.
    if (std::isalnum(c)) return true;
    // strchr also matches the terminating zero, so a NUL byte has to be ruled out by hand.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != 0;
}

bool ValidIdentifier(const std::string& id) {
    // Android-style: two or more dot-separated parts, each a letter then letters, digits or '_'.
    size_t parts = 0, i = 0;
    // The bound includes size() so that a trailing dot is seen as an empty last part:
    // "com.example." comes back with i = 12, finds end = 12 and fails, while "com.example" leaves
    // the loop with i = 12, past its size of 11.
    while (i <= id.size()) {
        const size_t end = std::min(id.find('.', i), id.size());
        if (end == i || !std::isalpha(static_cast<unsigned char>(id[i]))) return false;
        for (size_t k = i; k < end; ++k)
            if (!std::isalnum(static_cast<unsigned char>(id[k])) && id[k] != '_') return false;
        ++parts;
        i = end + 1;
    }
    return parts >= 2;
}

}  // namespace

// ---- Quitting ---------------------------------------------------------------------

void Application::Quit() {
    // Only records the request; nothing here ends the process, so the caller of quitRequested has
    // to act on it.
    AppState::Current().quit = true;
}
bool Application::quitRequested() {
    return AppState::Current().quit;
}

// ---- Web addresses -----------------------------------------------------------------

std::string Application::CheckURL(const std::string& url) {
    const size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    // This test has to come first: without a colon the scheme is empty and is refused here, so the
    // compare below never gets npos, for which it would throw.
    if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";
    if (url.compare(colon, 3, "://") != 0) return "the address has no '//' after its scheme";
    const size_t hostStart = colon + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    // A slash right after the first two, or nothing after them, leaves the host empty.
    if (hostEnd == hostStart || hostStart >= url.size()) return "the address names no host";
    for (unsigned char c : url)
        if (!IsUrlChar(c)) return "the address has characters that a URL cannot hold";
    return "";
}

bool Application::OpenURL(const std::string& url) {
    if (const std::string why = CheckURL(url); !why.empty()) {
        Log::Error(fmt::format("Application: refused to open '{}': {}", Printable(url), why));
        return false;
    }
    Launcher launcher;
    std::vector<std::string> argv;
    {
        std::lock_guard lock(g_mutex);
        launcher = g_launcher;
        // Both are copied so that the lock can go before the launch. The address is an argument of
        // its own, not part of a shell command line, so '&' or ';' does not split it.
        argv = {g_opener, url};
    }
    std::string error;
    // With LaunchDetached, true means that the opener was started, not that a page came up.
    const bool ok = launcher ? launcher(argv, error) : LaunchDetached(argv, error);
    if (!ok) Log::Error(fmt::format("Application: could not open '{}': {}", url, error));
    return ok;
}

void Application::SetOpener(std::string program) {
    std::lock_guard lock(g_mutex);
    g_opener = program.empty() ? "xdg-open" : std::move(program);
}

const std::string& Application::opener() {
    return g_opener;
}

void Application::SetLauncher(Launcher launcher) {
    std::lock_guard lock(g_mutex);
    g_launcher = std::move(launcher);
}

// Forks twice: the middle process exits at once and is reaped here, and the grandchild becomes the
// program. The call blocks until the exec has worked or failed, but not while the program runs.
bool Application::LaunchDetached(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) {
        error = "nothing to run";
        return false;
    }
    // Everything the children use is made before fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv;
    // The pointers lead into args, which must stay unchanged until the fork; execvp needs the
    // closing null pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (O_CLOEXEC) and the parent reads end-of-file.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the opener is adopted by init
        // and the game never waits for it nor leaves a zombie.
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            const int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) dup2(devnull, STDIN_FILENO);
            execvp(argv[0], argv.data());
            // execvp returns only on failure. errno is saved before write can change it.
            const int e = errno;
            ssize_t ignored = write(report[1], &e, sizeof e);
            (void)ignored;
            // _exit skips the exit handlers and stdio buffers copied from the game, which exit
            // would run and flush a second time.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    // While the parent holds this end open, the read below would never see end-of-file.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // Checked before n: when the second fork fails nobody writes to the pipe, and n = 0 alone
    // would look like a successful exec.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "fork of the opener failed";
        return false;
    }
    if (n == ssize_t(sizeof execError)) {
        error = fmt::format("{} could not be started: {}", args[0], std::strerror(execError));
        return false;
    }
    return true;
}

// ---- Identity ----------------------------------------------------------------------

std::string Application::identifier() {
    {
        std::lock_guard lock(g_mutex);
        if (g_identifier) return *g_identifier;
    }
    const std::string path = ContentFolder::Resolve(kSettingsFile);
    // Called without the lock, because LoadSettings takes it itself.
    if (!LoadSettings(path)) {
        std::lock_guard lock(g_mutex);
        // Another thread may have loaded the file meanwhile, and its value is kept. Storing the
        // default also stops later calls from trying the file again.
        if (!g_identifier) g_identifier = kDefaultIdentifier;
    }
    std::lock_guard lock(g_mutex);
    return *g_identifier;
}

namespace {

struct ApplicationSettings {
    std::string identifier;
    std::string storeAddress;
};

// "" and the settings, or what is wrong with the file.
std::string ReadSettings(const std::string& path, ApplicationSettings& out) {
    auto fail = [](const std::string& what) { return what; };
    std::string text, why;
    if (!ReadRegularFile(path, kMaxSettingsBytes, text, why)) return fail("cannot be opened (" + why + ")");
    if (JsonNestingDepth(text) > kMaxJsonDepth)
        return fail(fmt::format("not valid JSON (nested more than {} levels deep)", kMaxJsonDepth));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return fail(fmt::format("not valid JSON (byte {})", e.byte));
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large for a double ("1e400") is refused as out of range.
        return fail("not valid JSON (a number is out of range)");
    }
    if (!doc.is_object()) return fail("expected an object");
    auto it = doc.find("identifier");
    if (it == doc.end()) return fail("\"identifier\" is missing");
    if (!it->is_string()) return fail("\"identifier\" must be a string");
    const std::string id = it->get<std::string>();
    if (!ValidIdentifier(id))
        return fail(
            fmt::format("\"identifier\" '{}' is not of the form com.example.game", Printable(id)));
    std::string store = Application::kDefaultStoreDetailsAddress;
    if (auto at = doc.find("storeDetailsAddress"); at != doc.end()) {
        if (!at->is_string()) return fail("\"storeDetailsAddress\" must be a string");
        store = at->get<std::string>();
        // Stricter than CheckURL: http is refused, and so is a scheme in capitals.
        if (store.rfind("https://", 0) != 0 || !Application::CheckURL(store).empty())
            return fail(fmt::format("\"storeDetailsAddress\" '{}' is not an https address",
                                    Printable(store)));
    }
    // out is written only once everything has passed, so a bad file changes nothing.
    out = {id, store};
    return "";
}

}  // namespace

bool Application::LoadSettings(const std::string& path) {
    ApplicationSettings settings;
    if (const std::string problem = ReadSettings(path, settings); !problem.empty()) {
        Log::Error(fmt::format("Application: {}: {}", path, problem));
        return false;
    }
    std::lock_guard lock(g_mutex);
    // Both change under one lock; a file without a store address puts the default back.
    g_identifier = settings.identifier;
    g_storeAddress = settings.storeAddress;
    return true;
}

std::string Application::CheckSettings(const std::string& path) {
    // Runs the same checks as LoadSettings but stores and logs nothing.
    ApplicationSettings settings;
    const std::string problem = ReadSettings(path, settings);
    return problem.empty() ? "" : fmt::format("{}: {}", path, problem);
}

std::string Application::storeDetailsAddress() {
    identifier();  // reads the settings file on first use
    std::lock_guard lock(g_mutex);
    return g_storeAddress;
}

// ---- Platform ----------------------------------------------------------------------

RuntimePlatform Application::platform() {
    // A simulated platform wins over the one compiled for.
    if (auto s = AppState::Current().simulated) return *s;
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

void Application::SimulatePlatform(std::optional<RuntimePlatform> platform) {
    // nullopt goes back to the real platform.
    AppState::Current().simulated = platform;
}

void RegisterApplication(platform::TypeRegistry& registry) {
    RegisterEnum<RuntimePlatform>(registry, "App::RuntimePlatform",
                                  {{"OSXPlayer", RuntimePlatform::OSXPlayer},
                                   {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                                   {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                                   {"Android", RuntimePlatform::Android},
                                   {"LinuxPlayer", RuntimePlatform::LinuxPlayer}});
}

}  // namespace platform
