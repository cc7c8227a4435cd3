// InputSink: what a platform event pump feeds. The window layer (an SDL pump
// or any other) translates its native events and calls these; the input
// system queues them and applies them at the next frame's input step, so
// "went down this frame" means "since the previous input step".
//
// Coordinates are screen pixels with the origin at the bottom-left corner and
// y growing upward (the UI's convention). A pump whose native origin is the
// top-left corner passes FromTopLeft(x, y, screenHeight).
//
// A pump on a touch device should drop the mouse events the OS synthesises
// from touches (SDL marks them with SDL_TOUCH_MOUSEID); touches arrive as
// touches. The phone's back key is KeyCode::Escape.
//
// InputSource: something pumped at the start of every input step (the
// scripted source, or an SDL pump that prefers to be polled by the engine).
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

class InputSink {
  public:
    virtual ~InputSink() = default;

    virtual void KeyDown(KeyCode key) = 0;
    virtual void KeyUp(KeyCode key) = 0;
    // button: 0 left, 1 right, 2 middle.
    virtual void MouseMoved(Vector2 position) = 0;
    virtual void MouseButtonDown(int32_t button, Vector2 position) = 0;
    virtual void MouseButtonUp(int32_t button, Vector2 position) = 0;
    // finger: any id the OS gives, stable while the finger touches.
    virtual void TouchDown(int64_t finger, Vector2 position) = 0;
    virtual void TouchMoved(int64_t finger, Vector2 position) = 0;
    virtual void TouchUp(int64_t finger, Vector2 position) = 0;
    virtual void ScreenResized(int32_t width, int32_t height) = 0;
    // The window lost focus: every key, button and touch is released.
    virtual void ReleaseAll() = 0;
    // A motion sensor: whether the device has an accelerometer, and its
    // reading (m/s^2 along the device's axes: x right, y up, z out of the
    // screen; a device lying face up reads about (0, 0, 9.8)).
    virtual void AccelerometerPresent(bool present) { (void)present; }
    virtual void Acceleration(Vector3 reading) { (void)reading; }

    static Vector2 FromTopLeft(float x, float y, int32_t screenHeight) {
        return {x, float(screenHeight) - y};
    }
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Pump(InputSink& sink) = 0;
};

}  // namespace platform
