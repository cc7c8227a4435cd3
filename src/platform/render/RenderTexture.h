// RenderTexture: an offscreen picture a camera can draw into instead of the
// screen (Camera::targetTexture). Temporary textures come from a pool of the
// running engine: GetTemporary hands out a free one of the asked size or makes
// a new one, ReleaseTemporary gives it back. Released textures stay alive for
// reuse until the engine ends; a texture that is no longer in the pool reads
// as absent through every Ref to it.
//
// The renderer that draws into render textures installs a pixel reader; without
// one (nothing draws, as in plain unit tests) ReadPixels gives a cleared picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// 8-bit RGBA pixels, rows from the top (as PNG files store them).
struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

class RenderTexture : public Object {
  public:
    // depthBits: 0 (no depth buffer), 16, 24 or 32; other values are rounded up.
    RenderTexture(int32_t width, int32_t height, int32_t depthBits);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t depth() const { return depthBits_; }
    bool isTemporary() const { return temporary_; }
    // A temporary texture that has been handed out and not yet released.
    bool inUse() const { return inUse_; }

    // Counts the frames drawn into it (the renderer bumps it after each one).
    uint64_t drawCount() const { return drawCount_; }
    void MarkDrawn() { ++drawCount_; }

    // The texture's full picture as the renderer last drew it.
    PixelImage ReadPixels() const;

    // ---- Temporary pool of the running engine
    // Sizes below 1 are taken as 1.
    static RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthBits = 0);
    // Ignores textures that are not temporary or already released.
    static void ReleaseTemporary(RenderTexture* texture);
    // Every temporary texture of the running engine, handed out or not.
    static std::vector<RenderTexture*> Temporaries();

    using PixelReader = std::function<bool(const RenderTexture&, PixelImage&)>;
    // Installed by the renderer; an empty function removes it.
    static void SetPixelReader(PixelReader reader);

  private:
    friend class RenderTexturePool;
    int32_t width_, height_, depthBits_;
    bool temporary_ = false;
    bool inUse_ = false;
    uint64_t drawCount_ = 0;
};

}  // namespace platform
