#include "platform/core/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace platform {
namespace {
std::mutex g_mutex;
std::string g_override;
std::string WithSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// SDL_GetPrefPath's folder, worked out here so that the commands which only
// read preferences or saves need no SDL: $XDG_DATA_HOME/ORG/APP/, else
// ~/.local/share/ORG/APP/, each level created private to the player.
// "./data/" when neither variable names a home, or the folder cannot be made.
std::string PreferencePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        return "./data/";
    const std::string path = WithSlash(base) + DataFolder::kOrganisation + "/" +
                             DataFolder::kApplication + "/";
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return "./data/";
    return path;
}
}  // namespace

std::string DataFolder::Path() {
    std::string path;
    {
        std::lock_guard lock(g_mutex);
        path = g_override;
    }
    if (path.empty())
        if (const char* env = std::getenv(kEnvironmentVariable); env && *env) path = env;
    if (path.empty()) path = PreferencePath();
    path = WithSlash(path);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

void DataFolder::SetOverride(std::string path) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(path);
}

bool DataFolder::IsWritable(std::string* error) {
    const std::string dir = Path();
    const std::string probe = dir + ".write-test";
    {
        std::ofstream f(probe, std::ios::binary | std::ios::trunc);
        if (!f || !(f << "ok") || !f.flush()) {
            if (error) *error = "The data folder " + dir + " cannot be written";
            f.close();
            std::error_code ec;
            std::filesystem::remove(probe, ec);  // created, but the disk is full
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace platform
