// RenderSurface: what the renderer needs of the place it draws to, the
// window's GL context and picture size. The application's window implements
// it; the renderer is handed one, so rendering never depends on the app layer.
#pragma once

#include "platform/scene/ScreenSurface.h"

namespace platform {

// Its size, Resize and headless come from ScreenSurface.
class RenderSurface : public ScreenSurface {
  public:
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
