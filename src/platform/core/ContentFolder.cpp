/*
 * Decides which folder content is loaded from and turns relative names into paths inside it. Path
 * takes the override first, then the environment variable, then the result of a search through
 * Candidates, which is run once and kept. The mutex guards the override and the kept result.
 */
#include "platform/core/ContentFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace platform {
namespace {
std::mutex g_mutex;
std::string g_override;
std::string g_found;  // the search's answer, kept: the executable does not move

// An unreadable link gives an empty string, and Candidates then leaves out both places beside the
// executable.
std::string ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Search() {
    const std::vector<std::string> candidates = ContentFolder::Candidates();
    std::error_code ec;
    for (const std::string& dir : candidates)
        if (std::filesystem::is_regular_file(dir + "/" + ContentFolder::kMarker, ec)) return dir;
    // None holds content: name the installed place, so the error says where
    // the game looked first.
    return candidates.empty() ? std::string("content") : candidates.front();
}
}  // namespace

std::vector<std::string> ContentFolder::Candidates() {
    std::vector<std::string> out;
    const std::string exe = ExecutableFolder();
    if (!exe.empty()) {
        out.push_back(exe + "/content");
        // An executable in /opt/game/bin gives /opt/game/share/horsegame; the ".." is folded in
        // the text without touching the disk.
        out.push_back(
            std::filesystem::path(exe + "/../share/horsegame").lexically_normal().string());
    }
    const char* noSource = std::getenv(kNoSourceTreeVariable);
    // Any non-empty setting, even "0", drops the source tree from the list.
    if (!noSource || !*noSource) out.push_back(std::string(HORSE_SOURCE_DIR) + "/content");
    return out;
}

std::string ContentFolder::Path() {
    std::string path;
    {
        // The lock ends with this block, since std::mutex can't be locked again by the same thread
        // further down.
        std::lock_guard lock(g_mutex);
        path = g_override;
    }
    if (path.empty())
        if (const char* env = std::getenv(kEnvironmentVariable); env && *env) path = env;
    if (path.empty()) {
        std::lock_guard lock(g_mutex);
        if (g_found.empty()) g_found = Search();
        path = g_found;
    }
    // Resolve appends names directly, so the path must end in a slash.
    if (path.back() != '/') path += '/';
    return path;
}

std::string ContentFolder::Resolve(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    return Path() + relative;
}

// An empty path cancels the override, and Path falls back to the environment or the search.
void ContentFolder::SetOverride(std::string path) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(path);
}

}  // namespace platform
