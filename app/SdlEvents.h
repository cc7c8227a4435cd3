// SDL's events in window mode: input goes to the engine's input service
// (keys, mouse, touch; Escape is the back key), the close button is the
// application's Quit(), F3 toggles the frame-time overlay and F11 full screen.
#pragma once

#include "platform/app/Window.h"
#include "platform/input/InputSink.h"
#include "platform/render/gl/ForwardRenderer.h"

namespace app {

class SdlEvents {
  public:
    SdlEvents(platform::Window& window, platform::gl::ForwardRenderer& renderer,
              platform::InputSink* input)
        : window_(window), renderer_(renderer), input_(input) {}
    void Poll();

  private:
    platform::Window& window_;
    platform::gl::ForwardRenderer& renderer_;
    platform::InputSink* input_;
};

}  // namespace app
