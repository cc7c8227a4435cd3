/*
 * Reads and lists content files by relative path, from a folder on disk or from a map held in
 * memory. In the disk source, Read, Exists and FileProblem pass the path through CheckPath before
 * joining it to the root, so a bad path is turned down before the file system is asked. The memory
 * source matches the path against its keys exactly.
 */
#include "platform/content/ContentSource.h"

#include "platform/core/FileRead.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

// Far above any scene, prefab or asset file of the game.
constexpr size_t kMaxContentFileBytes = size_t(16) << 20;

std::string ContentSource::CheckPath(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "the path must be relative to the content folder";
    for (char c : path) {
        if (c == '\\') return "the path must use '/' between folders";
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as a control
        // character without the cast.
        if (static_cast<unsigned char>(c) < 0x20) return "the path contains a control character";
    }
    size_t start = 0;
    // The "<=" lets the loop see the empty part after a trailing slash: for "a/" start becomes 2,
    // equal to the size, and the path is refused.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return "the path has an empty folder name";
        if (part == "." || part == "..") return "the path must not contain '.' or '..'";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

// This version can only tell a bad path from an absent file; DirectorySource overrides it to name
// folders and devices too.
std::string ContentSource::FileProblem(const std::string& path) const {
    if (std::string why = CheckPath(path); !why.empty()) return why;
    return Exists(path) ? std::string() : "no such file in the content folder";
}

DirectorySource::DirectorySource(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool DirectorySource::Read(const std::string& path, std::string& out, std::string& error) const {
    if (std::string why = CheckPath(path); !why.empty()) {
        error = "bad content path '" + path + "': " + why;
        return false;
    }
    const fs::path full = fs::path(root_) / path;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        error = "file not found: " + full.string();
        return false;
    }
    std::string why;
    if (!ReadRegularFile(full.string(), kMaxContentFileBytes, out, why)) {
        error = "cannot read " + full.string() + ": " + why;
        return false;
    }
    return true;
}

bool DirectorySource::Exists(const std::string& path) const {
    if (!CheckPath(path).empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / path, ec);
}

std::string DirectorySource::FileProblem(const std::string& path) const {
    if (std::string why = CheckPath(path); !why.empty()) return why;
    std::error_code ec;
    // With an error code, a failed status call does not throw; it gives a status that exists()
    // treats as absent.
    const fs::file_status st = fs::status(fs::path(root_) / path, ec);
    if (!fs::exists(st)) return "no such file in the content folder";
    if (fs::is_directory(st)) return "it is a folder, not a file";
    if (!fs::is_regular_file(st)) return "it is not a regular file (a device or a FIFO)";
    return {};
}

std::vector<std::string> DirectorySource::List(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path base = fs::path(root_);
    const fs::path dir = base / folder;
    if (!fs::is_directory(dir, ec)) return out;
    // Each increment sets ec afresh, so only a failed start or step ends the walk, not an entry
    // whose type could not be read.
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Paths are made relative to the root, not to the listed folder, so a result can be passed
        // straight to Read.
        if (it->is_regular_file(ec))
            out.push_back(fs::relative(it->path(), base, ec).generic_string());
    }
    // Directory iteration has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

bool MemorySource::Read(const std::string& path, std::string& out, std::string& error) const {
    auto it = files_.find(path);
    if (it == files_.end()) {
        error = "file not found: " + path;
        return false;
    }
    out = it->second;
    return true;
}

std::vector<std::string> MemorySource::List(const std::string& folder) const {
    std::vector<std::string> out;
    // The added slash keeps "scenes" from matching "scenes2/a.json"; an empty folder gives an
    // empty prefix, which matches every key.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The map iterates in key order, so the result needs no sort.
    for (auto& [path, text] : files_)
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    return out;
}

}  // namespace platform
