// Routines: each wait under time scale 1 and 0, stopping (also from inside),
// ending with the object's deactivation or destruction, nested routines.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

// Checks in which frame a waiting coroutine resumes by stepping an engine, normally by 0.1 s, and
// looking at what the body has written. A routine is started through a component, and Host is an
// empty one for that purpose. The body runs at once up to its first wait, and later steps resume
// it. Bodies report through references to a log, counter or flag in the test, which must stay
// alive as long as the routine can still be resumed. The activeCount checks then show whether a
// finished or stopped routine has really been let go.
struct Host : Component {};

enum class WaitKind { Scaled, Real, Next, End };

// The log shows the state of the one wait: one entry means still waiting, two mean resumed. The
// reference is kept in the coroutine, so the caller's vector must outlive it.
Routine WaitOnce(WaitKind kind, float seconds, std::vector<std::string>& log) {
    log.push_back("begin");
    switch (kind) {
        case WaitKind::Scaled: co_await WaitSeconds{seconds}; break;
        case WaitKind::Real: co_await WaitRealSeconds{seconds}; break;
        case WaitKind::Next: co_await NextFrame{}; break;
        case WaitKind::End: co_await EndOfFrame{}; break;
    }
    log.push_back("end");
}

// Never returns by itself, so it ends only when it is stopped or its object goes. It counts once
// on starting and once per resumed frame, so n is 2 after the start and one step.
Routine Counter(int& n) {
    while (true) {
        ++n;
        co_await NextFrame{};
    }
}

struct WaitCase {
    const char* name;
    WaitKind kind;
    float seconds;
    float timeScale;
    int framesUntilResume;  // -1: never within 50 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeAfterTheExpectedFrames) {
    const WaitCase& c = GetParam();
    Engine engine;
    // Set before the routine starts, so that the whole wait runs under this scale.
    engine.time().timeScale = c.timeScale;
    Host* host = engine.CreateObject("H")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(WaitOnce(c.kind, c.seconds, log));
    ASSERT_EQ(log, std::vector<std::string>{"begin"});  // ran at once up to its wait

    int frames = 0;
    // The longest wait expected to end takes 6 frames, so a routine still waiting after 50 is
    // taken as one that never resumes.
    while (log.size() == 1 && frames < 50) {
        engine.Step(0.1f);
        ++frames;
    }
    if (c.framesUntilResume < 0)
        EXPECT_EQ(log.size(), 1u) << c.name;
    else
        EXPECT_EQ(frames, c.framesUntilResume) << c.name;
    // A wait that cannot end keeps its routine active, while one that has resumed and run out must
    // be gone.
    EXPECT_EQ(engine.routines().activeCount(), c.framesUntilResume < 0 ? 1u : 0u);
}

