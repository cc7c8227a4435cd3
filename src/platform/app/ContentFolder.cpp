/*
 * Picks the content folder anew on each call (override, then environment variable, then the source
 * tree's content/) and joins relative names to it.
 */
#include "platform/app/ContentFolder.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {
std::mutex g_mutex;
std::string g_override;
}  // namespace

std::string ContentFolder::Path() {
    std::string path;
    {
        std::lock_guard lock(g_mutex);
        path = g_override;
    }
    if (path.empty())
        if (const char* env = std::getenv(kEnvironmentVariable); env && *env) path = env;
    if (path.empty()) path = std::string(HORSE_SOURCE_DIR) + "/content";
    // One of the sources above has filled path, so back() is valid.
    if (path.back() != '/') path += '/';
    return path;
}

std::string ContentFolder::Resolve(const std::string& relative) {
    // Absolute paths bypass the folder.
    if (!relative.empty() && relative.front() == '/') return relative;
    return Path() + relative;
}

void ContentFolder::SetOverride(std::string path) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(path);
}

}  // namespace platform
