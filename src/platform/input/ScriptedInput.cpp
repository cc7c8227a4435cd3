/*
 * Records input events as callbacks grouped into frames and replays one group per Pump call, in
 * the order written. The event methods append through Add, which asks Writing for the open frame;
 * NextFrame closes that frame, and Pump takes frames from the front.
 */
#include "platform/input/ScriptedInput.h"

namespace platform {

std::vector<ScriptedInput::Step>& ScriptedInput::Writing() {
    // An empty queue overrides open_, because Clear empties frames_ without touching the flag.
    if (!open_ || frames_.empty()) {
        frames_.emplace_back();
        open_ = true;
    }
    return frames_.back();
}

ScriptedInput& ScriptedInput::Add(Step step) {
    Writing().push_back(std::move(step));
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode k) {
    return Add([k](InputSink& s) { s.KeyDown(k); });
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode k) {
    return Add([k](InputSink& s) { s.KeyUp(k); });
}
ScriptedInput& ScriptedInput::PointerMove(Vector2 p) {
    return Add([p](InputSink& s) { s.MouseMoved(p); });
}
ScriptedInput& ScriptedInput::PointerDown(Vector2 p) {
    return Add([p](InputSink& s) { s.MouseButtonDown(0, p); });
}
ScriptedInput& ScriptedInput::PointerUp(Vector2 p) {
    return Add([p](InputSink& s) { s.MouseButtonUp(0, p); });
}
ScriptedInput& ScriptedInput::TouchDown(int64_t f, Vector2 p) {
    return Add([f, p](InputSink& s) { s.TouchDown(f, p); });
}
ScriptedInput& ScriptedInput::TouchMove(int64_t f, Vector2 p) {
    return Add([f, p](InputSink& s) { s.TouchMoved(f, p); });
}
ScriptedInput& ScriptedInput::TouchUp(int64_t f, Vector2 p) {
    return Add([f, p](InputSink& s) { s.TouchUp(f, p); });
}
ScriptedInput& ScriptedInput::Resize(int32_t w, int32_t h) {
    return Add([w, h](InputSink& s) { s.ScreenResized(w, h); });
}

ScriptedInput& ScriptedInput::AccelerometerPresent(bool present) {
    return Add([present](InputSink& s) { s.AccelerometerPresent(present); });
}
ScriptedInput& ScriptedInput::Acceleration(Vector3 r) {
    return Add([r](InputSink& s) { s.Acceleration(r); });
}

// NextFrame(3) closes the current frame and appends two empty ones, so the next event arrives
// three Pump calls after it. Zero or a negative count acts as 1.
ScriptedInput& ScriptedInput::NextFrame(int32_t frames) {
    Writing();  // the frame being closed exists even when empty
    for (int32_t i = 1; i < frames; ++i) frames_.emplace_back();
    open_ = false;
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Vector2 p) {
    return PointerDown(p).NextFrame().PointerUp(p);
}

ScriptedInput& ScriptedInput::HoldKey(KeyCode k, int32_t frames) {
    return KeyDown(k).NextFrame(frames < 1 ? 1 : frames).KeyUp(k);
}

size_t ScriptedInput::pendingFrames() const {
    if (frames_.empty()) return 0;
    if (open_ && frames_.back().empty()) return frames_.size() - 1;
    return frames_.size();
}

void ScriptedInput::Pump(InputSink& sink) {
    if (frames_.empty()) return;
    // The frame leaves the queue before its steps run, so a step that adds to this script writes
    // to a later frame, not to the list being iterated.
    std::vector<Step> frame = std::move(frames_.front());
    frames_.pop_front();
    if (frames_.empty()) open_ = false;
    for (auto& step : frame) step(sink);
}

}  // namespace platform
