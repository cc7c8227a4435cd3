/*
 * Turns a stream of queued platform events into per-frame input state. The feeding methods only
 * append to queue_; OnInput clears last frame's edges, pumps the sources, applies the queued
 * events in arrival order, and then derives the primary pointer and the axes from the result.
 * Mouse buttons share the key bitsets under their KeyCode values, so holding, edges and release
 * work the same way for both. An ended touch stays in the list until the next step, which lets
 * readers see its release and last position.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/ScreenSurface.h"

namespace platform {
namespace {

// Moves by at most maxStep and lands exactly on the target when it is within reach, so it cannot
// overshoot: from 0.5 toward 1 with a step of 0.2 gives 0.7, and from 0.9 gives 1.
float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

// Relies on the mouse codes being consecutive from Mouse0. The range is not checked here, so
// callers first limit button to 0..2.
int32_t MouseKey(int32_t button) {
    return int32_t(KeyCode::Mouse0) + button;
}

}  // namespace

void RegisterInputSystem(platform::TypeRegistry& registry) {
    std::vector<std::pair<std::string, KeyCode>> m = {
        {"None", KeyCode::None},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Delete", KeyCode::Delete},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift},
        {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl},
        {"RightAlt", KeyCode::RightAlt},
        {"LeftAlt", KeyCode::LeftAlt},
        {"Mouse0", KeyCode::Mouse0},
        {"Mouse1", KeyCode::Mouse1},
        {"Mouse2", KeyCode::Mouse2},
        {"GamepadA", KeyCode::GamepadA},
        {"GamepadX", KeyCode::GamepadX},
        {"GamepadY", KeyCode::GamepadY},
        {"GamepadStart", KeyCode::GamepadStart},
    };
    // Digits and letters are computed from the first code of their run, so KeyCode must keep each
    // run consecutive: i = 3 pairs "Alpha3" with Alpha0 + 3, and in the next loop i = 2 pairs "C"
    // with A + 2.
    for (int32_t i = 0; i < 10; ++i)
        m.emplace_back("Alpha" + std::to_string(i), KeyCode(int32_t(KeyCode::Alpha0) + i));
    for (int32_t i = 0; i < 26; ++i)
        m.emplace_back(std::string(1, char('A' + i)), KeyCode(int32_t(KeyCode::A) + i));
    RegisterEnum<KeyCode>(registry, "Input::KeyCode", std::move(m));
}

InputSystem::InputSystem() {
    axes_.push_back(
        {AxisDefinition{
             "Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}},
         0});
    axes_.push_back(
        {AxisDefinition{
             "Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}},
         0});
    // Room for an ordinary frame's events and ten fingers, so the vectors rarely grow during play;
    // larger bursts still fit by reallocating.
    queue_.reserve(64);
    work_.reserve(64);
    touches_.reserve(10);
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Install(Engine& engine) {
    // A second call returns the existing module with its state untouched, so several callers may
    // install it.
    if (auto* existing = engine.GetModule<InputSystem>()) return *existing;
    InputSystem& input = engine.AddModule<InputSystem>();
    // Set here as well as in OnInput, so that screenSize and SetScreenSize can reach the engine's
    // surface before the first input step.
    input.engine_ = &engine;
    return input;
}

// ---- Feeding ----------------------------------------------------------------

void InputSystem::KeyDown(KeyCode key) {
    queue_.push_back({Kind::KeyDown, int32_t(key)});
}
void InputSystem::KeyUp(KeyCode key) {
    queue_.push_back({Kind::KeyUp, int32_t(key)});
}
void InputSystem::MouseMoved(Vector2 p) {
    queue_.push_back({Kind::MouseMove, 0, 0, p});
}
void InputSystem::MouseButtonDown(int32_t b, Vector2 p) {
    queue_.push_back({Kind::MouseDown, b, 0, p});
}
void InputSystem::MouseButtonUp(int32_t b, Vector2 p) {
    queue_.push_back({Kind::MouseUp, b, 0, p});
}
void InputSystem::TouchDown(int64_t f, Vector2 p) {
    queue_.push_back({Kind::TouchDown, 0, f, p});
}
void InputSystem::TouchMoved(int64_t f, Vector2 p) {
    queue_.push_back({Kind::TouchMove, 0, f, p});
}
void InputSystem::TouchUp(int64_t f, Vector2 p) {
    queue_.push_back({Kind::TouchUp, 0, f, p});
}
void InputSystem::ScreenResized(int32_t w, int32_t h) {
    // The size travels in the event's position field as floats and is cast back to integers in
    // Apply.
    queue_.push_back({Kind::Resize, 0, 0, Vector2(float(w), float(h))});
}
void InputSystem::ReleaseAll() {
    queue_.push_back({Kind::ReleaseAll});
}
void InputSystem::AccelerometerPresent(bool present) {
    queue_.push_back({Kind::Sensor, present ? 1 : 0});
}
void InputSystem::Acceleration(Vector3 r) {
    // x and y share the position field and z has its own; Apply joins them again.
    queue_.push_back({Kind::Acceleration, 0, 0, Vector2(r.x, r.y), r.z});
}

void InputSystem::AddSource(InputSource* source) {
    // Ignores null, and ignores a source already listed, which would otherwise be pumped twice in
    // each step. The pointer is not owned.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) {
    // Keeps the order of the remaining sources; a pointer that is not listed changes nothing.
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

Vector2Int InputSystem::screenSize() const {
    const ScreenSurface* surface = engine_ ? engine_->screen() : nullptr;
    return surface ? surface->size() : screen_;
}

void InputSystem::SetScreenSize(int32_t width, int32_t height) {
    // Clamps each side to at least 1, so a request for 0 x 600 is stored as 1 x 600 and code
    // dividing by the size never meets a zero from here.
    screen_ = {std::max(width, 1), std::max(height, 1)};
    ScreenSurface* surface = engine_ ? engine_->screen() : nullptr;
    // The size comparison avoids resizing a headless surface that already matches. With a real
    // window only screen_ changes, and OnInput overwrites that with the surface's size at the end
    // of the step.
    if (surface && surface->headless() && surface->size() != screen_)
        surface->Resize(screen_.x, screen_.y);
}

// ---- Frame ------------------------------------------------------------------

void InputSystem::OnInput(Engine& engine) {
    engine_ = &engine;
    // Must come before Apply, which sets the down and up flags that this clears.
    BeginFrame();
    // Sources push into the same queue as direct feeds, so what they send now is applied in this
    // step, behind events that arrived since the last one.
    scripted_.Pump(*this);
    for (InputSource* s : sources_) s->Pump(*this);
    // Swapping empties queue_ before anything is applied, so an event fed while applying would
    // wait for the next step. The two vectors trade storage and clear keeps capacity, which avoids
    // allocating each frame.
    work_.swap(queue_);
    for (const Event& e : work_) Apply(e);
    work_.clear();
    // Both updates read the state left by the whole batch, so they run after the last event.
    UpdatePrimary();
    UpdateAxes(engine.time().unscaledDeltaTime);
    // Kept for when the surface goes (the renderer shuts down before the
    // scenes): a real window's size, whatever a resize asked for.
    if (const ScreenSurface* surface = engine.screen()) screen_ = surface->size();
}

void InputSystem::BeginFrame() {
    keysDown_.reset();
    keysUp_.reset();
    // Drops the touches whose release was visible during the previous frame. The erase keeps the
    // others in order, which GetTouch depends on.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.ended; }),
        touches_.end());
    for (Touch& t : touches_) t.began = false;
    if (primaryIsTouch_) {
        const bool stillDown = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.finger == primaryFinger_;
        });
        // The role passes back to the mouse only once every finger is up, so a
        // second finger never turns into a press that nobody made.
        if (!stillDown && touches_.empty()) primaryIsTouch_ = false;
    }
    primaryTouchDown_ = primaryTouchUp_ = false;
}

// Keeps an index inside the bitsets, whose operator[] does not check bounds. Code 0 and negative
// codes are rejected too, so they never read as held.
bool InputSystem::Valid(KeyCode key) {
    return int32_t(key) > 0 && int32_t(key) < kKeyCodeCount;
}

void InputSystem::Apply(const Event& e) {
    auto press = [&](int32_t code) {
        // A key already held is ignored, so repeated KeyDown events from the OS do not report a
        // new press.
        if (code <= 0 || code >= kKeyCodeCount || keysHeld_[size_t(code)]) return;
        keysHeld_[size_t(code)] = true;
        keysDown_[size_t(code)] = true;
    };
    auto release = [&](int32_t code) {
        // A release counts only for a held key. A press and release in one batch leave the key not
        // held but set both edge flags, so a quick tap is not lost.
        if (code <= 0 || code >= kKeyCodeCount || !keysHeld_[size_t(code)]) return;
        keysHeld_[size_t(code)] = false;
        keysUp_[size_t(code)] = true;
    };
    auto liveTouch = [&](int64_t finger) -> Touch* {
        // Searches newest first and skips ended touches, because a finger id reused within one
        // step can be listed twice: once ended and once live.
        for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
            if (it->finger == finger && !it->ended) return &*it;
        return nullptr;
    };
    switch (e.kind) {
        case Kind::Sensor:
            accelerometer_ = e.code != 0;
            // Clears the reading so that a stale one does not outlive the sensor. Readings are
            // accepted only while the sensor is present, so a pump must announce it first.
            if (!accelerometer_) acceleration_ = Vector3(0);
            break;
        case Kind::Acceleration:
            if (accelerometer_) acceleration_ = Vector3(e.position, e.z);
            break;
        case Kind::KeyDown:
            press(e.code);
            break;
        case Kind::KeyUp:
            release(e.code);
            break;
        case Kind::MouseMove:
            mousePosition_ = e.position;
            break;
        case Kind::MouseDown:
            if (e.code < 0 || e.code > 2) break;
            mousePosition_ = e.position;
            // Only the left button acts as the primary pointer, so only it records a press
            // position.
            if (e.code == 0) mousePressPosition_ = e.position;
            press(MouseKey(e.code));
            break;
        case Kind::MouseUp:
            if (e.code < 0 || e.code > 2) break;
            mousePosition_ = e.position;
            release(MouseKey(e.code));
            break;
        case Kind::TouchDown: {
            // A second TouchDown for a finger that is still down counts as a move and starts no
            // new touch.
            if (Touch* t = liveTouch(e.finger)) {
                t->position = e.position;
                break;
            }
            // Taken before the new touch is added, which would otherwise make it always true. A
            // finger landing while another is down therefore does not take the primary role.
            const bool anyDown = std::any_of(touches_.begin(), touches_.end(),
                                             [](const Touch& t) { return !t.ended; });
            touches_.push_back({e.finger, e.position, true, false});
            if (!anyDown && !(primaryIsTouch_ && liveTouch(primaryFinger_))) {
                primaryIsTouch_ = true;
                primaryFinger_ = e.finger;
                primaryTouchDown_ = true;
                primaryTouchPress_ = e.position;
            }
            break;
        }
        case Kind::TouchMove:
            if (Touch* t = liveTouch(e.finger)) t->position = e.position;
            break;
        case Kind::TouchUp:
            if (Touch* t = liveTouch(e.finger)) {
                t->position = e.position;
                // Marked rather than erased, so that the touch and its final position remain
                // readable for the rest of this frame.
                t->ended = true;
                if (primaryIsTouch_ && e.finger == primaryFinger_) primaryTouchUp_ = true;
            }
            break;
        case Kind::Resize:
            SetScreenSize(int32_t(e.position.x), int32_t(e.position.y));
            break;
        case Kind::ReleaseAll:
            // Covers the mouse buttons too, since they live in the same bitsets. release skips
            // keys that are not held, so only those actually down report going up.
            for (int32_t k = 1; k < kKeyCodeCount; ++k) release(k);
            for (Touch& t : touches_)
                if (!t.ended) {
                    t.ended = true;
                    if (primaryIsTouch_ && t.finger == primaryFinger_) primaryTouchUp_ = true;
                }
            break;
    }
}

void InputSystem::UpdatePrimary() {
    PointerState p;
    const Touch* touch = nullptr;
    // Newest first, so that an id reused within the step resolves to its latest touch rather than
    // the ended one.
    if (primaryIsTouch_)
        for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
            if (it->finger == primaryFinger_) {
                touch = &*it;
                break;
            }
    if (touch) {
        p.id = touch->finger;
        p.position = touch->position;
        p.pressPosition = primaryTouchPress_;
        // In the release frame the touch is still listed, so held is false while wentUp is true
        // and the position is where the finger lifted.
        p.held = !touch->ended;
        p.wentDown = primaryTouchDown_;
        p.wentUp = primaryTouchUp_;
    } else if (primaryIsTouch_) {
        // The first finger is up while others still touch: released, in place.
        p.id = primaryFinger_;
        // Reusing the last position makes delta zero, and the three flags keep their false
        // defaults, so the pointer rests until the remaining fingers lift.
        p.position = lastPrimaryPosition_;
        p.pressPosition = primaryTouchPress_;
    } else {
        const size_t m0 = size_t(MouseKey(0));
        p.id = -1;
        p.position = mousePosition_;
        p.pressPosition = mousePressPosition_;
        p.held = keysHeld_[m0];
        p.wentDown = keysDown_[m0];
        p.wentUp = keysUp_[m0];
    }
    // A press starts with no movement: after a last position of (100, 100), a touch landing at
    // (500, 300) reports (0, 0) instead of a jump of (400, 200).
    p.delta = p.wentDown ? Vector2(0, 0) : p.position - lastPrimaryPosition_;
    // Stored after delta is computed, since delta needs the previous frame's position.
    lastPrimaryPosition_ = p.position;
    primary_ = p;
}

// ---- Keys and buttons ---------------------------------------------------------

bool InputSystem::GetKey(KeyCode key) const {
    return Valid(key) && keysHeld_[size_t(key)];
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return Valid(key) && keysDown_[size_t(key)];
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return Valid(key) && keysUp_[size_t(key)];
}

bool InputSystem::GetMouseButton(int32_t b) const {
    return b >= 0 && b <= 2 && keysHeld_[size_t(MouseKey(b))];
}
bool InputSystem::GetMouseButtonDown(int32_t b) const {
    return b >= 0 && b <= 2 && keysDown_[size_t(MouseKey(b))];
}
bool InputSystem::GetMouseButtonUp(int32_t b) const {
    return b >= 0 && b <= 2 && keysUp_[size_t(MouseKey(b))];
}

const Touch& InputSystem::GetTouch(int32_t index) const {
    // An index out of range yields this shared default touch, neither began nor ended, so callers
    // need no null check. A valid result refers into touches_ and should not be kept past the
    // frame.
    static const Touch kNone;
    if (index < 0 || size_t(index) >= touches_.size()) return kNone;
    return touches_[size_t(index)];
}

// ---- Axes ---------------------------------------------------------------------

void InputSystem::DefineAxis(AxisDefinition axis) {
    for (AxisState& a : axes_)
        if (a.def.name == axis.name) {
            a.def = std::move(axis);
            // The smoothed value restarts at 0, so the new definition does not inherit movement
            // made under the old one.
            a.value = 0;
            return;
        }
    axes_.push_back({std::move(axis), 0});
}

// Gives -1, 0 or 1. Several keys on one side count once, and keys held on both sides cancel to 0.
float InputSystem::RawOf(const AxisDefinition& def) const {
    float v = 0;
    if (std::any_of(def.positive.begin(), def.positive.end(), [&](KeyCode k) { return GetKey(k); }))
        v += 1;
    if (std::any_of(def.negative.begin(), def.negative.end(), [&](KeyCode k) { return GetKey(k); }))
        v -= 1;
    return v;
}

void InputSystem::UpdateAxes(float dt) {
    for (AxisState& a : axes_) {
        const float target = RawOf(a.def);
        float v = a.value;
        if (target != 0) {
            // A negative product means the value and the target have opposite signs. At 0.6 with
            // target -1, sensitivity 3 and dt 0.1, snap restarts from 0 and gives -0.3; without it
            // the value would only fall to 0.3.
            if (a.def.snap && v * target < 0) v = 0;
            // A sensitivity of 0 or less turns smoothing off and takes the target at once; gravity
            // below does the same for the return to 0.
            v = a.def.sensitivity > 0 ? MoveTowards(v, target, a.def.sensitivity * dt) : target;
        } else {
            v = a.def.gravity > 0 ? MoveTowards(v, 0, a.def.gravity * dt) : 0;
        }
        a.value = std::clamp(v, -1.0f, 1.0f);
    }
}

const InputSystem::AxisState* InputSystem::FindAxis(std::string_view name) const {
    for (const AxisState& a : axes_)
        if (a.def.name == name) return &a;
    // Remembers each unknown name, so a query repeated every frame logs one error. The list is
    // mutable because the lookups are const.
    if (std::find(unknownAxesLogged_.begin(), unknownAxesLogged_.end(), name) ==
        unknownAxesLogged_.end()) {
        unknownAxesLogged_.emplace_back(name);
        Log::Error(Log::Format("Input axis {0} is not defined", name));
    }
    return nullptr;
}

void InputSystem::SetAxisOverride(std::string_view name, std::optional<float> value) {
    auto it = std::find_if(axisOverrides_.begin(), axisOverrides_.end(),
                           [&](const auto& o) { return o.first == name; });
    // Removes the old entry first, so a name has at most one override; with nullopt that removal
    // is the whole effect. The value is stored without clamping to -1..1.
    if (it != axisOverrides_.end()) axisOverrides_.erase(it);
    if (value) axisOverrides_.emplace_back(std::string(name), *value);
}

float InputSystem::GetAxis(std::string_view name) const {
    // Overrides are checked before the definitions, so an overridden name that is not defined
    // answers without logging an error.
    for (const auto& [axis, value] : axisOverrides_)
        if (axis == name) return value;
    const AxisState* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    for (const auto& [axis, value] : axisOverrides_)
        if (axis == name) return value;
    const AxisState* a = FindAxis(name);
    // Computed from the held keys at the time of the call, so it reaches full value in the step
    // where a key goes down, while GetAxis is still ramping.
    return a ? RawOf(a->def) : 0.0f;
}

}  // namespace platform
