// CustomEventSequence and TimedEvent on the engine's virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "events/CustomEventSequence.h"
#include "events/TimedEvent.h"
#include "platform/scene/Engine.h"

using platform::Engine;
using platform::SceneObject;

namespace {

// Drives the two timer components frame by frame on a virtual clock and compares which events
// fired, and when, with exact lists. A Rig owns the engine, creates a component on a new object
// and hooks a recorder to its events; each test then alternates Run with calls such as StartTimer,
// Stop or SetActive. Recorded times are unscaled clock readings counted from 0, so they keep
// growing while a component is stopped, inactive or slowed by timeScale. All frames last half a
// second, so recorded times are multiples of 0.5.
constexpr float kFrame = 0.5f;

struct Fired {
    std::string what;
    double at;
    bool operator==(const Fired& o) const { return what == o.what && std::abs(at - o.at) < 1e-6; }
};
std::ostream& operator<<(std::ostream& os, const Fired& f) {
    return os << f.what << "@" << f.at;
}

// An engine whose clock starts at 0, and a record of what fired when.
struct Rig {
    Engine engine;
    std::vector<Fired> fired;

    void Record(platform::BindableEvent<>& e, std::string what) {
        e.AddListener(&e, [this, what] {
            fired.push_back({what, engine.time().realtimeSinceStartup});
        });
    }
    void Run(float seconds) {
        // Rounds to whole frames: 4.5 s gives 9 steps, and less than a quarter of a second gives
        // none.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) engine.Step(kFrame);
    }

    // Steps "s0", "s1", ... with the given delays.
    CustomEventSequence* MakeSequence(const std::vector<float>& delays, bool looping) {
        auto* seq = engine.CreateObject("Sequence")->AddComponent<CustomEventSequence>();
        seq->isLooping = looping;
        // Sized once before any listener is added: Record passes the address of each event, and a
        // later resize could move the steps.
        seq->sequenceEvents.resize(delays.size());
        for (size_t i = 0; i < delays.size(); ++i) {
            seq->sequenceEvents[i].name = "s" + std::to_string(i);
            seq->sequenceEvents[i].delay = delays[i];
            Record(seq->sequenceEvents[i].onEventRaied, "s" + std::to_string(i));
        }
        return seq;
    }

    TimedEvent* MakeTimer(float target) {
        auto* t = engine.CreateObject("Timer")->AddComponent<TimedEvent>();
        t->targetTime = target;
        Record(t->onTimerStart, "start");
        Record(t->onTimerFinished, "finish");
        return t;
    }
};

// ---- CustomEventSequence --------------------------------------------------

TEST(SequenceTest, FiresOneStepPerFrameAndDropsTheSurplusTime) {
    struct Case {
        bool looping;
        std::vector<Fired> expected;
        bool playingAfter;
        int32_t indexAfter;
    };
    // With delays 1, 0 and 2, s0 fires at 1.0. s1 has no delay but waits for the next frame, 1.5;
    // the half second that passed until then is not credited to s2, which fires at 1.5 + 2 = 3.5
    // and not at 3.0. When looping, s0 comes round at 4.5, the last frame run, which leaves index
    // 1.
    const Case cases[] = {
        {false, {{"s0", 1.0}, {"s1", 1.5}, {"s2", 3.5}}, false, 0},
        {true, {{"s0", 1.0}, {"s1", 1.5}, {"s2", 3.5}, {"s0", 4.5}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        Rig rig;
        auto* seq = rig.MakeSequence({1, 0, 2}, c.looping);
        seq->Play();
        rig.Run(4.5f);
        EXPECT_EQ(rig.fired, c.expected);
        EXPECT_EQ(seq->isPlaying, c.playingAfter);
        EXPECT_EQ(seq->currentSequenceEventIndex, c.indexAfter);
    }
}

TEST(SequenceTest, StoppedSequenceReplaysFromTheFirstStepWhenPlayedAgain) {
    Rig rig;
    auto* seq = rig.MakeSequence({0.5f, 0.5f}, false);
    seq->Play();
    rig.Run(2.0f);
    seq->Play();
    rig.Run(1.0f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"s0", 0.5}, {"s1", 1.0}, {"s0", 2.5}, {"s1", 3.0}}));
}

TEST(SequenceTest, CountsScaledTime) {
    Rig rig;
    auto* seq = rig.MakeSequence({1}, false);
    seq->Play();
    // Three seconds of frames at scale 0 add nothing to the count, yet the recorder's clock moves
    // on to 3.0. Hence s0, after two more seconds at half scale, is recorded at 5.0.
    rig.engine.time().timeScale = 0;
    rig.Run(3.0f);
    EXPECT_TRUE(rig.fired.empty());
    rig.engine.time().timeScale = 0.5f;
    rig.Run(2.0f);  // four frames of 0.25 scaled seconds
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"s0", 5.0}}));
}

