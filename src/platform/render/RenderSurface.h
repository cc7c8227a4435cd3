// RenderSurface: what the renderer needs of the place it draws to, the
// window's GL context and picture size. The application's window implements
// it; the renderer is handed one, so rendering never depends on the app layer.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class RenderSurface {
  public:
    virtual ~RenderSurface() = default;
    // Size of the picture in pixels.
    virtual Vector2Int size() const = 0;
    // Only a headless surface follows a size asked for by the game; a real
    // window's size is the player's.
    virtual void Resize(int32_t width, int32_t height) = 0;
    virtual bool headless() const = 0;
    // Shows the default framebuffer.
    virtual void Swap() = 0;
    // Called once all of a frame's GL work is submitted, shown or not: the
    // surface bounds how many frames the driver may hold queued (a headless
    // surface has no swap to do it).
    virtual void EndFrame() {}
    virtual void MakeCurrent() = 0;
    // An OpenGL ES 3.0 context rather than desktop GL 3.3 core.
    virtual bool gles() const = 0;
};

}  // namespace platform
