#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

namespace {

// Judging against the budget: over it by more than a frame's usual jitter
// steps down; well under it climbs; in between holds.
constexpr double kOver = 1.05;
constexpr double kUnder = 0.80;
// A step down aims a little under the budget, so the next frames land in the
// holding band instead of right at its edge.
constexpr double kAim = 0.85;
// Frames this close to the budget look held by the display's refresh.
constexpr double kAtBudget = 0.03;
// One decision never takes away more than this much scale: the excess is
// measured at the old size and a big jump would overshoot.
constexpr float kMaxDownStep = 0.125f;
// A climb is a few percent of the size.
constexpr float kClimbFraction = 0.025f;
// After a change: one frame dropped (it may pay for a new target), then these
// are averaged as the new history.
constexpr int32_t kSettleFrames = 6;
// Weight of a new frame in the smoothed time.
constexpr double kSmoothing = 0.1;
// How long frames stay well under budget before a climb, how long at the
// budget before a try, and how long after a climb a step down counts as its
// failure. The waits double on each failure up to their caps.
constexpr double kClimbAfter = DynamicResolution::kClimbAfterSeconds, kClimbAfterCap = 16.0;
constexpr double kProbeAfter = DynamicResolution::kProbeAfterSeconds, kProbeAfterCap = 60.0;
constexpr double kClimbWatch = 1.5;
// Without a known view size the steps are fortieths.
constexpr int32_t kDefaultGrid = 40;

bool Finite(double v) {
    return std::isfinite(v);
}

}  // namespace

DynamicResolution& DynamicResolution::Get() {
    if (Engine* e = Engine::Current()) {
        if (auto* d = e->GetModule<DynamicResolution>()) return *d;
        return e->AddModule<DynamicResolution>();
    }
    static DynamicResolution fallback;
    return fallback;
}

// ---- The choice

void DynamicResolution::SetMode(Mode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    Restart();
}

void DynamicResolution::SetFixedScale(float scale) {
    if (!Finite(scale)) return;
    fixedScale_ = std::clamp(scale, kMinScale, kMaxScale);
}

void DynamicResolution::SetTargetFps(float fps) {
    if (!Finite(fps)) return;
    const float clamped = std::clamp(fps, 1.0f, 240.0f);
    if (clamped == targetFps_) return;
    targetFps_ = clamped;
    // The history still holds; only the judgement against the new budget restarts.
    underSeconds_ = heldSeconds_ = 0;
}

DynamicResolution::Mode DynamicResolution::mode() const {
    return forced_ ? forcedMode_ : mode_;
}

float DynamicResolution::fixedScale() const {
    return forced_ ? forcedScale_ : fixedScale_;
}

void DynamicResolution::Force(Mode mode, float fixedScale) {
    forced_ = true;
    forcedMode_ = mode;
    forcedScale_ = Finite(fixedScale) ? std::clamp(fixedScale, kMinScale, kMaxScale) : kMaxScale;
    Restart();
}

void DynamicResolution::Unforce() {
    if (!forced_) return;
    forced_ = false;
    Restart();
}

// ---- Feeding

void DynamicResolution::SetViewSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    if (width == viewWidth_ && height == viewHeight_) return;
    viewWidth_ = width;
    viewHeight_ = height;
    autoScale_ = Snap(autoScale_);
    Restart();
}

