// The fill animation (image and slider targets, linear fill from the captured
// start, reset to the start) and the counting animation (whole numbers with
// halves to even, the label's number format, ignoring deactivation and
// resets).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AnimatorAccess.h"

using namespace platform;
using uitest::Count;
using uitest::Fill;
using ZAROZURIV::UI::FillType;
using ZAROZURIV::UI::UIAnimationWrapMode;

namespace {

// ---- Fill ---------------------------------------------------------------------------

struct FillCase {
    const char* name;
    FillType type;
    float start, offset;
    // The value the fill must end on, after any clamping. An image stays within 0 to 1, so 0.2 +
    // 1.5 = 1.7 is expected as 1. A slider is raised to 0 (3 - 5 = -2 becomes 0) but may pass 1 (3
    // + 4 = 7).
    float target;
};

class FillTargets : public ::testing::TestWithParam<FillCase> {};

// Builds an element carrying only the widget that matches the type. The start value is written to
// the widget, not to the animator, which captures it from there.
Fill* MakeFill(Engine& engine, FillType type, float start, float offset, float speed = 2) {
    return uitest::MakeAnimated<Fill>(
        engine, {0, 0},
        [&](Fill& f) {
            f.fillType = type;
            f.fillSpeed = speed;
            f.targetfilloffSet = offset;
            // Keeps the animation idle after placement, so the first frame a test counts is the
            // first one after its own Play call.
            f.playOnActivation = false;
        },
        [&](SceneObject& o) {
            if (type == FillType::Image) {
                auto* image = o.AddComponent<ui::Image>();
                image->type(ui::ImageType::Filled);
                image->fillAmount(start);
            } else {
                auto* slider = o.AddComponent<ui::Slider>();
                // The range is widened before the value is written, so that the starts of 2 and 3
                // and the targets of 7 and 8 used below all lie inside it.
                slider->maxValue(10);
                slider->value(start);
            }
        });
}

// Reads whichever widget the element has, looking for a slider first. It goes by the components
// present and not by fillType, and an element with neither widget would dereference null.
float FillValue(const Fill& f) {
    if (auto* s = f.GetComponent<ui::Slider>()) return s->value();
    return f.GetComponent<ui::Image>()->fillAmount();
}

TEST_P(FillTargets, FillLinearlyFromTheStartAndFinishOnTheFrameAfterArriving) {
    const FillCase& c = GetParam();
    Engine engine;
    Fill* f = MakeFill(engine, c.type, c.start, c.offset);
    f->Play();
    // fillSpeed 2: a quarter of the way per 0.125 s frame, linear from the start.
    for (int i = 1; i <= 4; ++i) {
        // Progress per frame is 2 x 0.125 = 0.25. For ImageWithinRange the fill reads 0.3, 0.4,
        // 0.5 and 0.6 over the four frames.
        engine.Step(0.125f);
        EXPECT_NEAR(FillValue(*f), c.start + (c.target - c.start) * 0.25f * float(i), 1e-6f);
        EXPECT_EQ(f->finished, 0);
    }
    // Exact comparison on purpose: on arrival the widget must hold the target itself, not a sum
    // that carries rounding error.
    EXPECT_EQ(FillValue(*f), c.target);
    EXPECT_EQ(f->targetFill, c.target);
    // Arriving and finishing are separate frames. The fourth step reaches the target with no event
    // raised, and this fifth one raises the event and stops the animation.
    engine.Step(0.125f);
    EXPECT_EQ(f->finished, 1);
    EXPECT_FALSE(f->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTargets,
    ::testing::Values(FillCase{"ImageClampedToOne", FillType::Image, 0.2f, 1.5f, 1.0f},
                      FillCase{"ImageClampedToZero", FillType::Image, 0.6f, -0.9f, 0.0f},
                      FillCase{"ImageWithinRange", FillType::Image, 0.2f, 0.4f, 0.6f},
                      FillCase{"SliderRaisedToZero", FillType::Slider, 3.0f, -5.0f, 0.0f},
                      FillCase{"SliderAboveOne", FillType::Slider, 3.0f, 4.0f, 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillAnimation, LoopAndDeactivationPutTheFillBackToItsStart) {
    Engine engine;
    Fill* loop = MakeFill(engine, FillType::Image, 0.25f, 0.5f);
    loop->wrapMode = UIAnimationWrapMode::Loop;
    Fill* hold = MakeFill(engine, FillType::Slider, 2.0f, 6.0f);
    loop->Play();
    hold->Play();
    // Four frames fill and the fifth finishes. In Loop that finish also resets, so the image goes
    // from 0.25 up to 0.75 and back to 0.25, while the other animator stays at 2 + 6 = 8.
    for (int i = 0; i < 5; ++i) engine.Step(0.125f);
    EXPECT_EQ(loop->finished, 1);
    EXPECT_EQ(FillValue(*loop), 0.25f);
    EXPECT_FALSE(loop->shouldPlay());
    EXPECT_EQ(FillValue(*hold), 8.0f);

    // No step follows before the check, so the reset has to happen during deactivation itself and
    // not on a later frame.
    hold->object().SetActive(false);
    EXPECT_EQ(FillValue(*hold), 2.0f);
    // Played again, it fills from the start at the authored rate.
    hold->object().SetActive(true);
    hold->Play();
    engine.Step(0.125f);
    // One frame covers a quarter of the offset: 2 + 6 x 0.25 = 3.5. Progress or speed left over
    // from the first run would give another number.
    EXPECT_FLOAT_EQ(FillValue(*hold), 3.5f);
}

TEST(FillAnimation, WithoutItsWidgetFinishesOnTheFirstFrame) {
    Engine engine;
    // A slider fill on an object that only has an image: nothing to drive.
    Fill* f = MakeFill(engine, FillType::Image, 0.5f, 0.5f);
    // Switched after MakeFill has chosen the widget, because asking MakeFill for a slider would
    // have attached one.
    f->fillType = FillType::Slider;
    f->Play();
    engine.Step(0.1f);
    EXPECT_EQ(f->finished, 1);
    EXPECT_EQ(f->GetComponent<ui::Image>()->fillAmount(), 0.5f);
}

// ---- Counting -----------------------------------------------------------------------

Count* MakeCounter(Engine& engine, float from, float to, float countSpeed, bool whole) {
    return uitest::MakeAnimated<Count>(
        engine, {0, 0},
        [&](Count& c) {
            c.currentValue = from;
            c.targetValue = to;
            c.countSpeed = countSpeed;
            c.useWholeNumbers = whole;
            // The count waits for Play, so the number of frames each test steps is the number
            // counted.
            c.playOnActivation = false;
        },
        [](SceneObject& o) { o.AddComponent<ui::Text>(); });
}

std::string Label(const Count& c) {
    return c.GetComponent<ui::Text>()->text();
}

TEST(CountingAnimation, CountsTo250InWholeNumbersAndFinishesOnTheFrameAfter) {
    Engine engine;
    Count* c = MakeCounter(engine, 0, 250, 1, true);
    c->Play();
    std::vector<std::string> shown;
    // The limit of 100 frames ends the loop if the event never comes; the assertion after it then
    // reports the failure instead of the test hanging.
    while (c->finished == 0 && shown.size() < 100) {
        engine.Step(0.1f);
        shown.push_back(Label(*c));
    }
    ASSERT_EQ(c->finished, 1);
    ASSERT_GE(shown.size(), 3u);
    for (const std::string& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    EXPECT_EQ(shown.back(), "250");
    EXPECT_EQ(shown[shown.size() - 2], "250");  // arrived, then finished a frame later
    EXPECT_EQ(c->currentValue, 250.0f);
    // Whole-number rounding may repeat a label from one frame to the next, so the sequence is
    // required not to fall rather than to rise strictly.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(std::stof(shown[i]), std::stof(shown[i - 1]));
}

TEST(CountingAnimation, AHalfwayValueRoundsToTheEvenNeighbour) {
    Engine engine;
    // 200 x (0.25 x 0.25) = 12.5 on the first frame, exactly.
    Count* c = MakeCounter(engine, 0, 200, 0.25f, true);
    c->Play();
    engine.Step(0.25f);
    EXPECT_EQ(c->currentValue, 12.0f);
    EXPECT_EQ(Label(*c), "12");

    // Same numbers without rounding: the exact 12.5 reaches the label, which shows that the 12
    // above comes from useWholeNumbers and not from the text conversion.
    Count* raw = MakeCounter(engine, 0, 200, 0.25f, false);
    raw->Play();
    engine.Step(0.25f);
    EXPECT_EQ(Label(*raw), "12.5");
}

TEST(CountingAnimation, IgnoresDeactivationAndResetsAndKeepsFinishingInLoop) {
    Engine engine;
    Count* c = MakeCounter(engine, 0, 100, 0.5f, true);
    c->wrapMode = UIAnimationWrapMode::Loop;
    c->Play();
    engine.Step(0.5f);
    const float midway = c->currentValue;
    ASSERT_GT(midway, 0.0f);

    c->object().SetActive(false);
    EXPECT_EQ(c->currentValue, midway);
    EXPECT_TRUE(c->shouldPlay());
    // Unlike the fill animation, which goes back to its start, the counter must keep both its
    // value and its playing state through deactivation, an explicit reset and Stop.
    c->ResetProcessedData();
    c->Stop();  // in Loop, Stop is a reset: nothing either
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(Label(*c), ZAROZURIV::UI::NumberToText(midway));

    c->object().SetActive(true);
    // These values fit a blend from the current value whose fraction grows by 0.5 x 0.5 = 0.25 a
    // frame: 25 on the first frame, then 25 + 75 x 0.5 = 62.5 rounded to 62, then 62 + 38 x 0.75 =
    // 90.5 rounded to 90, then 100. The pause must therefore leave the fraction alone as well as
    // the value.
    for (int i = 0; i < 3; ++i) engine.Step(0.5f);  // 62, 90, 100
    EXPECT_EQ(c->currentValue, 100.0f);
    EXPECT_EQ(c->finished, 0);
    for (int i = 0; i < 3; ++i) engine.Step(0.5f);
    // Nothing resets the counter in Loop, so it stays at its target and raises the event again
    // each frame. A listener must cope with repeated calls.
    EXPECT_EQ(c->finished, 3);  // every frame after arriving
    EXPECT_TRUE(c->isPlaying());
}

TEST(CountingAnimation, CountsWithoutALabel) {
    Engine engine;
    Count* c = uitest::MakeAnimated<Count>(engine, {0, 0}, [](Count& a) {
        a.targetValue = 10;
        a.countSpeed = 4;
    });
    // No Play call is made, so activation alone has to start the count. At 4 x 0.25 = 1 the first
    // frame covers the whole way, and the frames left over check that the event is raised just
    // once.
    for (int i = 0; i < 6; ++i) engine.Step(0.25f);
    EXPECT_EQ(c->currentValue, 10.0f);
    EXPECT_EQ(c->finished, 1);
}

TEST(CountingAnimation, RoundsHalvesToEven) {
    const std::pair<float, float> cases[] = {{2.5f, 2},   {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4},
                                             {12.5f, 12}, {2.4f, 2}, {2.6f, 3},   {-2.6f, -3},
                                             {0.5f, 0},   {1.5f, 2}, {7.0f, 7},   {-0.4f, 0}};
    // Float equality treats -0 and 0 as equal, so the -0.4 case does not tell which sign of zero
    // comes back.
    for (auto [in, out] : cases) EXPECT_EQ(ZAROZURIV::UI::RoundHalfToEven(in), out) << in;
}

TEST(CountingAnimation, NumberToTextPrintsLikeTheGamesLabels) {
    const std::pair<float, const char*> cases[] = {
        {250.0f, "250"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    // The table fixes seven significant digits (a third prints as 0.3333333), an exponent of at
    // least two digits, and the switch points: 1234567 and 0.0001 stay plain while 1e7 and 0.00001
    // take an exponent. Negative zero loses its sign.
    for (auto [in, out] : cases) EXPECT_EQ(ZAROZURIV::UI::NumberToText(in), out) << in;
}

}  // namespace
