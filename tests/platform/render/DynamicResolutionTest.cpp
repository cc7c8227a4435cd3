// The dynamic resolution controller: how Auto answers sequences of frame
// times (slow frames step down to the floor, fast ones climb back slowly,
// jittery ones do not make it swing, bad times are ignored or bounded), how it
// settles on a simulated workload whose cost follows the scale (with and
// without a display's vsync), and the choice: fixed scales, the forced choice,
// the target frame rate and whole-pixel sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/DynamicResolution.h"
#include "platform/scene/Engine.h"

using platform::DynamicResolution;
using Mode = DynamicResolution::Mode;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double ms = 1e-3;

// What a run of frames did to the scale.
struct Trace {
    std::vector<float> scales;  // after each frame
    int ups = 0, downs = 0, reversals = 0;
    float biggestUp = 0;
};

// Feeds frames whose time may depend on the scale in use; frameTime gets the
// frame's index and the scale it was drawn at.
Trace Feed(DynamicResolution& dr, int frames,
         const std::function<double(int, float)>& frameTime) {
    Trace run;
    int lastDirection = 0;
    for (int i = 0; i < frames; ++i) {
        const float before = dr.scale();
        dr.ReportFrame(frameTime(i, before));
        const float after = dr.scale();
        if (after != before) {
            const int direction = after > before ? 1 : -1;
            (direction > 0 ? run.ups : run.downs)++;
            if (lastDirection != 0 && direction != lastDirection) ++run.reversals;
            lastDirection = direction;
            if (direction > 0) run.biggestUp = std::max(run.biggestUp, after - before);
        }
        run.scales.push_back(after);
    }
    return run;
}

std::function<double(int, float)> Steady(double seconds) {
    return [seconds](int, float) { return seconds; };
}

class DynamicResolutionTest : public ::testing::Test {
  protected:
    platform::Engine engine;  // the controller belongs to it
    DynamicResolution& dr = DynamicResolution::Get();
    void SetUp() override { dr.SetViewSize(2340, 1080); }
};

// ---- Sequences of frame times

struct SequenceCase {
    std::string name;
    float targetFps;
    int frames;
    std::function<double(int, float)> frameTime;
    float finalScale;
    bool mayClimb, mayDrop;
};

TEST_F(DynamicResolutionTest, FrameTimeSequences) {
    const std::vector<double> bad = {kNaN, 0.0, -0.016, kInf, -kInf, 2.0, 1e300};
    const std::vector<SequenceCase> cases = {
        {"steady slow frames step down to the floor", 60, 600, Steady(40 * ms), 0.5f, false, true},
        {"frames just under the budget hold", 60, 1200, Steady(16.0 * ms), 1.0f, false, false},
        {"frames well under the budget hold at the top", 60, 1200, Steady(5 * ms), 1.0f, false,
         false},
        {"the same slow frames fit a 30 fps target", 30, 1200, Steady(25 * ms), 1.0f, false,
         false},
        {"and are over a 60 fps one", 60, 1200, Steady(25 * ms), 0.5f, false, true},
        {"NaN, zero, negative, infinite and stalled times are ignored", 60, 1400,
         [&](int i, float) { return i % 2 ? bad[size_t(i / 2) % bad.size()] : 10 * ms; }, 1.0f,
         false, false},
        // Unbounded, one 0.45 s frame would weigh as 27 budgets in the history.
        {"a long frame now and then counts as a bounded one", 60, 1200,
         [](int i, float) { return i % 60 == 59 ? 0.45 : 10 * ms; }, 1.0f, false, false},
        {"frames alternating around the budget hold", 60, 1200,
         [](int i, float) { return i % 2 ? 6 * ms : 26 * ms; }, 1.0f, false, false},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        dr.Reset();
        dr.SetViewSize(2340, 1080);
        dr.SetTargetFps(c.targetFps);
        const Trace run = Feed(dr, c.frames, c.frameTime);
        EXPECT_FLOAT_EQ(run.scales.back(), c.finalScale);
        if (!c.mayClimb) { EXPECT_EQ(run.ups, 0); }
        if (!c.mayDrop) { EXPECT_EQ(run.downs, 0); }
        EXPECT_EQ(run.reversals, 0);
    }
}

