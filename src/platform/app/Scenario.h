// Scenario: a scripted play-through of the game for end-to-end tests. A
// scenario file is a JSON list of steps (or {"steps": [...]}) played on the
// engine's virtual clock at a fixed frame rate:
//
//   {"wait": 0.5}                  advance 0.5 s (rounded up to whole frames)
//   {"frames": 3}                  advance 3 frames
//   {"click": "/Canvas/Shop/Buy"}  press and release at the centre of a UI
//                                  element (2 frames); fails when it is
//                                  missing, hidden, not interactable or
//                                  covered by another element
//   {"clickWorld": "/Piles/Pile0"} press and release where the main camera
//                                  shows a 3D object's origin (2 frames);
//   {"clickWorld": {"object": "/Ground", "at": [4, 0, 2]}}   ... or a point
//                                  in the object's own space; fails when it
//                                  is missing, inactive, behind the camera or
//                                  off screen, or when the pointer there
//                                  would reach neither it nor a child (UI or
//                                  another collider in front, no collider)
//   {"pointer": {"x": 10, "y": 20, "down": true}}   raw pointer (1 frame;
//                                  without "down" the pointer only moves; a
//                                  press while held moves it held)
//   {"key": "Escape"}              a key pressed and released (2 frames);
//   {"key": {"name": "A", "down": true}}            raw key (1 frame)
//   {"windowKey": "F11"}           a key, named as SDL names it, pressed and
//                                  released through the window's own event
//                                  queue (2 frames; window runs only), so the
//                                  window's keys (F3, F11) and the game's keys
//                                  arrive as a player's do
//   {"axis": {"Horizontal": 1}}    hold axis values (1 frame)
//   {"call": {TARGET, "operation": "AddCoins", "arg": 50}}
//   {"expect": {TARGET, "field": "coins.statValue", "equals": 270}}
//   {"expect": {TARGET, "field": "position", "equals": [2, 0, 0], "within": 1.25}}
//                                  (a number, or a point by its distance)
//   {"expect": {"object": "/Canvas/Name", "text": "Thunder"}}
//   {"expect": {"object": "/Canvas/Buy", "active": false}}
//   {"expect": {"scene": "MainMenu"}}  (or the scene's index)
//   {"expect": {"pref": {"kind": "int", "key": "Coins", "equals": 0}}}
//                                  ("has": false tests that nothing is stored)
//   {"expect": {"log": "some text"}}
//   {"expect": {"file": "snapshot.png", "png": [1280, 720]}}
//                                  (a file of the data folder, named inside it;
//                                  "png" also checks it is a PNG of that size,
//                                  "exists": false that it is not there)
//   {"screenshot": "out.png"}
//   {"load": "Treat"}              load a scene of the scene list at once (single
//                                  mode, no loading screen), then 1 frame
//
// TARGET is {"object": PATH} (a path of object names from a root object of
// any loaded scene) with an optional "component": TYPE, or {"type": TYPE}
// alone for the first active component of that kind. Keys starting with "//"
// are comments. Everything that can be checked without the game running is
// checked before the first step: the file's JSON, each step's form, type
// names, operations and their argument, field paths as far as the types say.
//
// In a window run (the hooks' window members set) every frame first pumps the
// window's events, and clicks and raw pointer steps travel as mouse events
// through the window's event queue instead of the scripted input.
//
// Depends on: scene/Engine, input/InputSystem, ui/UISystem, render/Camera, content/Members,
// the type registry, nlohmann-json.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace platform {

class Engine;

struct ScenarioFailure {
    int32_t step = 0;    // 1-based
    std::string text;    // the step as written
    std::string reason;  // what did not hold
};

// Every message logged while it lives, for "log" expectations; the messages
// still reach the default output.
class ScenarioLog {
  public:
    ScenarioLog();
    ~ScenarioLog();
    ScenarioLog(const ScenarioLog&) = delete;
    ScenarioLog& operator=(const ScenarioLog&) = delete;

    bool Contains(std::string_view text) const;

  private:
    std::vector<std::string> messages_;
};

class Scenario {
  public:
    struct Hooks {
        int32_t fps = 60;
        // Writes the last drawn frame as PNG; false with a message when it cannot.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // Set: called before every frame with whether that frame's picture
        // must be drawn, which is only so for the frame a screenshot reads.
        // Drawing on a software rasteriser is most of a headless run's time;
        // empty, every frame draws.
        std::function<void(bool draw)> drawFrame;
        // Reads a preference through the game's typed wrappers; kind is "int",
        // "float", "string" or "bool". `has` tells whether it is stored; value
        // is the stored value or the kind's default.
        std::function<bool(const std::string& kind, const std::string& key, bool& has, Value& value,
                           std::string& error)>
            readPref;
        // Window runs only, empty when headless. Called before every frame:
        // the window's events (its close button, F3, F11, what the two below
        // queued) reach the game as in play.
        std::function<void()> beforeFrame;
        // Queues a mouse event at a point in screen pixels from the bottom-left
        // corner: down true presses, false releases, nullopt only moves.
        std::function<void(Vector2 point, std::optional<bool> down)> windowPointer;
        // Queues a key press (down) or release by its SDL name ("F11").
        std::function<void(const std::string& key, bool down)> windowKey;
    };

    ~Scenario();

    // Parses and checks; nullptr with every problem ("step 3: ...") otherwise.
    static std::unique_ptr<Scenario> Parse(std::string_view text, std::vector<std::string>& errors);
    static std::unique_ptr<Scenario> Load(const std::string& file,
                                          std::vector<std::string>& errors);

    size_t stepCount() const;

    // Plays every step on the engine, whose first scene is loaded; a failed
    // step is recorded and play goes on. Returns the failures, in order.
    std::vector<ScenarioFailure> Run(Engine& engine, const Hooks& hooks,
                                     const ScenarioLog* log = nullptr) const;

    // "step 4 failed: {...}: reason"
    static std::string Describe(const ScenarioFailure& failure);

    struct Step;

  private:
    Scenario();
    std::vector<Step> steps_;
};

}  // namespace platform
