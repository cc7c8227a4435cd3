#include "platform/core/DataFolder.h"

#include <SDL.h>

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
}  // namespace

std::string DataFolder::Path() {
    std::string path;
    {
        std::lock_guard lock(g_mutex);
        path = g_override;
    }
    if (path.empty())
        if (const char* env = std::getenv(kEnvironmentVariable); env && *env) path = env;
    if (path.empty()) {
        // SDL_GetPrefPath creates the folder and needs no video subsystem.
        if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
            path = pref;
            SDL_free(pref);
        } else {
            path = "./data/";
        }
    }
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
