// GPU textures for image files (sprites, material textures) and for pixels
// held in memory, loaded once and kept while they are used. A file that
// cannot be read is reported once and draws as untextured.
// Depends on: Gl.h, ImageIO.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

class TextureCache {
  public:
    // path is relative to the content folder (it may not leave it).
    explicit TextureCache(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    GLuint FromFile(const std::string& path);
    // folder + name, looked up without building a new string each frame.
    GLuint FromFile(std::string_view folder, const std::string& name);
    // Uploads pixels again when version differs from the last call for key.
    GLuint FromPixels(const void* key, uint64_t version, const Pixels& pixels);
    void Forget(const void* key) { memory_.erase(key); }
    // Whether folder + name was asked for already (loaded, or failed and reported).
    bool Has(std::string_view folder, const std::string& name) {
        key_.assign(folder);
        key_ += name;
        return files_.count(key_) != 0;
    }
    // Size of a file's image, {0, 0} if it is not loaded.
    Vector2Int SizeOf(const std::string& path);

  private:
    struct Entry {
        std::unique_ptr<Texture2D> texture;  // null: failed to load
        uint64_t version = 0;
    };
    std::string Resolve(const std::string& path) const;

    std::string contentDir_;
    std::string key_;  // reused by the two-part lookup
    std::unordered_map<std::string, Entry> files_;
    std::unordered_map<const void*, Entry> memory_;
};

}  // namespace platform::gl
