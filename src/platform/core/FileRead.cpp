/*
 * Reads a regular file into a string or byte vector through one shared template, ReadInto. The
 * type and size checks use the open descriptor, not the path, so they apply to the very file that
 * is then read. A refusal before reading leaves the output as it was, while a failure during
 * reading empties it.
 */
#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

template <typename Buffer>
bool ReadInto(const std::string& path, size_t maxBytes, Buffer& out, std::string& error) {
    // Non-blocking so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno == ENOENT ? "file not found" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (uint64_t(st.st_size) > maxBytes) {
        error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    if (ok) {
        out.clear();
        // The reported size is only a first guess; the loop goes on until read returns 0 or the
        // limit is passed.
        out.resize(size_t(st.st_size));
        size_t got = 0;
        for (;;) {
            // One byte beyond the limit tells a file that grew while being read.
            if (got == out.size()) out.resize(std::min(maxBytes + 1, got + 65536));
            // Still full after the resize means got is already maxBytes + 1. With a limit of 100,
            // the buffer stops growing at 101 bytes, and a file that fills it is refused below.
            if (got == out.size()) break;
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A signal interrupted the call before any data arrived, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            got += size_t(n);
        }
        if (ok && got > maxBytes) {
            error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
            ok = false;
        }
        // Cuts off the unused tail, or drops partial data after a failure.
        out.resize(ok ? got : 0);
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                     std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                     std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}

}  // namespace platform
