// ScriptedInput: an input source that tests and scenario runs drive frame by
// frame. Calls add events to the frame being written; NextFrame() closes it,
// so what follows arrives one input step later. Each input step delivers one
// frame's events (nothing when the script is used up).
//
//   input.scripted().KeyDown(KeyCode::Escape);   // arrives at the next Step
//   input.scripted().Tap({200, 100});            // down next Step, up the one after
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/input/InputSink.h"

namespace platform {

class ScriptedInput : public InputSource {
  public:
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    // The mouse's left button is the pointer of a script unless it uses touches.
    ScriptedInput& PointerMove(Vector2 position);
    ScriptedInput& PointerDown(Vector2 position);
    ScriptedInput& PointerUp(Vector2 position);
    ScriptedInput& TouchDown(int64_t finger, Vector2 position);
    ScriptedInput& TouchMove(int64_t finger, Vector2 position);
    ScriptedInput& TouchUp(int64_t finger, Vector2 position);
    ScriptedInput& Resize(int32_t width, int32_t height);
    // A scripted motion sensor.
    ScriptedInput& AccelerometerPresent(bool present);
    ScriptedInput& Acceleration(Vector3 reading);

    // Closes the frame being written; `frames` - 1 empty frames follow it.
    ScriptedInput& NextFrame(int32_t frames = 1);

    // Down in the frame being written, up in the next one.
    ScriptedInput& Tap(Vector2 position);
    // Down now, up after `frames` frames.
    ScriptedInput& HoldKey(KeyCode key, int32_t frames);

    // Frames still to deliver (the one being written counts when it has events).
    size_t pendingFrames() const;
    bool finished() const { return pendingFrames() == 0; }
    void Clear() { frames_.clear(); }

    void Pump(InputSink& sink) override;

  private:
    using Step = std::function<void(InputSink&)>;
    ScriptedInput& Add(Step step);
    std::vector<Step>& Writing();

    std::deque<std::vector<Step>> frames_;
    bool open_ = false;  // the last frame in frames_ is still being written
};

}  // namespace platform
