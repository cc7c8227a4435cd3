// SDL's events in window mode: input goes to the engine's input service
// (keys, mouse, touch, game controllers and the accelerometer; Escape and a
// controller's B are the back key), the close button is the
// application's Quit(), F3 toggles the frame-time overlay and F11 full screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app/SdlDevices.h"
#include "platform/app/Window.h"
#include "platform/input/InputSink.h"
#include "platform/render/gl/ForwardRenderer.h"

namespace app {

class SdlEvents {
  public:
    SdlEvents(platform::Window& window, platform::gl::ForwardRenderer& renderer,
              platform::InputSink* input)
        : window_(window), renderer_(renderer), input_(input) {
        if (input_) devices_ = std::make_unique<platform::SdlDevices>(*input_);
    }
    void Poll();

    // A scenario's clicks and keys in a window run, queued as SDL events for
    // the next Poll: a mouse event at a point in drawable pixels from the
    // bottom-left corner (down true presses, false releases, nullopt moves),
    // and a key by its SDL name.
    void PushPointer(platform::Vector2 pixel, std::optional<bool> down);
    void PushKey(const std::string& name, bool down);

  private:
    platform::Window& window_;
    platform::gl::ForwardRenderer& renderer_;
    platform::InputSink* input_;
    std::unique_ptr<platform::SdlDevices> devices_;  // game controllers, the accelerometer
};

}  // namespace app
