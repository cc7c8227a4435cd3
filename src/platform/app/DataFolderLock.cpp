// The data folder's lock (declared with DataFolder in core): taking the folder
// also clears the unfinished temporary files of save writes, whose names the
// save file knows, so this part stands above nrbf.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/core/DataFolder.h"
#include "platform/nrbf/SaveFile.h"

namespace platform {
namespace {
std::mutex g_mutex;
int g_lockFd = -1;
std::string g_lockedFolder;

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

bool DataFolder::Lock(std::string& error) {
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
    // Written over the last holder's note and cut to its length only when
    // that was longer: emptying the file first frees its block, which costs
    // a journal commit (milliseconds) on every start of every command.
    const std::string pid = std::to_string(::getpid()) + "\n";
    struct stat st {};
    if (::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
        // The lock holds without the note of who holds it (a full disk),
        // rather than with another process's.
        if (::ftruncate(fd, 0) != 0) {
        }
    } else if (::fstat(fd, &st) == 0 && st.st_size > off_t(pid.size())) {
        if (::ftruncate(fd, off_t(pid.size())) != 0) {
        }
    }
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = fd;
    g_lockedFolder = dir;
    std::error_code ec;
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
