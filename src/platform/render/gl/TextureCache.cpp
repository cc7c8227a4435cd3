/*
 * Turns image files and in-memory pixels into GL textures, uploaded on first request and served
 * from a map afterwards. The two-part lookup and SizeOf() go through FromFile(path), which checks
 * the path, decodes the image and records the outcome. FromPixels() keeps a separate map keyed by
 * address and uploads again when the version differs.
 */
#include "platform/render/gl/TextureCache.h"

#include "platform/content/ContentSource.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimeline.h"
#include "platform/render/gl/ImageIO.h"

namespace platform::gl {

std::string TextureCache::Resolve(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return contentDir_ + "/" + path;
}

GLuint TextureCache::FromFile(const std::string& path) {
    if (path.empty()) return 0;
    auto it = files_.find(path);
    if (it == files_.end()) {
        StartupPart part("textures");
        Entry e;
        Pixels px;
        std::string error;
        // Paths from content stay inside the content folder.
        if (std::string why = ContentSource::CheckPath(path); !why.empty()) {
            Log::Error("Renderer: bad texture path '" + path + "': " + why);
        } else if (LoadImageFile(Resolve(path), px, &error)) {
            e.texture = std::make_unique<Texture2D>();
            e.texture->Create(px.width, px.height, px.rgba.data(), true, true, true);
        } else {
            Log::Error("Renderer: " + error);
        }
        // A failed load is stored too, with a null texture, so later calls return 0 without
        // reading or logging again.
        it = files_.emplace(path, std::move(e)).first;
    }
    return it->second.texture ? it->second.texture->id() : 0;
}

GLuint TextureCache::FromFile(std::string_view folder, const std::string& name) {
    // No separator is added, so folder must bring its own: "ui/" and "a.png" give "ui/a.png".
    key_.assign(folder);
    key_ += name;
    return FromFile(key_);
}

Vector2Int TextureCache::SizeOf(const std::string& path) {
    FromFile(path);
    auto it = files_.find(path);
    // An empty path never gets an entry, hence the check for end().
    if (it == files_.end() || !it->second.texture) return {0, 0};
    return {it->second.texture->width(), it->second.texture->height()};
}

GLuint TextureCache::FromPixels(const void* key, uint64_t version, const Pixels& px) {
    // A buffer too short for the stated size is refused; a 2 x 2 image needs 16 bytes.
    if (px.width <= 0 || px.height <= 0 || px.rgba.size() < size_t(px.width) * px.height * 4)
        return 0;
    Entry& e = memory_[key];
    if (!e.texture || e.version != version) {
        if (!e.texture) e.texture = std::make_unique<Texture2D>();
        e.texture->Create(px.width, px.height, px.rgba.data(), true, true, true);
        e.version = version;
    }
    return e.texture->id();
}

}  // namespace platform::gl
