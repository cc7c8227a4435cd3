// SessionRecorder: writes what a player does in a window session as a
// scenario (Scenario.h) that plays the same session headless. It stands
// between the window's event pump and the input service (an InputSink that
// passes everything on) and notes, with the real time between them:
//  - a press and release in one place on a button, toggle or other clickable
//    UI element as {"click": PATH}; on a 3D object as {"clickWorld": {"object":
//    PATH, "at": POINT}} in the object's own space (so a replay at another size
//    presses the same thing); any other press, and a drag or swipe, as raw
//    pointer steps in screen pixels (replay at the recorded --size);
//  - keys, a game controller's buttons among them (they arrive as keys), as
//    raw key steps;
//  - the time between as waits, and the time after the last as a final wait.
// Save writes the file (also when nothing was done); the game calls it when
// the session ends.
// Depends on: input/InputSink, ui/UISystem (what a press hits), nlohmann-json.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/input/InputSink.h"

namespace platform {

class Engine;

class SessionRecorder : public InputSink {
  public:
    SessionRecorder(Engine& engine, InputSink& target, std::string file);

    // Writes the scenario; false with a message when the file cannot be written.
    bool Save(std::string& error);
    const nlohmann::json& steps() const { return steps_; }

    // ---- InputSink: noted, then passed on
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

  private:
    struct Press {
        Vector2 at{0, 0};
        nlohmann::json click;  // the click step a release here makes, or null
        nlohmann::json raw = nlohmann::json::array();  // the pointer steps so far
    };
    void Wait();
    void Add(nlohmann::json step, int frames);
    static nlohmann::json Pointer(Vector2 p, bool down);
    double frame() const;
    void Down(Vector2 p);
    void Moved(Vector2 p);
    void Up(Vector2 p);
    nlohmann::json ClickAt(Vector2 p);
    double now() const;

    Engine& engine_;
    InputSink& target_;
    std::string file_;
    nlohmann::json steps_ = nlohmann::json::array();
    double last_ = 0;
    double owed_ = 0;       // seconds the steps since last_ take in a replay
    double pressTime_ = 0;  // when the press being noted began
    std::optional<Press> press_;
};

}  // namespace platform