// The counts follow from steps of 0.1 s. A scaled wait of 0.3 s takes 3 frames at scale 1 and 6 at
// scale 0.5, where a frame adds 0.05 s, and it never ends at scale 0. The other waits ignore the
// scale, so the real 0.3 s takes 3 frames even when paused.
INSTANTIATE_TEST_SUITE_P(
    AllWaits, RoutineWaits,
    ::testing::Values(WaitCase{"scaled 0.3s", WaitKind::Scaled, 0.3f, 1, 3},
                      WaitCase{"scaled 0s lasts a frame", WaitKind::Scaled, 0, 1, 1},
                      WaitCase{"scaled, paused", WaitKind::Scaled, 0.3f, 0, -1},
                      WaitCase{"scaled, half speed", WaitKind::Scaled, 0.3f, 0.5f, 6},
                      WaitCase{"real 0.3s", WaitKind::Real, 0.3f, 1, 3},
                      WaitCase{"real, paused", WaitKind::Real, 0.3f, 0, 3},
                      WaitCase{"next frame", WaitKind::Next, 0, 1, 1},
                      WaitCase{"next frame, paused", WaitKind::Next, 0, 0, 1},
                      WaitCase{"end of frame", WaitKind::End, 0, 1, 1},
                      WaitCase{"end of frame, paused", WaitKind::End, 0, 0, 1}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "scaled 0.3s"
        // becomes "scaled_0_3s". The results must also differ from one another.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Routine, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    struct Order : Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    std::vector<std::string> log;
    o->AddComponent<Order>()->log = &log;
    engine.Step(0.1f);  // Order starts
    log.clear();
    // The log comes in as a parameter, which the coroutine keeps. A capture would live in the
    // lambda object and be lost if the routine outlived it.
    auto body = [](std::vector<std::string>& l) -> Routine {
        co_await EndOfFrame{};
        l.push_back("end");
    };
    o->AddComponent<Host>()->StartRoutine(body(log));
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST(Routine, NextFrameWaitMadeInUpdateLastsUntilTheNextFrame) {
    struct Starter : Component {
        int* n = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            // Without this flag each Update would start one more counter and n would grow too
            // fast.
            done = true;
            StartRoutine(Counter(*n));
        }
    };
    Engine engine;
    int n = 0;
    engine.CreateObject("O")->AddComponent<Starter>()->n = &n;
    engine.Step(0.1f);
    // The one count comes from the start inside Update. If the wait ended in the same frame, n
    // would already be 2.
    EXPECT_EQ(n, 1);
    engine.Step(0.1f);
    EXPECT_EQ(n, 2);
}

TEST(Routine, WaitUntilDoneResumesTheFrameAfterTheLoadCompletes) {
    Engine engine;
    engine.scenes().SetSceneList({{"Next", [](Scene&, std::string&) { return true; }}});
    SceneObject* keeper = engine.CreateObject("Keeper");
    // The load replaces the current scene, so without this mark the host would be destroyed with
    // it and its routine would end before it could resume.
    engine.MarkPersistent(keeper);
    Host* host = keeper->AddComponent<Host>();
    auto load = engine.scenes().LoadScene(0);
    // Holds the load open for three frames, to show that the routine waits for the load and not
    // for a number of frames.
    load->allowActivation = false;
    bool resumed = false;
    // Taken by value, so the waiting coroutine holds its own share of the handle.
    auto body = [](std::shared_ptr<LoadHandle> h, bool& flag) -> Routine {
        co_await WaitUntilDone{h};
        flag = true;
    };
    host->StartRoutine(body(load, resumed));
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_FALSE(resumed);
    load->allowActivation = true;
    engine.Step(0.1f);  // activates at the end of this frame
    EXPECT_FALSE(resumed);
    engine.Step(0.1f);
    EXPECT_TRUE(resumed);
}

TEST(Routine, EndsWithDeactivationAndDestructionButNotWithDisabling) {
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    Host* host = o->AddComponent<Host>();
    int n = 0;
    host->StartRoutine(Counter(n));
    engine.Step(0.1f);
    EXPECT_EQ(n, 2);

    host->enabled(false);
    engine.Step(0.1f);
    EXPECT_EQ(n, 3);  // a disabled component keeps its routines
    host->enabled(true);

    o->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(n, 3);
    o->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(n, 3);  // not restarted

    host->StartRoutine(Counter(n));
    EXPECT_EQ(n, 4);
    engine.Destroy(o);
    engine.Step(0.1f);  // destroyed at the end of this frame
    // Read after the step, because the routine may still run in the object's last frame. Only
    // growth after that would be wrong.
    const int atDestroy = n;
    engine.Step(0.1f);
    EXPECT_EQ(n, atDestroy);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST(Routine, StartOnAnInactiveObjectIsRefusedWithAnError) {
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    Host* host = o->AddComponent<Host>();
    o->SetActive(false);
    LogCapture log;
    int n = 0;
    // The body is not run even up to its first wait, so n stays 0, and the returned handle tests
    // false.
    EXPECT_FALSE(host->StartRoutine(Counter(n)));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Routine, StopFromOutsideAndFromInside) {
    Engine engine;
    Host* host = engine.CreateObject("O")->AddComponent<Host>();
    int n = 0;
    RoutineHandle h = host->StartRoutine(Counter(n));
    engine.Step(0.1f);
    host->StopRoutine(h);
    engine.Step(0.1f);
    EXPECT_EQ(n, 2);
    host->StopRoutine(h);  // stopping twice is harmless

    // A routine that deactivates its own object stops at once and safely.
    auto selfStop = [](Host* me, int& count) -> Routine {
        ++count;
        co_await NextFrame{};
        ++count;
        me->sceneObject()->SetActive(false);
        ++count;  // runs on until its next wait
        co_await NextFrame{};
        ++count;
    };
    int m = 0;
    host->StartRoutine(selfStop(host, m));
    engine.Step(0.1f);
    engine.Step(0.1f);
    // One count at the start and two in the first step. The fourth lies behind a wait that never
    // comes back.
    EXPECT_EQ(m, 3);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST(Routine, AwaitingARoutineRunsItToTheEndFirst) {
    Engine engine;
    Host* host = engine.CreateObject("O")->AddComponent<Host>();
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>& l) -> Routine {
        l.push_back("child begin");
        co_await WaitSeconds{0.2f};
        l.push_back("child end");
    };
    auto parent = [&child](std::vector<std::string>& l) -> Routine {
        l.push_back("parent begin");
        // The child starts inside the same call, up to its own wait. The parent goes on in the
        // very step in which the child ends, with no frame in between.
        co_await child(l);
        l.push_back("parent end");
    };
    RoutineHandle h = host->StartRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    engine.Step(0.1f);
    EXPECT_EQ(log.size(), 2u);
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));

    // Stopping the parent while the child waits ends both.
    log.clear();
    h = host->StartRoutine(parent(log));
    host->StopRoutine(h);
    // Longer than the child's 0.2 s wait, so a child left running would write its end here.
    engine.Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

}  // namespace
