// SdlDevices: the window's devices besides keyboard, mouse and touch, fed to
// an InputSink: game controllers (SDL's game controller API, plugged in and
// out while the game runs) and the accelerometer (SDL's sensor API).
//  - A controller's A is KeyCode::GamepadA, X and Y theirs, Start
//    GamepadStart; B and Back are the back key (Escape); the d-pad and the
//    left stick are the arrow keys (the stick presses past half way and lets
//    go under a third, so it steps like the d-pad).
//  - The first accelerometer found is opened; the sink hears whether there is
//    one and every reading.
// The window's event loop hands each SDL event to Feed before its own.
// Depends on: SDL2.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/InputSink.h"

namespace platform {

class SdlDevices {
  public:
    explicit SdlDevices(InputSink& sink);
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // True when the event was a device's and has been handled.
    bool Feed(const SDL_Event& event);
    bool hasAccelerometer() const { return sensor_ != nullptr; }
    size_t controllerCount() const { return controllers_.size(); }

    // The key a controller button stands for (KeyCode::None for the others).
    static KeyCode KeyOfButton(uint8_t button);

  private:
    void Open(int32_t deviceIndex);
    void Close(SDL_JoystickID id);
    void Stick(int32_t axis, int16_t value);

    InputSink& sink_;
    std::vector<SDL_GameController*> controllers_;
    SDL_Sensor* sensor_ = nullptr;
    // Per stick axis (x, y): the arrow it holds down now, or None.
    std::array<KeyCode, 2> stickKey_{KeyCode::None, KeyCode::None};
};

}  // namespace platform
