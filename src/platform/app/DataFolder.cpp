/*
 * Finds the folder that holds the player's files and guards it with a lock file. Path picks the
 * folder anew on each call; Lock, InUseByAnother and IsWritable start from what it returns. The
 * lock is an flock on an open descriptor kept in g_lockFd, so it lasts until that descriptor is
 * closed, by Unlock, by a move to another folder or by the end of the process. g_mutex guards the
 * override and the lock state, and is not recursive.
 */
#include "platform/app/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/nrbf/SaveFile.h"

namespace platform {
namespace {
std::mutex g_mutex;
std::string g_override;
int g_lockFd = -1;
std::string g_lockedFolder;

// pread takes its own offset, so the descriptor's position stays put. An empty or unreadable note
// gives "unknown"; "4321\n" gives "4321".
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? size_t(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "unknown" : pid;
}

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
    // The override wins over the environment variable, and an empty variable counts as unset.
    // SDL's folder comes next, then ./data/.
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
        // The flush pushes the buffered bytes out, so that a full disk shows up here and not after
        // the test has passed.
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


bool DataFolder::Lock(std::string& error) {
    // Path takes g_mutex itself, so it must run before the lock below; the other order would
    // deadlock.
    const std::string dir = Path();
    std::lock_guard lock(g_mutex);
    if (g_lockFd >= 0 && g_lockedFolder == dir) return true;
    const std::string file = dir + kLockFile;
    // Never through a link: the lock file is ours to create and write.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "the data folder " + dir + " cannot be used: " + kLockFile + ": " +
                std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        error = e == EWOULDBLOCK ? "the data folder " + dir +
                                       " is in use by another game (process " + HolderOf(fd) +
                                       "); only one game may use a data folder at a time"
                                 : "the data folder " + dir + " cannot be locked: " +
                                       std::strerror(e);
        ::close(fd);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the note of who holds it (a full disk).
    }
    // The old folder is let go only once the new one is held, so a failed Lock leaves the earlier
    // lock in place.
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = fd;
    g_lockedFolder = dir;
    std::error_code ec;
    // Clearing waits until the lock is held: before that, a temporary file could belong to another
    // game's write in progress.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (SaveFile::IsTempName(entry.path().filename().string()) &&
            !entry.is_directory(ec))
            std::filesystem::remove(entry.path(), ec);
    return true;
}

bool DataFolder::InUseByAnother(const std::string& folder, std::string* holder) {
    const std::string dir = folder.empty() ? Path() : WithSlash(folder);
    {
        std::lock_guard lock(g_mutex);
        if (g_lockFd >= 0 && g_lockedFolder == dir) return false;
    }
    const int fd = ::open((dir + kLockFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    // A shared request fails only against an exclusive holder, so two callers asking at once do
    // not see each other. Closing fd drops the shared lock.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (held && holder) *holder = HolderOf(fd);
    ::close(fd);
    return held;
}

void DataFolder::Unlock() {
    std::lock_guard lock(g_mutex);
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = -1;
    g_lockedFolder.clear();
}

}  // namespace platform
