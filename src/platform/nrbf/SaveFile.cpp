/*
 * Loads and stores save states on disk so that a failed write leaves the previous save in place. A
 * write encodes the state, puts the bytes in a flushed temporary file in the same folder, turns a
 * current save that still parses into the backup, then renames the temporary over the path. A read
 * checks file type and size before decoding, and reports failures as SaveFileError. Recovery moves
 * a bad save aside and copies the backup into its place. Errors while keeping the backup are only
 * logged, so they don't stop a save.
 */
#include "platform/nrbf/SaveFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/AsideName.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument because callers often clean up first, and an unlink in
// between could change errno.
[[noreturn]] void IoFail(const std::string& what, const std::string& path, int error) {
    throw SaveFileError(SaveFileError::Kind::Io,
                        fmt::format("save file {}: {}: {}", path, what, std::strerror(error)));
}

// Closes on every path out of a scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Gives up ownership: the destructor then sees -1 and does not close the descriptor a second
    // time.
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// write may take only part of the bytes, so the view shrinks by what was accepted: 10 bytes with 4
// taken leaves 6 for the next round. On false, errno still holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// A new file of its own next to `base` ("<base>.tmp-XXXXXX"), created
// exclusively: never an existing file, never through a link someone placed
// there, never shared with another writer. Holds `bytes`, flushed to disk.
std::string WriteNewTemp(const std::string& base, std::string_view bytes) {
    // mkostemp replaces the six X characters in place, so afterwards this string is the real file
    // name.
    std::string name = base + ".tmp-XXXXXX";
    Fd f{::mkostemp(name.data(), O_CLOEXEC)};
    if (f.fd < 0) IoFail("cannot create a file beside it", base, errno);
    ::fchmod(f.fd, 0644);
    // The explicit close is part of the test because some file systems report a failed write only
    // there. If an earlier step fails, Release is not reached and the destructor closes the file.
    if (!WriteAll(f.fd, bytes) || ::fsync(f.fd) != 0 || ::close(f.Release()) != 0) {
        const int e = errno;
        ::unlink(name.c_str());
        IoFail("cannot write " + name, base, e);
    }
    return name;
}

// A rename survives a power loss only once the folder itself is flushed. This is best effort: a
// failure is ignored, since the rename has already taken effect. A bare file name has an empty
// parent, hence ".".
void SyncFolder(const std::string& path) {
    const fs::path dir = fs::path(path).parent_path();
    Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

// The current file becomes the backup without a moment in which neither exists:
// a second link to it (or, where links are not possible, a copy) under a name
// of its own is renamed over the old backup.
void KeepBackup(const std::string& path) {
    const std::string backup = SaveFile::BackupPath(path);
    std::string staging;
    try {
        // A link to a name that exists fails, so the name is taken by no one else.
        staging = backup + ".tmp-link";
        // Only a name already taken is worth another try. With process id 1234 the names tried are
        // ".tmp-link", ".tmp-link12340", ".tmp-link12341" and so on; any other error, or the ninth
        // failure, falls back to a copy.
        for (int attempt = 0; ::link(path.c_str(), staging.c_str()) != 0; ++attempt) {
            if (errno != EEXIST || attempt == 8) {
                std::string bytes, why;
                if (!ReadRegularFile(path, SaveFile::kMaxBytes, bytes, why))
                    throw SaveFileError(SaveFileError::Kind::Io, why);
                staging = WriteNewTemp(backup, bytes);
                break;
            }
            staging = fmt::format("{}.tmp-link{}{}", backup, ::getpid(), attempt);
        }
    } catch (const SaveFileError& e) {
        Log::Warning(fmt::format("save file {}: no backup kept: {}", path, e.what()));
        return;
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        Log::Warning(fmt::format("save file {}: no backup kept: {}", path, std::strerror(errno)));
        ::unlink(staging.c_str());
    }
}

// Counts nested entries too, as the reader's limit covers all dictionaries together: three
// entries, one of them holding a dictionary of two, give 5.
size_t CountEntries(const SaveDictionary& d) {
    size_t n = d.size();
    for (const auto& [key, value] : d)
        if (const SaveDictionary* inner = value.AsDictionary()) n += CountEntries(*inner);
    return n;
}

}  // namespace

// stat follows links, so a link whose target is gone counts as absent, as does a path that cannot
// be examined.
bool SaveFile::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

SaveDictionary SaveFile::Read(const std::string& path) {
    // Non-blocking: opening a FIFO must not wait for a writer that never comes.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) IoFail("cannot open it", path, errno);
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks below hold for the very file that is
    // read.
    if (::fstat(f.fd, &st) != 0) IoFail("cannot read it", path, errno);
    if (!S_ISREG(st.st_mode))
        throw SaveFileError(SaveFileError::Kind::NotAFile,
                            fmt::format("save file {}: not a regular file (a {})", path,
                                        S_ISDIR(st.st_mode)    ? "folder"
                                        : S_ISFIFO(st.st_mode) ? "FIFO"
                                        : S_ISSOCK(st.st_mode) ? "socket"
                                                               : "device"));
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size_t(st.st_size) > kMaxBytes)
        throw SaveFileError(SaveFileError::Kind::Malformed,
                            fmt::format("save file {}: {} bytes, more than the {} a save may have",
                                        path, st.st_size, kMaxBytes));
    std::string bytes(size_t(st.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(f.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) IoFail("cannot read it", path, errno);
        // The file became shorter after fstat; the resize below drops the unread tail, and the
        // decoder judges what is left.
        if (n == 0) break;
        got += size_t(n);
    }
    bytes.resize(got);
    nrbf::ReadResult r = nrbf::Read(std::string_view(bytes));
    if (!r.ok())
        throw SaveFileError(r.error.kind == nrbf::ReadErrorKind::NotSaveState
                                ? SaveFileError::Kind::NotSaveState
                                : SaveFileError::Kind::Malformed,
                            fmt::format("save file {}: {}", path, r.error.message));
    return std::move(*r.state);
}

