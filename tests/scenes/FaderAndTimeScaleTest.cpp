// The screen fader on real time and the time-scale control with its audio pause.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/Fader.h"
#include "scenes/TimeScaleChanger.h"

using namespace platform;

namespace {

// Steps an Engine by hand, so that time passes only when a test says so. A fade is started by a
// call, moved on by Engine::Step and read back from the CanvasGroup on the same object. The
// time-scale test calls SetTimeScale and reads the outcome at once from Time and AudioListener.
constexpr float kFrame = 1.0f / 60.0f;

struct FaderFixture : ::testing::Test {
    void SetUp() override {
        SceneObject* overlay = engine.CreateObject("Overlay");
        group = overlay->AddComponent<ui::CanvasGroup>();
        group->alpha(0);
        group->blocksRaycasts(false);
        fader = overlay->AddComponent<Fader>();
        fader->destroyOnLoad = true;
        fader->fadeTimer = 1;
    }
    // Real seconds until the fade ends (at most `limit`).
    float RunUntilDone(float limit = 10) {
        float t = 0;
        // The limit keeps a fade that never ends from hanging the test; a fade already over gives
        // 0.
        while (fader->isFading && t < limit) {
            engine.Step(kFrame);
            t += kFrame;
        }
        return t;
    }
    Engine engine;
    ui::CanvasGroup* group = nullptr;
    Fader* fader = nullptr;
};

TEST_F(FaderFixture, FadesBlockInputWhileTheyRunAndLandExactlyOnTheirTarget) {
    fader->FadeOut();
    EXPECT_TRUE(group->blocksRaycasts());
    engine.Step(0.5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(group->blocksRaycasts());
    // Half of the one-second fade is left, about 30 frames; two frames of slack cover the last
    // whole step and the rounding in the sum.
    EXPECT_NEAR(RunUntilDone(), 0.5f, 2 * kFrame);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(group->blocksRaycasts());

    // Paused game: the fade runs on real time all the same.
    Time::timeScale(0);
    fader->FadeIn();
    EXPECT_NEAR(RunUntilDone(), 1.0f, 2 * kFrame);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(FaderFixture, AFadeThatTakesNoTimeEndsAtOnce) {
    // NaN needs its own case because a check such as timer <= 0 is false for it. No step is taken
    // here, so the fade must end inside the call.
    for (float timer : {0.0f, -3.0f, NAN}) {
        SCOPED_TRACE(timer);
        fader->fadeTimer = timer;
        fader->FadeOut();
        EXPECT_FALSE(fader->isFading);
        EXPECT_EQ(group->alpha(), 1.0f);
        EXPECT_FALSE(group->blocksRaycasts());
        fader->FadeIn();
        EXPECT_EQ(group->alpha(), 0.0f);
        EXPECT_FALSE(group->blocksRaycasts());
    }
}

TEST_F(FaderFixture, FadeInOutClearsThenDarkensAfterTheWaitInRealSeconds) {
    // At a quarter speed the 122 frames below are only 0.51 s of game time, so a wait on scaled
    // time would fail here.
    Time::timeScale(0.25f);
    fader->FadeInOut(2);
    EXPECT_EQ(fader->targetAlpha, 0.0f);
    for (int i = 0; i < 110; ++i) engine.Step(kFrame);  // 1.83 s
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(fader->targetAlpha, 0.0f);
    for (int i = 0; i < 12; ++i) engine.Step(kFrame);  // past 2 s
    EXPECT_EQ(fader->targetAlpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
    RunUntilDone();
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(FaderFixture, ANewFadeReplacesTheRunningOne) {
    fader->FadeOut();
    engine.Step(0.3f);
    fader->FadeIn();
    // The new fade starts from full alpha, not from the 0.3 reached so far, and so takes its whole
    // second.
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(RunUntilDone(), 1.0f, 2 * kFrame);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST(TimeScaleChanger, ClampsToZeroToOneAndPausesAudioOnlyAtZero) {
    Engine engine;
    auto* changer = engine.CreateObject("Controls")
                        ->AddComponent<ZAROZURIV::Utils::MiniComponents::Misc::TimeScaleChanger>();
    struct Case {
        float value, scale;
        bool paused;
    };
    // Audio pauses at a scale of exactly 0: 1e-30 still runs, while -2 and NaN end at 0. Running
    // cases follow paused ones, so lifting the pause is checked too.
    for (const Case& c : std::vector<Case>{{1.5f, 1, false},
                                           {-2, 0, true},
                                           {0.001f, 0.001f, false},
                                           {0, 0, true},
                                           {1e-30f, 1e-30f, false},
                                           {0.5f, 0.5f, false},
                                           {NAN, 0, true}}) {
        SCOPED_TRACE(c.value);
        changer->SetTimeScale(c.value);
        EXPECT_EQ(Time::timeScale(), c.scale);
        EXPECT_EQ(AudioListener::pause(), c.paused);
    }
}

}  // namespace
