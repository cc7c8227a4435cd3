// SDL's events in window mode: the close button asks to quit, F3 toggles the
// frame-time overlay, and resizing reaches the renderer through the window size.
#pragma once

#include "platform/app/Window.h"
#include "platform/render/gl/ForwardRenderer.h"

namespace app {

class SdlEvents {
public:
    SdlEvents(platform::Window& window, platform::gl::ForwardRenderer& renderer)
        : window_(window), renderer_(renderer) {}
    void Poll();
    bool quitRequested() const { return quit_; }

private:
    platform::Window& window_;
    platform::gl::ForwardRenderer& renderer_;
    bool quit_ = false;
};

}  // namespace app
