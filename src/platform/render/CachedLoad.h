// CachedLoad: how the renderer's content files (meshes, models) are loaded
// by path: the path is checked, the file read size-limited as a regular
// file, parsed, and the result kept for every later request of that path.
// A failure is logged once ("<Kind>: ...") and then answered with nothing.
// Mesh::Load and SkinnedModel::Load are one call each.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/content/ContentSource.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

namespace platform::render_detail {

// kind: "Mesh" or "Model", the log's prefix; noun: "mesh" or "model";
// folder: below the content folder; Buffer: what ReadRegularFile fills;
// parse(buffer, error) returns a unique_ptr<T> or null with the error.
template <typename T, typename Buffer, typename ParseFn>
std::shared_ptr<const T> CachedLoad(const char* kind, const char* noun, const char* folder,
                                    const std::string& path, size_t maxBytes, ParseFn parse) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const T>> cache;
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(path); it != cache.end()) return it->second;
    }
    const std::string file = ContentFolder::Resolve(std::string(folder) + "/" + path);
    std::shared_ptr<const T> result;
    Buffer buffer;
    std::string error;
    if (std::string why = ContentSource::CheckPath(path); !why.empty()) {
        Log::Error(fmt::format("{}: bad {} path '{}': {}", kind, noun, path, why));
    } else if (!ReadRegularFile(file, maxBytes, buffer, error)) {
        Log::Error(fmt::format("{}: cannot open {} ({})", kind, file, error));
    } else if (auto parsed = parse(buffer, error)) {
        parsed->name = path;
        result = std::move(parsed);
    } else {
        Log::Error(fmt::format("{}: {}: {}", kind, file, error));
    }
    std::lock_guard lock(mutex);
    cache[path] = result;  // a failure is reported once
    return result;
}

}  // namespace platform::render_detail
