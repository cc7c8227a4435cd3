// DynamicResolution: the fraction of the window's width and height at which
// the renderer draws the 3D view (0.5..1.0). The UI is always drawn at the
// window's full size; only the 3D view is scaled and then upscaled into the
// frame.
//
// Callers:
// - The renderer reads scale() (or ScaledSize()) once per frame when it sizes
//   the 3D view's target.
// - The settings choose the mode: Auto, or Fixed at a scale the player picked;
//   battery saving sets the target frame rate (SetTargetFps: 60, or 30).
// - The window's frame loop tells it the view size (SetViewSize) and each
//   finished frame's time (ReportFrame).
// - The command line (--dynamic-resolution) forces a choice for the run, over
//   the stored setting, as --quality does for the graphics level.
//
// Auto keeps a smoothed frame time and compares it with the frame budget
// (1 / target fps). Over the budget it steps down at once, by as much as the
// excess asks for (the 3D view's cost goes with its pixel count, the square of
// the scale) but no more than a bounded step, then lets a few frames settle at
// the new size before judging again. Well under the budget it climbs one small
// step at a time, and only after the frames have stayed there for a while.
// Between the two it holds, so frames near the budget never make it swing.
// Frames that sit at the budget (a display's vsync shows a frame that fits as
// one whole refresh) cannot tell spare time from none: after a long hold there
// Auto tries one step up and keeps it unless the frames then go over; a climb
// that fails is undone, and doubles the waits before the next.
//
// Steps keep the scaled view a whole number of pixels on both axes when the
// view size allows it (a multiple of 1 / gcd(width, height)), otherwise a whole
// number of rows with the width rounded.
//
// Frame times that are not a finite positive number are ignored, as are stalls
// over kStallSeconds (a scene loading, the app paused or dragged); slow frames
// below that count as at most kSlowFrameBudgets budgets, so one long frame
// cannot empty the history.
//
// Determinism: only the game's own frame loop in a window, the same loop
// headless when given --dynamic-resolution auto, and benchmarks report
// frames. Other headless runs, scenarios (in a window too) and tests never do,
// so Auto stays at 1.0 there and their pictures do not depend on the
// machine's speed.
//
// Like the quality settings, the controller belongs to the running engine
// (a fresh engine starts from the defaults: Auto at 1.0, target 60 fps);
// without one a process-wide fallback is used.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace platform {

class DynamicResolution : public EngineModule {
  public:
    enum class Mode : int32_t { Auto = 0, Fixed = 1 };

    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.0f;
    static constexpr float kDefaultTargetFps = 60.0f;
    static constexpr float kBatterySavingFps = 30.0f;
    // Frames longer than this are stalls, not a measure of drawing.
    static constexpr double kStallSeconds = 0.5;
    // A slow frame counts as at most this many frame budgets.
    static constexpr double kSlowFrameBudgets = 4.0;
    // Frames well under the budget for this long earn a climb; frames that
    // sit at the budget earn a try after the longer wait.
    static constexpr double kClimbAfterSeconds = 0.5;
    static constexpr double kProbeAfterSeconds = 3.0;

    // The running engine's controller (added on first use).
    static DynamicResolution& Get();

    // ---- The choice
    // The player's choice; a forced one (below) wins over it for the run.
    void SetMode(Mode mode);
    // Clamped to kMinScale..kMaxScale; a value that is not a number is ignored.
    void SetFixedScale(float scale);
    // Clamped to 1..240; a value that is not a number is ignored.
    void SetTargetFps(float fps);
    Mode mode() const;
    float fixedScale() const;
    float targetFps() const { return targetFps_; }
    double frameBudget() const { return 1.0 / double(targetFps_); }

    // The command line's choice for the rest of the run; Unforce gives the
    // choice back to the settings.
    void Force(Mode mode, float fixedScale = kMaxScale);
    void Unforce();
    bool forced() const { return forced_; }

    // ---- Feeding
    // The full-size view in pixels; a change re-snaps the scale to its steps.
    void SetViewSize(int32_t width, int32_t height);
    // One finished frame's time in seconds (excluding the loop's own waits
    // for its frame cap). Ignored in Fixed mode.
    void ReportFrame(double seconds);

    // ---- Reading
    // The scale of the 3D view's width and height, kMinScale..kMaxScale.
    float scale() const;
    // The 3D view's size for a full-size view of width x height: whole pixels,
    // at least 1 each.
    Vector2Int ScaledSize(int32_t width, int32_t height) const;
    // The smoothed frame time Auto judges by (0 until frames are reported).
    double smoothedFrameSeconds() const { return smoothed_; }
    // Scale changes Auto has made (benchmarks and tests watch it settle).
    int64_t changes() const { return changes_; }

    // Back to the defaults: Auto at 1.0, fixed 1.0, 60 fps, nothing forced, no history.
    void Reset();

  private:
    void Restart();  // forgets the frame history, keeps the scale
    void MoveTo(float scale);
    int32_t Grid() const;           // steps are multiples of 1 / Grid()
    float Snap(float scale) const;  // down onto the grid, never under the floor
    float Step() const;             // one climb

    Mode mode_ = Mode::Auto;
    float fixedScale_ = kMaxScale;
    bool forced_ = false;
    Mode forcedMode_ = Mode::Auto;
    float forcedScale_ = kMaxScale;
    float targetFps_ = kDefaultTargetFps;
    int32_t viewWidth_ = 0, viewHeight_ = 0;

    float autoScale_ = kMaxScale;
    double smoothed_ = 0;
    double settleSum_ = 0;      // frames summed while settling after a change
    int32_t settleFrames_ = 0;  // -1: the frame after a change, to be dropped
    double underSeconds_ = 0;   // how long the frames have been well under budget
    double heldSeconds_ = 0;    // how long they have sat at the budget
    double sinceClimb_ = -1;    // since the last climb (-1: not watching one)
    float beforeClimb_ = kMaxScale;
    double climbAfter_ = kClimbAfterSeconds;  // the waits before a climb and a try
    double probeAfter_ = kProbeAfterSeconds;
    int64_t changes_ = 0;
};

}  // namespace platform
