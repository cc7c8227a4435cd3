// The toolkit's loader: the eased steady fill, a load that fails, a paused
// game, and the wiring component.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "scenes/BrixSceneManager.h"
#include "scenes/SceneLoader.h"

using namespace platform;
using ZAROZURIV::LevelManagement::BrixSceneManager;
using ZAROZURIV::Utils::MiniComponents::LevelManagement::SceneLoader;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Three scenes by index: 0 and 1 load, 2 fails in its builder. The manager, screen and bar sit
// under one persistent root, so the test's pointers to them outlive each scene change.
struct BrixFixture : ::testing::Test {
    void SetUp() override {
        auto plain = [](Scene& s, std::string&) {
            s.CreateRoot("Plain");
            return true;
        };
        engine.scenes().SetSceneList(
            {{"Start", plain}, {"Next", plain}, {"Broken", [](Scene&, std::string& e) {
                                                     e = "bad file";
                                                     return false;
                                                 }}});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        SceneObject* root = engine.CreateObject("Loader");
        engine.MarkPersistent(root);
        screen = engine.CreateObject("Screen", root);
        screen->SetActive(false);
        bar = engine.CreateObject("Bar", screen)->AddComponent<ui::Image>();
        m = root->AddComponent<BrixSceneManager>();
        m->loadingScreen = screen;
        m->progressBar = bar;
    }
    // Returns the simulated seconds until the load ends. The limit keeps a load that never ends
    // from hanging the test; it then returns about 10, which the callers' checks reject.
    float RunUntilIdle(float limit = 10) {
        float t = 0;
        while (m->IsLoading() && t < limit) {
            engine.Step(kFrame);
            t += kFrame;
        }
        return t;
    }
    Engine engine;
    BrixSceneManager* m = nullptr;
    SceneObject* screen = nullptr;
    ui::Image* bar = nullptr;
};

TEST_F(BrixFixture, TheSteadyFillMovesAFixedShareOfTheRestEachFrameAlsoWhilePaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::timeScale(timeScale);
        m->useConsistentLoadingSpeed = true;
        m->consistentLoadingSpeed = 5;
        // Gives the engine a last frame of 1/60 s, which the immediate first step of LoadScene
        // uses.
        engine.Step(kFrame);
        // The first step comes at once, on the last frame's delta.
        m->LoadScene(1);
        EXPECT_TRUE(screen->activeSelf());
        // Speed 5 times 1/60 s is 1/12 of what is left: 0 goes to 0.0833, then 0.0833 + 0.9167 /
        // 12 = 0.1597. The same numbers must come out at time scale 0, so the fill can't depend on
        // scaled time.
        float expected = 1.0f / 12;
        EXPECT_NEAR(bar->fillAmount(), expected, 1e-5f);
        // With the immediate step these five make n = 6. Another 39 lead to 45, which the 40
        // frames expected below cover within the tolerance.
        for (int i = 0; i < 5; ++i) {
            engine.Step(kFrame);
            expected += (1 - expected) / 12;
            EXPECT_NEAR(bar->fillAmount(), expected, 1e-5f) << "frame " << i;
        }
        // (11/12)^n < 0.02 from n = 45; the scene activates at the end of that frame.
        EXPECT_NEAR(RunUntilIdle(), 40 * kFrame, 1.5f * kFrame);
        EXPECT_GT(bar->fillAmount(), 0.98f);
        EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
        EXPECT_FALSE(screen->activeSelf());
        // Back to scene 0, or the second round would find scene 1 active before its load had done
        // anything.
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    }
}

TEST_F(BrixFixture, WithoutTheSteadyFillTheBarShowsTheLoadsOwnProgress) {
    m->LoadScene(std::string("Next"));
    engine.Step(kFrame);
    EXPECT_NEAR(bar->fillAmount(), 0.0f, 1e-6f);  // read before the platform built it
    engine.Step(kFrame);
    RunUntilIdle();
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(BrixFixture, AFailedOrUnknownLoadEndsWithAnErrorAndTheScreenHidden) {
    for (bool steady : {true, false}) {
        m->useConsistentLoadingSpeed = steady;
        // Three ways to fail: a builder that returns false, an index past the three scenes, and a
        // name not in the list.
        for (auto request :
             std::vector<std::function<void()>>{[&] { m->LoadScene(2); }, [&] { m->LoadScene(7); },
                                                [&] { m->LoadScene(std::string("Nowhere")); }}) {
            LogCapture log;
            request();
            // A steady fill alone takes about 45 frames, 0.75 s, so a failure has to cut it short
            // instead of waiting for the bar.
            EXPECT_LT(RunUntilIdle(), 0.1f);
            EXPECT_EQ(log.Count(LogLevel::Error) >= 1, true);
            EXPECT_FALSE(screen->activeSelf());
            EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
        }
    }
}

TEST_F(BrixFixture, TheWiringComponentRestartsAndGoesOnAndIgnoresRequestsDuringALoad) {
    SceneLoader* loader = engine.CreateObject("Buttons")->AddComponent<SceneLoader>();
    loader->LoadNextScene();
    loader->LoadScene(2);  // ignored: a load runs
    RunUntilIdle();
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    // Made anew because the first "Buttons" object wasn't persistent and went with the old scene.
    loader = engine.CreateObject("Buttons")->AddComponent<SceneLoader>();
    // The index is 1 before and after a restart, so it can't prove a reload. This reference
    // turning empty while a new "Plain" exists does.
    Ref<SceneObject> old(engine.FindObject("Plain"));
    loader->RestartScene();
    RunUntilIdle();
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_FALSE(old);
    EXPECT_NE(engine.FindObject("Plain"), nullptr);
}

}  // namespace
