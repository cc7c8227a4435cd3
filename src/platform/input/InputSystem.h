// InputSystem: the engine's input service (an EngineModule). Platform pumps
// and the scripted source feed it through InputSink; at each frame's input
// step it applies what arrived since the previous step and then answers, for
// the rest of the frame: keys held / went down / went up, the mouse buttons,
// the touches, the primary pointer (the first touch while any finger is down,
// otherwise the mouse with its left button), named axes and the screen size.
//
// Named axes move toward the keys' target at `sensitivity` units per real
// second, fall back to 0 at `gravity` units per second, and with `snap` jump
// to 0 first when the opposite direction is pressed. GetAxisRaw gives the
// keys' target without smoothing. Defaults: "Horizontal" (left/right arrows,
// A/D) and "Vertical" (down/up arrows, S/W), sensitivity 3, gravity 3, snap.
//
// Depends on: scene/Engine (module hook, unscaled frame delta).
#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSink.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"

namespace platform {

struct AxisDefinition {
    std::string name;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;
};

// The primary pointer for this frame.
struct PointerState {
    int64_t id = -1;  // -1: the mouse; otherwise the finger id
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};  // where it last went down
    Vector2 delta{0, 0};          // moved since the previous frame
    bool held = false;
    bool wentDown = false;  // this frame
    bool wentUp = false;    // this frame
};

struct Touch {
    int64_t finger = 0;
    Vector2 position{0, 0};
    bool began = false;  // this frame
    bool ended = false;  // this frame; gone next frame
};

class InputSystem : public EngineModule, public InputSink {
  public:
    InputSystem();
    ~InputSystem() override;

    // Adds the module to the engine unless it is there already.
    static InputSystem& Install(Engine& engine);

    // ---- Feeding (InputSink): queued until the next input step
    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void MouseMoved(Vector2 position) override;
    void MouseButtonDown(int32_t button, Vector2 position) override;
    void MouseButtonUp(int32_t button, Vector2 position) override;
    void TouchDown(int64_t finger, Vector2 position) override;
    void TouchMoved(int64_t finger, Vector2 position) override;
    void TouchUp(int64_t finger, Vector2 position) override;
    void ScreenResized(int32_t width, int32_t height) override;
    void ReleaseAll() override;
    void AccelerometerPresent(bool present) override;
    void Acceleration(Vector3 reading) override;

    // The scripted source (always pumped first) and further sources; a source
    // added here must outlive the module or be removed first.
    ScriptedInput& scripted() { return scripted_; }
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    // ---- Keys
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const { return keysHeld_.any(); }
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape); }

    // ---- Axes (0 for an axis that is not defined, with one error logged)
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    void DefineAxis(AxisDefinition axis);  // replaces one of the same name
    // A value held on an axis by a script (GetAxis and GetAxisRaw answer it,
    // defined or not) until it is cleared with nullopt.
    void SetAxisOverride(std::string_view name, std::optional<float> value);

    // ---- Pointers
    const PointerState& primaryPointer() const { return primary_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int32_t button) const;
    bool GetMouseButtonDown(int32_t button) const;
    bool GetMouseButtonUp(int32_t button) const;
    int32_t touchCount() const { return int32_t(touches_.size()); }
    const Touch& GetTouch(int32_t index) const;  // in the order the fingers went down

    // ---- Motion sensor (absent unless a pump says there is one)
    bool hasAccelerometer() const { return accelerometer_; }
    Vector3 acceleration() const { return acceleration_; }

    // ---- Screen
    // The engine's screen surface's size (Engine::screen(), the window the
    // renderer draws to), or without one the size last set here.
    Vector2Int screenSize() const;
    // At once (start-up, tests, a scripted resize): a headless screen surface
    // takes the size; a real window keeps the player's.
    void SetScreenSize(int32_t width, int32_t height);

    void OnInput(Engine& engine) override;

  private:
    enum class Kind : uint8_t {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Resize,
        ReleaseAll,
        Sensor,
        Acceleration
    };
    struct Event {
        Kind kind;
        int32_t code = 0;  // key or button
        int64_t finger = 0;
        Vector2 position{0, 0};
        float z = 0;  // an acceleration's third axis
    };
    struct AxisState {
        AxisDefinition def;
        float value = 0;
    };

    void Apply(const Event& e);
    void BeginFrame();
    void UpdatePrimary();
    void UpdateAxes(float dt);
    static bool Valid(KeyCode key);
    float RawOf(const AxisDefinition& def) const;
    const AxisState* FindAxis(std::string_view name) const;

    ScriptedInput scripted_;
    std::vector<InputSource*> sources_;
    std::vector<Event> queue_;
    std::vector<Event> work_;

    std::bitset<kKeyCodeCount> keysHeld_, keysDown_, keysUp_;
    Vector2 mousePosition_{0, 0};
    Vector2 mousePressPosition_{0, 0};
    bool mouseDownSeen_ = false, mouseUpSeen_ = false;
    std::vector<Touch> touches_;
    int64_t primaryFinger_ = 0;
    bool primaryIsTouch_ = false;
    bool primaryTouchDown_ = false, primaryTouchUp_ = false;
    Vector2 primaryTouchPress_{0, 0};
    PointerState primary_;
    Vector2 lastPrimaryPosition_{0, 0};
    std::vector<AxisState> axes_;
    std::vector<std::pair<std::string, float>> axisOverrides_;
    mutable std::vector<std::string> unknownAxesLogged_;
    Vector2Int screen_{1920, 1080};
    Engine* engine_ = nullptr;  // whose screen surface the size is read from
    bool accelerometer_ = false;
    Vector3 acceleration_{0, 0, 0};
};

}  // namespace platform
