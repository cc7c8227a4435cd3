/*
 * Turns SDL controller and sensor events into key presses and acceleration readings on an
 * InputSink. The constructor starts the SDL subsystems and opens an accelerometer; after that
 * everything arrives through Feed, which opens and closes pads, maps buttons straight to keys and
 * passes left stick motion to Stick. Stick remembers the arrow held per axis, and that state is
 * shared by all open pads. The sink is held by reference, so it must outlive the last call to
 * Feed.
 */
#include "platform/app/SdlDevices.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

SdlDevices::SdlDevices(InputSink& sink) : sink_(sink) {
    // Failure here is not fatal: the game goes on without pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(Log::Format("Input: no game controllers: {0}", SDL_GetError()));
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        // An accelerometer that will not open leaves sensor_ null, so the loop goes on to the next
        // one.
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    }
    sink_.AccelerometerPresent(sensor_ != nullptr);
    // Controllers already plugged in arrive as added events too.
}

// The handles are owned here, so this must run before SDL itself is shut down.
SdlDevices::~SdlDevices() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (sensor_) SDL_SensorClose(sensor_);
}

KeyCode SdlDevices::KeyOfButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::GamepadY;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

void SdlDevices::Open(int32_t deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(Log::Format("Input: a game controller would not open: {0}", SDL_GetError()));
        return;
    }
    // An added event carries a device index but a removed event carries an instance ID, so pads
    // are compared by instance ID here and in Close.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (SDL_GameController* o : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(o)) == id) {
            SDL_GameControllerClose(c);  // already open: SDL reports a pad once more at start-up
            return;
        }
    controllers_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::Info(Log::Format("Input: game controller {0} connected", name ? name : "(unnamed)"));
}

void SdlDevices::Close(SDL_JoystickID id) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
    // A pad that never opened has no entry, so its removal changes nothing.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    // Whatever the pad held is let go.
    for (KeyCode& k : stickKey_)
        if (k != KeyCode::None) sink_.KeyUp(k), k = KeyCode::None;
    Log::Info("Input: game controller disconnected");
}

// Between the two thresholds the held key stays, so a stick resting near one limit does not
// flicker. On the x axis 20000 (0.61) presses RightArrow, 13000 (0.40) keeps it and 10000 (0.31)
// releases it.
void SdlDevices::Stick(int32_t axis, int16_t value) {
    const int32_t i = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
    const float v = float(value) / 32767.0f;
    KeyCode want = stickKey_[size_t(i)];
    if (std::abs(v) > 0.5f)
        want = i == 0 ? (v > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow)
                      : (v > 0 ? KeyCode::DownArrow : KeyCode::UpArrow);  // SDL's y grows downward
    else if (std::abs(v) < 0.33f)
        want = KeyCode::None;
    // Motion events come in streams; the sink hears only changes. A jump from right to left
    // releases the old arrow before pressing the new one.
    if (want == stickKey_[size_t(i)]) return;
    if (stickKey_[size_t(i)] != KeyCode::None) sink_.KeyUp(stickKey_[size_t(i)]);
    if (want != KeyCode::None) sink_.KeyDown(want);
    stickKey_[size_t(i)] = want;
}

bool SdlDevices::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode k = KeyOfButton(e.cbutton.button);
            // Unmapped buttons still count as handled, so the caller does not process them
            // further.
            if (k == KeyCode::None) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                sink_.KeyDown(k);
            else
                sink_.KeyUp(k);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                Stick(e.caxis.axis, e.caxis.value);
            // Other axes, such as the right stick and triggers, are consumed without effect.
            return true;
        case SDL_SENSORUPDATE:
            if (sensor_ && e.sensor.which == SDL_SensorGetInstanceID(sensor_))
                sink_.Acceleration(Vector3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]));
            return true;
        default:
            return false;
    }
}

}  // namespace platform
