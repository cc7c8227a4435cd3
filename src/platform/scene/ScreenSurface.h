// ScreenSurface: the picture the game is shown on, as far as its size goes.
// The application's window is one (through render's RenderSurface). The
// renderer names the surface it draws to as the engine's screen
// (Engine::SetScreen), and the input service and Screen read the screen size
// from it, so input and rendering agree on the size without knowing each
// other; a scripted resize asks the input service, which resizes a headless
// surface.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class ScreenSurface {
  public:
    virtual ~ScreenSurface() = default;
    // Size of the picture in pixels.
    virtual Vector2Int size() const = 0;
    // Only a headless surface follows a size asked for by the game; a real
    // window's size is the player's.
    virtual void Resize(int32_t width, int32_t height) = 0;
    virtual bool headless() const = 0;
};

}  // namespace platform
