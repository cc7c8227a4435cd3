// The transform animation and the base animator's rules: easing onto exact
// targets, completion on the following frame, Hold and Loop, deactivation
// with and without applyRootMotion, start delays on real and scaled time,
// the per-frame speed multiplier, pause and resume, stop, auto-reverse.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimatorAccess.h"
#include "platform/core/Math.h"
#include "platform/time/Time.h"

using namespace platform;
using uitest::Anchored;
using uitest::Move;
using ZAROZURIV::UI::UIAnimationWrapMode;

namespace {

// A rise of 100 units at moveSpeed 1, played by hand (no activation delay).
Move* Rise(Engine& engine, UIAnimationWrapMode mode = UIAnimationWrapMode::Hold,
           bool rootMotion = false) {
    return uitest::MakeAnimated<Move>(engine, {10, 20}, [&](Move& m) {
        m.targetPositionOffset = {0, 100, 0};
        m.wrapMode = mode;
        m.applyRootMotion = rootMotion;
        m.playOnActivation = false;
    });
}

TEST(TransformAnimation, RiseEasesOntoTheTargetFinishesOnTheNextFrameAndHolds) {
    Engine engine;
    Move* m = Rise(engine);
    m->Play();
    EXPECT_EQ(m->started, 1);

    // The parameter grows by 0.25 a frame and each frame starts from where the
    // element is: 45, 82.5, 110.625, then exactly 120 when it reaches 1.
    const float expected[] = {45.0f, 82.5f, 110.625f, 120.0f};
    for (float y : expected) {
        engine.Step(0.25f);
        EXPECT_FLOAT_EQ(Anchored(*m).y, y);
        EXPECT_FLOAT_EQ(Anchored(*m).x, 10.0f);
        EXPECT_EQ(m->finished, 0);  // differences are taken before the move
    }
    EXPECT_EQ(Anchored(*m).y, 120.0f);  // exactly on target

    engine.Step(0.25f);
    EXPECT_EQ(m->finished, 1);
    EXPECT_FALSE(m->isPlaying());
    EXPECT_TRUE(m->shouldPlay());
    EXPECT_EQ(m->speed, 0.0f);

    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    EXPECT_EQ(m->finished, 1);
    EXPECT_EQ(Anchored(*m).y, 120.0f);

    // Deactivation returns a started animation to its start and makes it idle.
    m->object().SetActive(false);
    EXPECT_EQ(Anchored(*m), Vector2(10, 20));
    EXPECT_FALSE(m->shouldPlay());
    EXPECT_EQ(m->speed, 1.0f);
}

TEST(TransformAnimation, ApplyRootMotionKeepsThePoseAndAReplayFinishesAtOnce) {
    Engine engine;
    Move* m = Rise(engine, UIAnimationWrapMode::Hold, /*rootMotion=*/true);
    m->playOnActivation = true;
    m->Play();
    for (int i = 0; i < 5; ++i) engine.Step(0.25f);
    ASSERT_EQ(m->finished, 1);

    m->object().SetActive(false);
    EXPECT_EQ(Anchored(*m).y, 120.0f);
    EXPECT_TRUE(m->shouldPlay());

    // Activation plays again (after a zero delay, at the next frame's routines);
    // the first pipeline frame finds no difference and finishes.
    m->object().SetActive(true);
    engine.Step(0.25f);
    EXPECT_EQ(m->started, 2);
    EXPECT_TRUE(m->isPlaying());
    engine.Step(0.25f);
    EXPECT_EQ(m->finished, 2);
    EXPECT_EQ(Anchored(*m).y, 120.0f);
}

TEST(TransformAnimation, LoopSnapsBackToTheStartOnCompletionAndStaysIdle) {
    Engine engine;
    Move* m = Rise(engine, UIAnimationWrapMode::Loop);
    m->Play();
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    EXPECT_EQ(Anchored(*m).y, 120.0f);
    engine.Step(0.25f);
    EXPECT_EQ(m->finished, 1);
    EXPECT_EQ(Anchored(*m), Vector2(10, 20));
    EXPECT_FALSE(m->shouldPlay());
    EXPECT_FALSE(m->isPlaying());
    EXPECT_EQ(m->moveTime, 0.0f);

    for (int i = 0; i < 8; ++i) engine.Step(0.25f);
    EXPECT_EQ(m->finished, 1);  // it does not restart by itself
    EXPECT_EQ(Anchored(*m), Vector2(10, 20));
}

struct OffsetCase {
    const char* name;
    Vector3 position, rotation, scale;
    Vector2 endAnchored;
    Vector3 endEuler;
    Vector3 endScale;
};

class TransformOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TransformOffsets, LandExactlyAfterOneOverRateSecondsAndFinishOnTheNextFrame) {
    const OffsetCase& c = GetParam();
    Engine engine;
    Move* m = uitest::MakeAnimated<Move>(engine, {0, 0}, [&](Move& a) {
        a.targetPositionOffset = c.position;
        a.targetRotationOffset = c.rotation;
        a.targetScaleOffset = c.scale;
        a.playOnActivation = false;
        a.moveSpeed = a.rotateSpeed = a.scaleSpeed = 2;  // 0.5 s
    });
    m->Play();
    for (int i = 0; i < 4; ++i) engine.Step(0.125f);
    EXPECT_EQ(m->finished, 0);
    EXPECT_EQ(Anchored(*m), c.endAnchored);
    EXPECT_EQ(m->object().localScale(), c.endScale);
    const float angle = glm::degrees(
        glm::angle(m->object().localRotation() * glm::inverse(EulerDegrees(c.endEuler))));
    EXPECT_NEAR(std::fmod(angle + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    engine.Step(0.125f);
    EXPECT_EQ(m->finished, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Each, TransformOffsets,
    ::testing::Values(
        OffsetCase{"Position", {30, -40, 7}, {0, 0, 0}, {0, 0, 0}, {30, -40}, {0, 0, 0}, {1, 1, 1}},
        OffsetCase{"Rotation", {0, 0, 0}, {0, 0, 90}, {0, 0, 0}, {0, 0}, {0, 0, 90}, {1, 1, 1}},
        OffsetCase{"Scale",
                   {0, 0, 0},
                   {0, 0, 0},
                   {0.5f, 0.5f, 0.5f},
                   {0, 0},
                   {0, 0, 0},
                   {1.5f, 1.5f, 1.5f}},
        OffsetCase{
            "All", {0, 50, 0}, {0, 45, 0}, {-0.5f, 0, 0}, {0, 50}, {0, 45, 0}, {0.5f, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DelayCase {
    const char* name;
    bool unscaled;
    float timeScale;
    int framesBefore;  // 0.5 s frames that pass without a start
    bool startsAfter;  // on the next frame
};

class StartDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(StartDelay, CountsRealOrScaledSeconds) {
    const DelayCase& c = GetParam();
    Engine engine;
    engine.time().timeScale = c.timeScale;
    Move* m = uitest::MakeAnimated<Move>(engine, {0, 0}, [&](Move& a) {
        a.timeToStart = 2;
        a.useUnscaledTimeScale = c.unscaled;
        a.targetPositionOffset = {0, 10, 0};
    });
    for (int i = 0; i < c.framesBefore; ++i) engine.Step(0.5f);
    EXPECT_EQ(m->started, 0);
    EXPECT_FALSE(m->isPlaying());
    engine.Step(0.5f);
    EXPECT_EQ(m->started, c.startsAfter ? 1 : 0);
    EXPECT_EQ(m->isPlaying(), c.startsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartDelay,
                         ::testing::Values(DelayCase{"RealTimeWhilePaused", true, 0.0f, 3, true},
                                           DelayCase{"ScaledTimeAtHalfSpeed", false, 0.5f, 7, true},
                                           DelayCase{"ScaledTimeWhilePaused", false, 0.0f, 20,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformAnimation, UnscaledAnimationsMoveWhileTheGameIsPausedAndScaledOnesDoNot) {
    Engine engine;
    engine.time().timeScale = 0;
    Move* real = Rise(engine);
    Move* scaled = Rise(engine);
    scaled->useUnscaledTimeScale = false;
    real->Play();
    scaled->Play();
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(Anchored(*real).y, 45.0f);
    EXPECT_EQ(Anchored(*scaled).y, 20.0f);
    EXPECT_EQ(scaled->animationTime, 0.0f);
}

struct SpeedCase {
    const char* name;
    float speed;
    float moveSpeedAfterThreeFrames;
};

class SpeedMultiplier : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedMultiplier, ChangesTheWorkingRatesGeometricallyEachFrame) {
    const SpeedCase& c = GetParam();
    Engine engine;
    Move* m = uitest::MakeAnimated<Move>(engine, {0, 0}, [&](Move& a) {
        a.speed = c.speed;
        a.playOnActivation = false;
        a.targetPositionOffset = {0, 1000, 0};
        a.moveSpeed = 0.01f;  // slow enough to still be moving after three frames
    });
    m->Play();
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_FLOAT_EQ(m->moveSpeed, 0.01f * c.moveSpeedAfterThreeFrames);
    EXPECT_FLOAT_EQ(m->rotateSpeed, c.moveSpeedAfterThreeFrames);
    EXPECT_FLOAT_EQ(m->scaleSpeed, c.moveSpeedAfterThreeFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedMultiplier,
                         ::testing::Values(SpeedCase{"One", 1, 1}, SpeedCase{"Two", 2, 8},
                                           SpeedCase{"Half", 0.5f, 0.125f},
                                           SpeedCase{"MinusOne", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformAnimation, SpeedTwoReachesTheTargetWithinAFewFrames) {
    Engine engine;
    Move* m = Rise(engine);
    m->speed = 2;
    m->Play();
    // move time: 0.2, 0.6, 1.4 (rates 2, 4, 8) -> on target at the third frame.
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_EQ(Anchored(*m).y, 120.0f);
    engine.Step(0.1f);
    EXPECT_EQ(m->finished, 1);
}

TEST(TransformAnimation, PauseFreezesAndResumeContinuesWithTheOriginalSpeed) {
    Engine engine;
    Move* m = Rise(engine);
    int paused = 0, resumed = 0;
    m->onAnimationPaused.AddListener(&paused, [&] { ++paused; });
    m->onAnimationResumed.AddListener(&resumed, [&] { ++resumed; });
    m->Play();
    engine.Step(0.25f);
    engine.Step(0.25f);
    m->Pause();
    EXPECT_FALSE(m->isPlaying());
    EXPECT_TRUE(m->shouldPlay());
    EXPECT_EQ(m->speed, 0.0f);
    for (int i = 0; i < 5; ++i) engine.Step(0.25f);
    EXPECT_FLOAT_EQ(Anchored(*m).y, 82.5f);

    m->Resume();
    EXPECT_EQ(m->speed, m->originalSpeed);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(Anchored(*m).y, 110.625f);  // as if never paused
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(m->finished, 1);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
}

TEST(TransformAnimation, StopHoldsInPlaceInHoldAndResetsInLoop) {
    Engine engine;
    Move* hold = Rise(engine, UIAnimationWrapMode::Hold);
    Move* loop = Rise(engine, UIAnimationWrapMode::Loop);
    for (Move* m : {hold, loop}) {
        m->Play();
        m->Play();  // no state check: raises the start event again
        EXPECT_EQ(m->started, 2);
    }
    engine.Step(0.25f);
    hold->Stop();
    loop->Stop();
    EXPECT_FLOAT_EQ(Anchored(*hold).y, 45.0f);
    EXPECT_TRUE(hold->shouldPlay());
    EXPECT_EQ(hold->speed, 0.0f);
    EXPECT_EQ(Anchored(*loop), Vector2(10, 20));
    EXPECT_FALSE(loop->shouldPlay());
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(Anchored(*hold).y, 45.0f);
    EXPECT_EQ(hold->finished + loop->finished, 0);  // stopping is not finishing
}

TEST(TransformAnimation, AutoReverseSetsReverseOnCompletionAndTheNextResumeNegatesSpeedOnce) {
    Engine engine;
    Move* m = Rise(engine);
    m->autoReverse = true;
    m->Play();
    for (int i = 0; i < 5; ++i) engine.Step(0.25f);
    ASSERT_EQ(m->finished, 1);
    EXPECT_TRUE(m->reverse);
    EXPECT_EQ(m->speed, 0.0f);

    m->targetPositionOffset = {0, 200, 0};  // somewhere to go, so it does not finish at once
    m->Resume();
    EXPECT_EQ(m->speed, 1.0f);
    engine.Step(0.25f);
    EXPECT_EQ(m->speed, -1.0f);
    EXPECT_FALSE(m->reverse);
    // The working time had passed 1, so the element is on the new target now
    // and the next frame finishes; speed is still negated once, not twice.
    float speedAtFinish = 0;
    m->onAnimationFinished.AddListener(&speedAtFinish, [&] { speedAtFinish = m->speed; });
    engine.Step(0.25f);
    EXPECT_EQ(m->finished, 2);
    EXPECT_EQ(speedAtFinish, -1.0f);
    EXPECT_TRUE(m->reverse);  // set again for the next play
}

TEST(TransformAnimation, OffsetsChangedWhilePlayingRetargetFromTheCapturedStart) {
    Engine engine;
    Move* m = Rise(engine);
    m->Play();
    engine.Step(0.25f);
    m->targetPositionOffset = {0, -100, 0};
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    EXPECT_EQ(Anchored(*m), Vector2(10, -80));
    engine.Step(0.25f);
    EXPECT_EQ(m->finished, 1);
}

// A button that pulses as the main menu's does, configured and wired the way
// content does it: Loop, restarted by its own finished event with a delay.
TEST(TransformAnimation, LoopRestartedFromItsFinishedEventPulses) {
    Engine engine;
    auto dormant = std::make_unique<SceneObject>("PlayButton");
    dormant->AddComponent<ui::RectTransform>();
    auto* pulse = dormant->AddComponent<ZAROZURIV::UI::BrixUITransformAnimation>();
    ASSERT_TRUE(uitest::SetField(*pulse, "targetScaleOffset", Vector3(0.1f, 0.1f, 0.1f)));
    ASSERT_TRUE(uitest::SetField(*pulse, "scaleSpeed", 2.0f));
    ASSERT_TRUE(uitest::SetField(*pulse, "wrapMode", Value(int32_t(UIAnimationWrapMode::Loop))));
    uitest::EventField(*pulse, "onAnimationFinished")
        ->AddPersistentCall(pulse, "Play", Value(0.4f));
    SceneObject* button = engine.Place(std::move(dormant));
    const auto scale = [&] { return button->localScale().x; };

    engine.Step(0.1f);  // the activation start (zero delay)
    ASSERT_TRUE(pulse->isPlaying());
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    engine.Step(0.1f);  // finishes, snaps back, and asks to play again in 0.4 s
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(pulse->shouldPlay());
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_FALSE(pulse->isPlaying());
    engine.Step(0.1f);
    EXPECT_TRUE(pulse->isPlaying());
    engine.Step(0.1f);
    EXPECT_GT(scale(), 1.0f);
}

}  // namespace