TEST(SequenceTest, StopAndIndexChangesKeepTheCountedTime) {
    Rig rig;
    auto* seq = rig.MakeSequence({2, 1, 1.5f}, false);
    seq->Play();
    rig.Run(1.0f);  // 1 s counted towards s0
    seq->Stop();
    rig.Run(3.0f);
    EXPECT_TRUE(rig.fired.empty());
    EXPECT_FLOAT_EQ(seq->timeSinceLastSequenceEventExecuted, 1.0f);
    EXPECT_EQ(seq->currentSequenceEventIndex, 0);

    // Jumping to s2 (1.5 s) keeps the second already counted: it fires one frame after playing.
    seq->SetCurrentSequenceEventIndex(2);
    seq->Play();
    rig.Run(1.0f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"s2", 4.5}}));
    EXPECT_FALSE(seq->isPlaying);
}

TEST(SequenceTest, PlaysOnEveryActivationAndPausesWhileInactive) {
    Rig rig;
    auto* seq = rig.MakeSequence({1, 1}, false);
    // Switched off first so that the flag is in place before the activation that has to act on it.
    seq->object().SetActive(false);
    seq->playOnActivation = true;
    seq->object().SetActive(true);
    EXPECT_TRUE(seq->isPlaying);
    rig.Run(1.5f);  // s0 at 1.0, then 0.5 s towards s1
    seq->object().SetActive(false);
    rig.Run(2.0f);
    // The clock reads 3.5 now. The half second counted before the pause plus one frame makes up
    // s1's delay of 1, so it fires at 4.0.
    seq->object().SetActive(true);  // nothing is reset
    rig.Run(0.5f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"s0", 1.0}, {"s1", 4.0}}));

    // After it finished, the next activation plays it again from the first step.
    seq->object().SetActive(false);
    seq->object().SetActive(true);
    rig.Run(1.0f);
    EXPECT_EQ(rig.fired.back(), (Fired{"s0", 5.0}));
}

TEST(SequenceTest, EmptyListOrIndexOutsideTheListFiresNothing) {
    Rig rig;
    auto* empty = rig.MakeSequence({}, true);
    empty->Play();
    auto* outside = rig.MakeSequence({0.5f}, true);
    outside->SetCurrentSequenceEventIndex(3);
    outside->Play();
    rig.Run(2.0f);
    EXPECT_TRUE(rig.fired.empty());
    // The sequence was left playing while its index pointed past the list, so a valid index is
    // enough to make it fire without another Play.
    outside->SetCurrentSequenceEventIndex(0);
    rig.Run(0.5f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"s0", 2.5}}));
}

// ---- TimedEvent -----------------------------------------------------------

TEST(TimedEventTest, RunsOnRealTimeWhileTheGameIsPaused) {
    Rig rig;
    auto* timer = rig.MakeTimer(2);
    rig.engine.time().timeScale = 0;
    timer->StartTimer();
    rig.Run(3.0f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"start", 0.0}, {"finish", 2.0}}));
    EXPECT_FALSE(timer->isTimerPlaying);
    EXPECT_FLOAT_EQ(timer->currentTime, 2.0f);  // not reset on finishing
}

TEST(TimedEventTest, StartPauseResumeAndStop) {
    Rig rig;
    auto* timer = rig.MakeTimer(2);
    timer->StartTimer();
    rig.Run(1.0f);
    timer->StartTimer();  // already running: nothing, not even a restart
    timer->Pause();
    rig.Run(5.0f);
    EXPECT_FLOAT_EQ(timer->currentTime, 1.0f);
    timer->Resume();  // no second start
    rig.Run(1.0f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"start", 0.0}, {"finish", 7.0}}));

    // Resuming a finished timer finishes it again in the next frame.
    timer->Resume();
    rig.Run(0.5f);
    EXPECT_EQ(rig.fired.back(), (Fired{"finish", 7.5}));

    // Stop resets only a running timer.
    timer->StartTimer();
    rig.Run(0.5f);
    timer->Pause();
    timer->Stop();
    EXPECT_FLOAT_EQ(timer->currentTime, 0.5f);
    timer->Resume();
    timer->Stop();
    EXPECT_FALSE(timer->isTimerPlaying);
    EXPECT_FLOAT_EQ(timer->currentTime, 0.0f);
}

TEST(TimedEventTest, PlayOnActivationDoesNotRestartARunningTimer) {
    Rig rig;
    auto* timer = rig.MakeTimer(2);
    timer->object().SetActive(false);
    timer->playOnActivation = true;
    timer->object().SetActive(true);
    rig.Run(1.0f);
    // One second is counted by now; the three inactive seconds take the clock to 4.0 and the
    // missing second ends at 5.0, with no second start in the list.
    timer->object().SetActive(false);
    rig.Run(3.0f);  // not counted while inactive
    timer->object().SetActive(true);
    rig.Run(1.0f);
    EXPECT_EQ(rig.fired, (std::vector<Fired>{{"start", 0.0}, {"finish", 5.0}}));

    // A finished timer starts again on the next activation.
    timer->object().SetActive(false);
    timer->object().SetActive(true);
    EXPECT_EQ(rig.fired.back(), (Fired{"start", 5.0}));
    EXPECT_FLOAT_EQ(timer->currentTime, 0.0f);
}

}  // namespace
