#include "platform/app/SessionRecorder.h"

#include <cmath>
#include <fstream>

#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"

namespace platform {

using nlohmann::json;

namespace {
constexpr float kClickSlop = 10;  // pixels a click may move and stay a click

double Round(double v, double unit) {
    return std::round(v / unit) * unit;
}
}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, InputSink& target, std::string file)
    : engine_(engine), target_(target), file_(std::move(file)) {
    last_ = now();
}

double SessionRecorder::now() const {
    return engine_.time().realtimeSinceStartup;
}

double SessionRecorder::frame() const {
    const float dt = engine_.time().unscaledDeltaTime;
    return dt > 0 ? dt : 1.0 / 60;
}

void SessionRecorder::Wait() {
    const double t = now();
    // The frames the previous step takes in a replay are part of the gap.
    const double gap = Round(t - last_ - owed_, 0.001);
    last_ = t;
    owed_ = 0;
    if (gap >= frame() * 0.5) steps_.push_back({{"wait", gap}});
}

void SessionRecorder::Add(json step, int frames) {
    steps_.push_back(std::move(step));
    owed_ += frames * frame();
}

json SessionRecorder::ClickAt(Vector2 p) {
    auto* ui = engine_.GetModule<ui::UISystem>();
    if (!ui) return nullptr;
    if (SceneObject* hit = ui->RaycastUI(p)) {
        // The element that takes the click, as the UI would find it.
        for (SceneObject* o = hit; o; o = o->parent())
            for (auto& c : o->components())
                if (c->isActiveAndEnabled() && dynamic_cast<ui::IPointerClickHandler*>(c.get()))
                    return {{"click", o->path()}};
        return nullptr;
    }
    const ui::RaycastResult world = ui->ObjectUnder(p);
    SceneObject* o = world.object.get();
    if (!o) return nullptr;
    const Vector3 at = o->InverseTransformPoint(world.worldPosition);
    return {{"clickWorld",
             {{"object", o->path()},
              {"at", {Round(at.x, 0.001), Round(at.y, 0.001), Round(at.z, 0.001)}}}}};
}

void SessionRecorder::Down(Vector2 p) {
    Wait();
    pressTime_ = last_;
    press_ = Press{};
    press_->at = p;
    press_->click = ClickAt(p);
    press_->raw.push_back(Pointer(p, true));
}

json SessionRecorder::Pointer(Vector2 p, bool down) {
    return {{"pointer", {{"x", Round(p.x, 0.1)}, {"y", Round(p.y, 0.1)}, {"down", down}}}};
}

void SessionRecorder::Moved(Vector2 p) {
    if (!press_) return;
    const double t = now();
    // Each pointer step takes a frame of its own in a replay.
    const double gap = Round(t - last_ - frame(), 0.001);
    if (gap >= frame() * 0.5) press_->raw.push_back({{"wait", gap}});
    last_ = t;
    // Held: each move is a press at the new place, as the scenario's pointer step has it.
    press_->raw.push_back(Pointer(p, true));
}

void SessionRecorder::Up(Vector2 p) {
    if (!press_) return;
    const bool stayed = glm::distance(p, press_->at) <= kClickSlop;
    if (stayed && !press_->click.is_null()) {
        // Its press and release take two frames; the time held is a wait after it.
        owed_ = 0;
        Add(press_->click, 2);
        last_ = pressTime_;
    } else {
        Moved(p);
        press_->raw.back()["pointer"]["down"] = false;
        for (auto& s : press_->raw) steps_.push_back(s);
        owed_ = frame();
    }
    press_.reset();
}

bool SessionRecorder::Save(std::string& error) {
    Wait();
    std::ofstream out(file_);
    if (!out) {
        error = "cannot write the recorded session to " + file_;
        return false;
    }
    const Vector2Int size =
        engine_.GetModule<InputSystem>() ? engine_.GetModule<InputSystem>()->screenSize() : Vector2Int(0);
    json doc = {{"//", "A recorded session, " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                           " pixels; replay it with horsegame --headless --size " +
                           std::to_string(size.x) + "x" + std::to_string(size.y) + " --scenario FILE"},
                {"steps", steps_}};
    // One step a line, so a recording reads (and diffs) as a hand-written scenario does.
    out << "{\"//\": " << doc["//"].dump() << ",\n \"steps\": [";
    for (size_t i = 0; i < steps_.size(); ++i) out << (i ? ",\n  " : "\n  ") << steps_[i].dump();
    out << "\n ]}\n";
    if (!out) {
        error = "cannot write the recorded session to " + file_;
        return false;
    }
    return true;
}

// ---- InputSink ----------------------------------------------------------------------------

void SessionRecorder::KeyDown(KeyCode key) {
    Wait();
    Add({{"key", {{"name", EnumName(key)}, {"down", true}}}}, 1);
    target_.KeyDown(key);
}
void SessionRecorder::KeyUp(KeyCode key) {
    Wait();
    Add({{"key", {{"name", EnumName(key)}, {"down", false}}}}, 1);
    target_.KeyUp(key);
}
void SessionRecorder::MouseMoved(Vector2 p) {
    Moved(p);
    target_.MouseMoved(p);
}
void SessionRecorder::MouseButtonDown(int32_t b, Vector2 p) {
    if (b == 0 && press_)
        Moved(p);  // pressed again while held: a move
    else if (b == 0)
        Down(p);
    target_.MouseButtonDown(b, p);
}
void SessionRecorder::MouseButtonUp(int32_t b, Vector2 p) {
    if (b == 0) Up(p);
    target_.MouseButtonUp(b, p);
}
// A script's pointer is the mouse; a touch replays as it.
void SessionRecorder::TouchDown(int64_t f, Vector2 p) {
    if (!press_) Down(p);
    target_.TouchDown(f, p);
}
void SessionRecorder::TouchMoved(int64_t f, Vector2 p) {
    Moved(p);
    target_.TouchMoved(f, p);
}
void SessionRecorder::TouchUp(int64_t f, Vector2 p) {
    Up(p);
    target_.TouchUp(f, p);
}
void SessionRecorder::ScreenResized(int32_t w, int32_t h) {
    target_.ScreenResized(w, h);
}
void SessionRecorder::ReleaseAll() {
    press_.reset();
    target_.ReleaseAll();
}
void SessionRecorder::AccelerometerPresent(bool present) {
    target_.AccelerometerPresent(present);
}
void SessionRecorder::Acceleration(Vector3 reading) {
    target_.Acceleration(reading);
}

}  // namespace platform