TEST_F(DynamicResolutionTest, SlowFramesStepDownQuickly) {
    // Half a second of frames well over the budget already costs most of the scale.
    const Trace run = Feed(dr, 30, Steady(40 * ms));
    EXPECT_LE(run.scales.back(), 0.75f);
    EXPECT_EQ(run.ups, 0);
}

TEST_F(DynamicResolutionTest, FastFramesClimbBackOneStepAtATime) {
    Feed(dr, 600, Steady(40 * ms));
    ASSERT_FLOAT_EQ(dr.scale(), 0.5f);
    const int fastFrames = 6000;  // 30 s at 5 ms
    const Trace run = Feed(dr, fastFrames, Steady(5 * ms));
    EXPECT_FLOAT_EQ(run.scales.back(), 1.0f);
    EXPECT_EQ(run.downs, 0);
    // One step is 5/180 at 2340 x 1080 (whole pixels on both axes).
    EXPECT_NEAR(run.biggestUp, 5.0f / 180.0f, 1e-5f);
    // Slowly: each climb waits for half a second of fast frames.
    const auto top = std::find(run.scales.begin(), run.scales.end(), 1.0f);
    const double secondsToTop = double(top - run.scales.begin()) * 5 * ms;
    EXPECT_GE(secondsToTop, 18 * DynamicResolution::kClimbAfterSeconds);
}

// ---- A workload whose cost follows the scale

struct Workload {
    std::string name;
    double fixed, perScaleSquared;  // seconds: what does not scale, and what does at 1.0
    double alternation;             // odd frames this much faster, even ones slower
    bool vsync;                     // a fitting frame shows as one refresh, a late one as two
};

double WorkSeconds(const Workload& w, int i, float scale) {
    double t = w.fixed + w.perScaleSquared * double(scale) * double(scale);
    t *= i % 2 ? 1 - w.alternation : 1 + w.alternation;
    if (w.vsync) t = std::ceil(t / (1 / 60.0) - 1e-9) * (1 / 60.0);
    return t;
}

TEST_F(DynamicResolutionTest, SettlesOnAWorkloadWithoutSwinging) {
    const double budget = 1 / 60.0;
    const std::vector<Workload> cases = {
        {"heavy", 2 * ms, 30 * ms, 0, false},
        {"heavy with alternating frames", 2 * ms, 30 * ms, 0.4, false},
        {"mostly fixed cost", 10 * ms, 12 * ms, 0.1, false},
        {"light", 2 * ms, 10 * ms, 0.2, false},
        {"too heavy even at the floor", 20 * ms, 20 * ms, 0, false},
    };
    for (const Workload& w : cases) {
        SCOPED_TRACE(w.name);
        dr.Reset();
        dr.SetViewSize(2340, 1080);
        const auto time = [&](int i, float s) { return WorkSeconds(w, i, s); };
        Feed(dr, 600, time);  // ten seconds to settle
        const float settled = dr.scale();
        const Trace run = Feed(dr, 60 * 120, time);  // then two minutes
        EXPECT_EQ(run.ups + run.downs, 0) << "settled at " << settled;
        const double mean = w.fixed + w.perScaleSquared * double(settled) * double(settled);
        if (settled > 0.5f) { EXPECT_LE(mean, 1.05 * budget); }
        if (settled < 1.0f) { EXPECT_GE(mean, 0.75 * budget); }
    }
}

TEST_F(DynamicResolutionTest, VsyncHeldFramesFindTheSpareTimeAndBackOff) {
    // The largest scale whose work fits a refresh: 2 + 24 s^2 ms <= 16.7 ms, s <= 0.78.
    const Workload w{"vsync", 2 * ms, 24 * ms, 0, true};
    const auto time = [&](int i, float s) { return WorkSeconds(w, i, s); };
    const Trace run = Feed(dr, 60 * 180, time);  // three minutes
    const float step = 5.0f / 180.0f;
    int late = 0;
    for (size_t i = 60 * 20; i < run.scales.size(); ++i)
        late += WorkSeconds(w, int(i), run.scales[i]) > 1 / 60.0 + 1e-6;
    // Mostly at the best fit, trying one more step less and less often (the
    // waits double from 3 s to a minute: about six tries in three minutes).
    EXPECT_GE(run.scales.back(), 0.78f - 2 * step);
    EXPECT_LE(run.reversals, 14);
    EXPECT_LT(double(late) / double(run.scales.size() - 60 * 20), 0.02);
}