void SaveFile::Write(const std::string& path, const SaveDictionary& state) {
    // A state the reader would refuse is never written over a good save.
    if (const size_t n = CountEntries(state); n > nrbf::kMaxEntries)
        throw SaveFileError(SaveFileError::Kind::Io,
                            fmt::format("save file {}: the state holds {} entries, more than the "
                                        "{} a save may hold",
                                        path, n, nrbf::kMaxEntries));
    std::string bytes;
    try {
        bytes = nrbf::Write(state);
    } catch (const std::length_error& e) {
        // Turned into a SaveFileError so callers have one exception type to handle.
        throw SaveFileError(SaveFileError::Kind::Io,
                            fmt::format("save file {}: {}", path, e.what()));
    }
    if (bytes.size() > kMaxBytes)
        throw SaveFileError(SaveFileError::Kind::Io,
                            fmt::format("save file {}: {} bytes, more than the {} a save may have",
                                        path, bytes.size(), kMaxBytes));
    WriteBytes(path, bytes);
}

// The temporary comes first: if the disk is full, this throws before the current save or its
// backup is touched.
void SaveFile::WriteBytes(const std::string& path, std::string_view bytes) {
    const std::string temp = WriteNewTemp(path, bytes);
    if (Exists(path)) {
        try {
            // The result is dropped; the call only proves that the current file still decodes. If
            // it throws, KeepBackup is skipped, so a damaged save does not replace a good backup.
            Read(path);
            KeepBackup(path);
        } catch (const SaveFileError& e) {
            const std::string aside = MoveAside(path);
            Log::Warning(fmt::format("{}; the backup is kept as it was{}", e.what(),
                                     aside.empty() ? "" : " and the file as " + aside));
        }
    }
    // The path and the backup may now be two links to one file. The rename points only the path at
    // the new file, so the backup keeps the old contents.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        IoFail("cannot replace it", path, e);
    }
    SyncFolder(path);
}

// Returns the new name, or an empty string if the rename failed and the file is still where it
// was.
std::string SaveFile::MoveAside(const std::string& path) {
    const std::string name = CorruptAsideName(path, Exists);
    if (::rename(path.c_str(), name.c_str()) != 0) return "";
    SyncFolder(path);
    return name;
}

bool SaveFile::IsTempName(std::string_view name) {
    const size_t at = name.rfind(".tmp-");
    // Matches both kinds of temporary name: ".tmp-" plus six characters is 11 long, while link
    // names vary in length and are known by their prefix. A name that is nothing but the suffix is
    // refused.
    return at != std::string_view::npos && at > 0 &&
           (name.size() - at == 11 || name.compare(at, 9, ".tmp-link") == 0);
}

SaveFile::Recovery SaveFile::SetAsideAndRecover(const std::string& path) {
    Recovery r;
    r.aside = MoveAside(path);
    // Without a successful move the bad file still holds the path, so nothing is restored over it.
    if (r.aside.empty()) return r;
    const std::string backup = BackupPath(path);
    if (!Exists(backup)) return r;
    try {
        // Decoded before copying, so a damaged backup does not take the save's place.
        SaveDictionary state = Read(backup);
        // The copy goes through a temporary file of its own; the backup stays.
        std::string bytes, why;
        if (!ReadRegularFile(backup, kMaxBytes, bytes, why))
            throw SaveFileError(SaveFileError::Kind::Io, fmt::format("save file {}: {}", backup, why));
        const std::string temp = WriteNewTemp(path, bytes);
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            const int e = errno;
            ::unlink(temp.c_str());
            IoFail("cannot put the backup in its place", path, e);
        }
        SyncFolder(path);
        // Set last, so a state is handed back only once the restored file is in place.
        r.state = std::move(state);
    } catch (const SaveFileError& e) {
        r.backupProblem = e.what();
        // An I/O error says nothing about the contents, so the backup stays for a later try. Other
        // kinds mean it cannot serve as a save, and it is moved aside.
        if (e.kind() != SaveFileError::Kind::Io) {
            const std::string aside = MoveAside(backup);
            if (!aside.empty()) r.backupProblem += "; it is kept as " + aside;
        }
    }
    return r;
}

void SaveFile::Delete(const std::string& path) {
    // A save that is already gone counts as deleted. Any other failure throws before the backup is
    // removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) IoFail("cannot delete it", path, errno);
    ::unlink(BackupPath(path).c_str());
}

}  // namespace platform
