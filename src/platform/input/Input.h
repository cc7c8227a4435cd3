// Input and Screen: static access to the current engine's InputSystem for
// game code (as Time is to the clock). Without an input system every query
// answers "nothing pressed" and the screen is 1920 x 1080.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

class InputSystem;

class Input {
  public:
    static InputSystem* system();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // The back key (Escape; the phone's back button) went down this frame.
    static bool backKeyDown();

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // The primary pointer (first touch, else the mouse) in screen pixels, origin bottom-left.
    static Vector2 pointerPosition();
    static Vector3 mousePosition() { return Vector3(pointerPosition(), 0); }
    static bool pointerHeld();
    static bool pointerDown();  // went down this frame
    static bool pointerUp();    // went up this frame

    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static int32_t touchCount();

    // The device's motion sensor: whether there is one, and its reading (InputSink).
    static bool hasAccelerometer();
    static Vector3 acceleration();
};

// Values of the screen sleep timeout with a meaning of their own; positive values are seconds.
namespace SleepTimeout {
constexpr int32_t NeverSleep = -1;
constexpr int32_t SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
  public:
    static int32_t width();
    static int32_t height();
    static Vector2 size() { return {float(width()), float(height())}; }

    // How long the screen stays on without input (kept by the application services).
    static int32_t sleepTimeout();
    static void sleepTimeout(int32_t value);
};

}  // namespace platform
