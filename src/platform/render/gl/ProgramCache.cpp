/*
 * Keeps linked shader programs on disk as driver binaries, one file for each pairing of shader
 * sources and driver. Load returns a program rebuilt from its file, or 0 when no usable file
 * exists; Store saves the binary of a program that was compiled instead. A file holds the magic,
 * driver length and text, source hash, binary format, binary length, checksum and binary, and both
 * methods must keep to that order. The folder and the statistics are shared by all calls, and the
 * GL calls need a current context.
 */
#include "platform/render/gl/ProgramCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

namespace platform::gl {
namespace {

// Bumped when the layout below changes, so older files read as stale.
constexpr char kMagic[8] = {'H', 'G', 'P', 'R', 'O', 'G', '1', '\n'};
// Far above a program of the game (tens of kilobytes).
constexpr size_t kMaxFileBytes = size_t(16) << 20;

std::string g_folder;
ProgramCache::Stats g_stats;

// Passing an earlier result as h continues that hash, so several pieces can be hashed as one run
// of bytes.
uint64_t Fnv1a(std::string_view bytes, uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t SourceHash(const char* vs, const char* fs) {
    // The same source gives another binary on an ES context.
    uint64_t h = Fnv1a(epoxy_is_desktop_gl() ? "gl\n" : "es\n");
    h = Fnv1a(vs, h);
    // The zero byte marks where the vertex source ends; without it "ab" with "c" would hash like
    // "a" with "bc". Its length is given explicitly because a plain literal would read as empty.
    h = Fnv1a(std::string_view("\0", 1), h);
    return Fnv1a(fs, h);
}

// Writes the raw bytes in the machine's own order. The argument's type sets the field's width, so
// it must match the type Load passes to Get.
template <typename T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads the fields of a cache file in order; any short read fails the rest.
struct Reader {
    std::string_view rest;
    bool ok = true;
    template <typename T>
    T Get() {
        T v{};
        if (rest.size() < sizeof v) {
            ok = false;
            return v;
        }
        // Copied rather than cast, because the driver text before a field can have any length and
        // leave it unaligned.
        std::memcpy(&v, rest.data(), sizeof v);
        rest.remove_prefix(sizeof v);
        return v;
    }
    // The view points into the bytes being read, so it is valid only as long as they are.
    std::string_view Bytes(size_t n) {
        if (rest.size() < n) {
            ok = false;
            return {};
        }
        std::string_view v = rest.substr(0, n);
        rest.remove_prefix(n);
        return v;
    }
};

// Counts and logs the refusal but leaves the file in place; a later Store replaces it through its
// rename.
void Reject(const std::string& file, const std::string& why) {
    ++g_stats.rejected;
    Log::Warning(fmt::format("Renderer: shader cache file {} is ignored ({}); the program is "
                             "compiled and the file written again",
                             file, why));
}

std::string Hex(uint64_t v) {
    return fmt::format("{:016x}", v);
}

}  // namespace

void ProgramCache::SetFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    g_folder = std::move(folder);
}

const std::string& ProgramCache::folder() {
    return g_folder;
}

bool ProgramCache::Supported() {
    const bool api = epoxy_is_desktop_gl()
                         ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                         : epoxy_gl_version() >= 30;
    if (!api) return false;
    // A driver may offer the calls and still list no binary format, in which case nothing could be
    // saved.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

bool ProgramCache::enabled() {
    return !g_folder.empty() && Supported();
}

std::string ProgramCache::DriverDescription() {
    auto str = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    return str(GL_VENDOR) + " | " + str(GL_RENDERER) + " | " + str(GL_VERSION);
}

std::string ProgramCache::FileFor(const char* vs, const char* fs) {
    if (g_folder.empty()) return "";
    // The driver text is part of the name, so after a driver update another file is looked for and
    // the old one stays untouched.
    const uint64_t key = Fnv1a(DriverDescription() + "\n", SourceHash(vs, fs));
    return g_folder + "/" + Hex(key) + ".bin";
}

GLuint ProgramCache::Load(const char* vs, const char* fs) {
    if (!enabled()) return 0;
    const std::string file = FileFor(vs, fs);
    std::error_code ec;
    // A missing file is the normal case on a first run, so it is neither counted as rejected nor
    // logged.
    if (!std::filesystem::exists(file, ec)) return 0;
    std::string bytes, why;
    if (!ReadRegularFile(file, kMaxFileBytes, bytes, why)) {
        Reject(file, why);
        return 0;
    }
    Reader r{bytes};
    const std::string_view magic = r.Bytes(sizeof kMagic);
    if (!r.ok || magic != std::string_view(kMagic, sizeof kMagic)) {
        Reject(file, "not a shader cache file of this version");
        return 0;
    }
    const uint32_t driverLength = r.Get<uint32_t>();
    const std::string_view driver = r.Bytes(driverLength);
    const uint64_t sourceHash = r.Get<uint64_t>();
    const uint32_t format = r.Get<uint32_t>();
    const uint32_t length = r.Get<uint32_t>();
    const uint64_t checksum = r.Get<uint64_t>();
    const std::string_view binary = r.Bytes(length);
    // One check covers all the reads above, since ok never turns true again. A damaged length
    // larger than what remains also ends here, before any field is used.
    if (!r.ok) {
        Reject(file, "it is cut short");
        return 0;
    }
    if (!r.rest.empty()) {
        Reject(file, "it has bytes after the program");
        return 0;
    }
    // The file name carries only a hash, so the full driver text is compared as well; this catches
    // a file copied or renamed from elsewhere.
    if (driver != DriverDescription()) {
        Reject(file, fmt::format("made by another driver: {}", driver));
        return 0;
    }
    if (sourceHash != SourceHash(vs, fs)) {
        Reject(file, "made from other shader sources");
        return 0;
    }
    if (Fnv1a(binary) != checksum) {
        Reject(file, "its checksum does not match: the file is damaged");
        return 0;
    }
    GLuint p = glCreateProgram();
    glProgramBinary(p, GLenum(format), binary.data(), GLsizei(binary.size()));
    GLint ok = 0;
    // A driver reports a binary it does not accept through the link status, just like a failed
    // link.
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        Reject(file, "the driver refused the binary");
        return 0;
    }
    ++g_stats.loaded;
    return p;
}

// Must be called before the program is linked, because the hint takes effect at the next link.
void ProgramCache::PrepareLink(GLuint program) {
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Store(GLuint program, const char* vs, const char* fs) {
    // Counted before anything can fail, so it includes programs whose binary is never written.
    ++g_stats.compiled;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || size_t(length) > kMaxFileBytes) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(program, length, &got, &format, binary.data());
    if (got <= 0) return;
    // The driver reports how many bytes it really wrote, and only those are stored and
    // checksummed.
    const std::string_view body(binary.data(), size_t(got));
    const std::string driver = DriverDescription();
    std::string out(kMagic, sizeof kMagic);
    Put(out, uint32_t(driver.size()));
    out += driver;
    Put(out, SourceHash(vs, fs));
    Put(out, uint32_t(format));
    Put(out, uint32_t(body.size()));
    Put(out, Fnv1a(body));
    out += body;

    const std::string file = FileFor(vs, fs);
    std::error_code ec;
    std::filesystem::create_directories(g_folder, ec);
    // Written aside and renamed over, so a reader never sees half a file.
    const std::string temp = file + ".tmp-" + std::to_string(getpid());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // A write may take fewer bytes than asked, so the loop goes on from done. An interrupted call
    // is repeated; a result of 0 counts as failure, which keeps the loop from running forever.
    for (size_t done = 0; written && done < out.size();) {
        const ssize_t n = write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) written = false;
        else done += size_t(n);
    }
    // Closing can report a delayed write error, so it is checked before the rename puts the file
    // in place.
    if (fd >= 0 && close(fd) != 0) written = false;
    if (written && std::rename(temp.c_str(), file.c_str()) == 0) {
        ++g_stats.written;
        return;
    }
    // Read before unlink, which may overwrite errno.
    const int e = errno;
    unlink(temp.c_str());
    // The game runs on without the cache; it only starts slower next time.
    static bool warned = false;
    // Only the first failure in a process is logged.
    if (std::exchange(warned, true)) return;
    Log::Warning(fmt::format("Renderer: shader cache file {} not written: {}", file,
                             std::strerror(e)));
}

const ProgramCache::Stats& ProgramCache::stats() {
    return g_stats;
}

void ProgramCache::ResetStats() {
    g_stats = {};
}

}  // namespace platform::gl