// ---- The choice

TEST_F(DynamicResolutionTest, FixedModeUsesItsScaleAndIgnoresFrameTimes) {
    dr.SetMode(Mode::Fixed);
    const std::vector<std::pair<float, float>> scales = {
        {0.7f, 0.7f}, {0.3f, 0.5f}, {1.5f, 1.0f}, {float(kNaN), 1.0f}, {0.85f, 0.85f}};
    for (auto [asked, used] : scales) {
        SCOPED_TRACE(asked);
        dr.SetFixedScale(asked);
        Feed(dr, 600, Steady(40 * ms));
        EXPECT_FLOAT_EQ(dr.scale(), used);
    }
    EXPECT_EQ(dr.changes(), 0);
    // Back in Auto the frames count again.
    dr.SetMode(Mode::Auto);
    Feed(dr, 600, Steady(40 * ms));
    EXPECT_FLOAT_EQ(dr.scale(), 0.5f);
}

TEST_F(DynamicResolutionTest, ForcedChoiceWinsUntilReleased) {
    dr.Force(Mode::Fixed, 0.6f);
    dr.SetMode(Mode::Auto);  // what the stored setting would apply
    dr.SetFixedScale(0.9f);
    EXPECT_EQ(dr.mode(), Mode::Fixed);
    EXPECT_FLOAT_EQ(dr.scale(), 0.6f);
    dr.Unforce();
    EXPECT_EQ(dr.mode(), Mode::Auto);
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
    dr.Force(Mode::Auto);
    dr.SetMode(Mode::Fixed);
    Feed(dr, 600, Steady(40 * ms));
    EXPECT_FLOAT_EQ(dr.scale(), 0.5f);
}

TEST_F(DynamicResolutionTest, TargetFrameRateIsClampedAndNaNIgnored) {
    const std::vector<std::pair<float, float>> rates = {
        {30, 30}, {float(kNaN), 30}, {0, 1}, {-5, 1}, {1000, 240}, {60, 60}};
    for (auto [asked, used] : rates) {
        dr.SetTargetFps(asked);
        EXPECT_FLOAT_EQ(dr.targetFps(), used) << asked;
    }
}

TEST_F(DynamicResolutionTest, AutoStepsKeepTheViewWholePixels) {
    struct Size {
        int w, h;
        bool bothAxes;  // false: a gcd too small for fine steps, whole rows only
    };
    for (const Size size : {Size{2340, 1080, true}, Size{2560, 1600, true},
                            Size{1280, 720, true}, Size{1366, 768, false}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        dr.Reset();
        dr.SetViewSize(size.w, size.h);
        std::vector<float> seen = Feed(dr, 900, Steady(40 * ms)).scales;
        const std::vector<float> up = Feed(dr, 9000, Steady(5 * ms)).scales;
        seen.insert(seen.end(), up.begin(), up.end());
        for (float s : seen) {
            const double rows = double(size.h) * double(s);
            EXPECT_NEAR(rows, std::round(rows), 1e-3) << s;
            if (size.bothAxes) {
                const double columns = double(size.w) * double(s);
                EXPECT_NEAR(columns, std::round(columns), 1e-3) << s;
            }
        }
        EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    }
    dr.Reset();
    dr.SetMode(Mode::Fixed);
    dr.SetFixedScale(0.7f);
    EXPECT_EQ(dr.ScaledSize(2340, 1080), platform::Vector2Int(1638, 756));
    dr.SetFixedScale(0.5f);
    EXPECT_EQ(dr.ScaledSize(1, 1), platform::Vector2Int(1, 1));
}

TEST(DynamicResolutionEngine, EachEngineStartsFromTheDefaults) {
    {
        platform::Engine engine;
        auto& dr = DynamicResolution::Get();
        dr.SetMode(Mode::Fixed);
        dr.SetFixedScale(0.5f);
        dr.SetTargetFps(30);
    }
    platform::Engine engine;
    auto& dr = DynamicResolution::Get();
    EXPECT_EQ(dr.mode(), Mode::Auto);
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
    EXPECT_FLOAT_EQ(dr.targetFps(), 60.0f);
}

}  // namespace
