/*
 * Hands out pooled offscreen textures and reads their pixels back through a function the renderer
 * installs. The static calls go to the pool in the current RenderState, which owns its textures
 * and only clears their in-use flag on release. The reader is one for the whole process, guarded
 * by a mutex.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <mutex>

#include "platform/render/RenderState.h"

namespace platform {
namespace {
std::mutex g_readerMutex;
RenderTexture::PixelReader g_reader;

// Get rounds before it compares, so a request for 20 bits finds a free 24-bit texture.
int32_t RoundDepth(int32_t bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}
}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(RoundDepth(depthBits)) {}

PixelImage RenderTexture::ReadPixels() const {
    PixelImage image;
    image.width = width_;
    image.height = height_;
    PixelReader reader;
    {
        // Copied under the lock but called outside it, so a reader may itself call SetPixelReader
        // without deadlock.
        std::lock_guard lock(g_readerMutex);
        reader = g_reader;
    }
    if (reader && reader(*this, image) && image.width == width_ && image.height == height_ &&
        image.rgba.size() == size_t(width_) * size_t(height_) * 4)
        return image;
    // The reader may have changed the size before failing, so it is set again; a 4 x 2 picture
    // becomes 32 zero bytes.
    image.width = width_;
    image.height = height_;
    image.rgba.assign(size_t(width_) * size_t(height_) * 4, 0);
    return image;
}

void RenderTexture::SetPixelReader(PixelReader reader) {
    std::lock_guard lock(g_readerMutex);
    g_reader = std::move(reader);
}

RenderTexture* RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBits) {
    return RenderState::Current().temporaries.Get(width, height, depthBits);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    RenderState::Current().temporaries.Release(texture);
}

std::vector<RenderTexture*> RenderTexture::Temporaries() {
    return RenderState::Current().temporaries.All();
}

RenderTexture* RenderTexturePool::Get(int32_t width, int32_t height, int32_t depthBits) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    depthBits = RoundDepth(depthBits);
    for (auto& t : textures_)
        if (!t->inUse_ && t->width_ == width && t->height_ == height &&
            t->depthBits_ == depthBits) {
            t->inUse_ = true;
            return t.get();
        }
    auto t = std::make_unique<RenderTexture>(width, height, depthBits);
    t->temporary_ = true;
    t->inUse_ = true;
    t->name("TempBuffer " + std::to_string(textures_.size() + 1));
    textures_.push_back(std::move(t));
    return textures_.back().get();
}

void RenderTexturePool::Release(RenderTexture* texture) {
    // The pointer is only compared, so null or a texture from outside the pool changes nothing.
    for (auto& t : textures_)
        if (t.get() == texture) t->inUse_ = false;
}

std::vector<RenderTexture*> RenderTexturePool::All() const {
    std::vector<RenderTexture*> out;
    for (auto& t : textures_) out.push_back(t.get());
    return out;
}

}  // namespace platform