void DynamicResolution::ReportFrame(double seconds) {
    if (mode() != Mode::Auto) return;
    if (!Finite(seconds) || seconds <= 0) return;
    if (seconds > kStallSeconds) {
        // What follows a load or a pause is another workload: start over.
        Restart();
        return;
    }
    const double budget = frameBudget();
    const double frame = std::min(seconds, kSlowFrameBudgets * budget);

    if (settleFrames_ < 0) {  // the frame right after a change is dropped
        ++settleFrames_;
        return;
    }
    if (settleFrames_ < kSettleFrames) {
        settleSum_ += frame;
        if (++settleFrames_ == kSettleFrames) smoothed_ = settleSum_ / kSettleFrames;
        return;
    }
    smoothed_ += (frame - smoothed_) * kSmoothing;

    if (sinceClimb_ >= 0) {
        sinceClimb_ += frame;
        if (sinceClimb_ >= kClimbWatch) {
            // The climb held: the next ones come at the usual pace again.
            sinceClimb_ = -1;
            climbAfter_ = kClimbAfter;
            probeAfter_ = kProbeAfter;
        }
    }

    if (smoothed_ > kOver * budget) {
        if (autoScale_ <= kMinScale) return;
        const float wanted = autoScale_ * float(std::sqrt(kAim * budget / smoothed_));
        float next = Snap(std::max(wanted, autoScale_ - kMaxDownStep));
        if (next >= autoScale_) next = Snap(autoScale_ - 1e-4f);
        if (sinceClimb_ >= 0) {
            // The last climb was one too many: undo just that one (the frames
            // fitted before it) and wait longer before the next.
            next = beforeClimb_;
            climbAfter_ = std::min(climbAfter_ * 2, kClimbAfterCap);
            probeAfter_ = std::min(probeAfter_ * 2, kProbeAfterCap);
            sinceClimb_ = -1;
        }
        MoveTo(next);
        return;
    }
    // Frames at the budget (within a vsync's jitter) may have time to spare;
    // frames a little under it or a little over it are where Auto wants them.
    const bool atBudget = std::abs(smoothed_ - budget) <= kAtBudget * budget;
    heldSeconds_ = atBudget ? heldSeconds_ + frame : 0;
    underSeconds_ = smoothed_ < kUnder * budget ? underSeconds_ + frame : 0;
    if (autoScale_ >= kMaxScale) return;
    if (underSeconds_ >= climbAfter_ || heldSeconds_ >= probeAfter_) {
        beforeClimb_ = autoScale_;
        MoveTo(Snap(autoScale_ + Step()));
        sinceClimb_ = 0;
    }
}

// ---- Reading

float DynamicResolution::scale() const {
    return mode() == Mode::Fixed ? fixedScale() : autoScale_;
}

Vector2Int DynamicResolution::ScaledSize(int32_t width, int32_t height) const {
    const double s = double(scale());
    return {std::max(1, int32_t(std::lround(double(width) * s))),
            std::max(1, int32_t(std::lround(double(height) * s)))};
}

void DynamicResolution::Reset() {
    *this = DynamicResolution();
}

// ---- Inside

void DynamicResolution::Restart() {
    smoothed_ = 0;
    settleSum_ = 0;
    settleFrames_ = 0;
    underSeconds_ = heldSeconds_ = 0;
    sinceClimb_ = -1;
}

void DynamicResolution::MoveTo(float scale) {
    const float next = std::clamp(scale, kMinScale, kMaxScale);
    if (next == autoScale_) return;
    autoScale_ = next;
    ++changes_;
    // Keep the watch on a climb across its own settling.
    const double watching = sinceClimb_;
    Restart();
    sinceClimb_ = watching;
    settleFrames_ = -1;
}

int32_t DynamicResolution::Grid() const {
    if (viewWidth_ <= 0 || viewHeight_ <= 0) return kDefaultGrid;
    // Whole pixels on both axes at multiples of 1/gcd; when the gcd is too
    // small for fine steps, whole rows (the width is rounded).
    const int32_t g = std::gcd(viewWidth_, viewHeight_);
    return float(g) * kClimbFraction >= 1.0f ? g : viewHeight_;
}

float DynamicResolution::Snap(float scale) const {
    const double grid = double(Grid());
    double units = std::floor(double(scale) * grid + 1e-6);
    // Never under the floor: the first grid point at or over it.
    units = std::max(units, std::ceil(double(kMinScale) * grid - 1e-6));
    return std::clamp(float(units / grid), kMinScale, kMaxScale);
}

float DynamicResolution::Step() const {
    const int32_t grid = Grid();
    return float(std::ceil(double(kClimbFraction) * grid - 1e-6)) / float(grid);
}

}  // namespace platform
