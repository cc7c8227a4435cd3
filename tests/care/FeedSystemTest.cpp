// The feeding mini-game: pouring on the scaled clock, the judgement of each
// release with its inclusive 0.1 tolerance, the container test with its
// inclusive 0.25 tolerance, and the sequence of feeds to the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/FeedSystem.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using namespace platform;
using Game::Feed;
using Game::FeedSystem;
using Lines = std::vector<std::string>;

namespace {

constexpr float kFrame = 0.02f;

// Three feeds with targets 0.5, 1.2 and 0.8 on a fill bar of 0..2, and a
// record of every outcome in the order raised.
class FeedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fill = MakeSlider("FillBar", 0, 2);
        container = MakeSlider("Container", 0, 1);
        target = MakeSlider("Target", 0, 2);
        anim = engine.CreateObject("Pouring")->AddComponent<TimelinePlayer>();
        for (float t : {0.5f, 1.2f, 0.8f}) {
            Feed* f = engine.CreateObject("Feed")->AddComponent<Feed>();
            f->targetValue = t;
            feeds.push_back(f);
        }
        // Authored references are in place before the system first activates.
        systemObject = engine.CreateObject("FeedSystem");
        systemObject->SetActive(false);
        sys = systemObject->AddComponent<FeedSystem>();
        for (Feed* f : feeds) sys->feeds.push_back(f);
        sys->feedValueSlider = fill;
        sys->feedContainerSlider = container;
        sys->targetValue = target;
        sys->feedAnim = anim;
        Record(sys->onFailed, "failed");
        Record(sys->onCorrectAmount, "correct");
        Record(sys->onWin, "win");
        systemObject->SetActive(true);
    }

    ui::Slider* MakeSlider(const char* name, float min, float max) {
        auto* s = engine.CreateObject(name)->AddComponent<ui::Slider>();
        s->minValue(min);
        s->maxValue(max);
        return s;
    }
    void Record(BindableEvent<>& e, std::string what) {
        e.AddListener(&e, [this, what] { outcomes.push_back(what); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Releases the current feed with the fill bar at exactly `value`.
    void ReleaseAt(float value) {
        fill->value(value);
        sys->SetNextFeed(feeds[size_t(sys->currentFeedIndex)]);
    }
    Feed* Current() { return feeds[size_t(sys->currentFeedIndex)]; }
    // Judges the current feed correct and moves the container on to the next.
    void PassCurrent() {
        ReleaseAt(Current()->targetValue);
        container->value(float(sys->currentFeedIndex));
    }

    Engine engine;
    ui::Slider *fill = nullptr, *container = nullptr, *target = nullptr;
    TimelinePlayer* anim = nullptr;
    std::vector<Feed*> feeds;
    SceneObject* systemObject = nullptr;
    FeedSystem* sys = nullptr;
    Lines outcomes;
};

TEST_F(FeedTest, ActivationStartsAtTheFirstFeedWithTheContainerRangeSetForTheFeeds) {
    EXPECT_EQ(container->maxValue(), 2.0f);
    EXPECT_EQ(sys->currentFeedIndex, 0);
    EXPECT_EQ(fill->value(), 0.0f);
    EXPECT_EQ(target->value(), 0.5f);

    // Reactivation restarts the sequence but leaves the container and pouring alone.
    PassCurrent();
    container->value(0.9f);
    sys->Feed(feeds[1]);
    ASSERT_TRUE(sys->isFeeding);
    fill->value(0.3f);
    systemObject->SetActive(false);
    systemObject->SetActive(true);
    EXPECT_EQ(sys->currentFeedIndex, 0);
    EXPECT_EQ(fill->value(), 0.0f);
    EXPECT_EQ(target->value(), 0.5f);
    EXPECT_EQ(container->value(), 1.0f);
    EXPECT_TRUE(sys->isFeeding);
}

TEST_F(FeedTest, PouringFillsAtTheFeedSpeedOnScaledTimeAndOnlyWhilePouring) {
    sys->Feed(feeds[0]);
    EXPECT_TRUE(sys->isFeeding);
    EXPECT_TRUE(anim->playing());
    Frames(1);
    EXPECT_FLOAT_EQ(fill->value(), 0.015f);
    Frames(9);
    EXPECT_NEAR(fill->value(), 0.15f, 1e-5f);

    Time::timeScale(0);  // paused: no pouring
    Frames(5);
    EXPECT_NEAR(fill->value(), 0.15f, 1e-5f);
    Time::timeScale(1);

    sys->StopFeeding();
    EXPECT_FALSE(sys->isFeeding);
    EXPECT_FALSE(anim->playing());
    Frames(5);
    EXPECT_NEAR(fill->value(), 0.15f, 1e-5f);

    // The bar's own maximum caps it; pouring goes on until released.
    sys->Feed(feeds[0]);
    Frames(200);
    EXPECT_EQ(fill->value(), 2.0f);
    EXPECT_TRUE(sys->isFeeding);
}

TEST_F(FeedTest, EachReleaseIsJudgedWithBothToleranceBoundsIncluded) {
    struct Case {
        const char* what;
        float offset;  // from the target
        Lines outcomes;
        int32_t indexAfter;
    };
    const Case cases[] = {
        {"on target", 0.0f, {"correct"}, 1},        {"exactly 0.1 short", -0.1f, {"correct"}, 1},
        {"exactly 0.1 over", 0.1f, {"correct"}, 1}, {"0.11 short", -0.11f, {}, 0},
        {"0.11 over", 0.11f, {"failed"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys->ResetFeed();
        outcomes.clear();
        const float t = feeds[0]->targetValue;
        fill->value(t + c.offset);
        sys->SetNextFeed(feeds[0]);
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(sys->currentFeedIndex, c.indexAfter);
        if (c.indexAfter == 1) {
            EXPECT_EQ(fill->value(), 0.0f);
            EXPECT_EQ(target->value(), feeds[1]->targetValue);
        } else {
            // The feed stays, and so does what was poured into it.
            EXPECT_FLOAT_EQ(fill->value(), t + c.offset);
            EXPECT_EQ(target->value(), t);
        }
    }
}

TEST_F(FeedTest, AnEarlyReleaseLetsThePlayerPourOnFromTheSameAmount) {
    sys->Feed(feeds[0]);
    Frames(26);  // 0.39: more than 0.1 short of 0.5
    sys->SetNextFeed(feeds[0]);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(sys->isFeeding);
    EXPECT_FALSE(anim->playing());
    const float poured = fill->value();
    EXPECT_NEAR(poured, 0.39f, 1e-4f);

    sys->Feed(feeds[0]);
    Frames(4);
    EXPECT_NEAR(fill->value(), poured + 0.06f, 1e-4f);
    sys->SetNextFeed(feeds[0]);
    EXPECT_EQ(outcomes, (Lines{"correct"}));
    EXPECT_EQ(sys->currentFeedIndex, 1);
}

TEST_F(FeedTest, ThreeCorrectFeedsRaiseThreeCorrectAmountsThenOneWin) {
    PassCurrent();
    PassCurrent();
    EXPECT_EQ(outcomes, (Lines{"correct", "correct"}));
    ReleaseAt(feeds[2]->targetValue);
    EXPECT_EQ(outcomes, (Lines{"correct", "correct", "correct", "win"}));

    // The last feed stays current, so a further correct release wins again.
    EXPECT_EQ(sys->currentFeedIndex, 2);
    ReleaseAt(feeds[2]->targetValue + 0.05f);
    EXPECT_EQ(outcomes, (Lines{"correct", "correct", "correct", "win", "correct", "win"}));

    // Over-filling the last feed fails without a win.
    outcomes.clear();
    ReleaseAt(feeds[2]->targetValue + 0.2f);
    EXPECT_EQ(outcomes, (Lines{"failed"}));
}

TEST_F(FeedTest, PouringStartsOnlyForTheCurrentFeedWithTheContainerWithinAQuarter) {
    PassCurrent();  // feed 1 is current
    struct Case {
        float containerAt;
        bool accepted;
    };
    const Case cases[] = {{0.75f, true}, {0.7f, false}, {1.25f, true}, {1.3f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.containerAt);
        sys->StopFeeding();
        container->value(c.containerAt);
        sys->Feed(feeds[1]);
        EXPECT_EQ(sys->isFeeding, c.accepted);
        EXPECT_EQ(anim->playing(), c.accepted);
        EXPECT_EQ(container->value(), c.accepted ? 1.0f : c.containerAt);
    }

    // Another feed than the current one never starts pouring, wherever the container is.
    sys->StopFeeding();
    for (Feed* other : {feeds[0], feeds[2]}) {
        container->value(1.0f);
        sys->Feed(other);
        EXPECT_FALSE(sys->isFeeding);
        container->value(other == feeds[0] ? 0.0f : 2.0f);
        sys->Feed(other);
        EXPECT_FALSE(sys->isFeeding);
    }
}

// Every press of Pour for the current feed pours or says why it does not:
// the scoop away from the feed, or a bar already full. Presses for the other
// feeds (the button tries each) say nothing.
TEST_F(FeedTest, APressForTheCurrentFeedEitherPoursOrSaysWhyNot) {
    feeds[0]->notHereText = "Move the scoop over the hay first.";
    Lines said;
    sys->onPouring.AddListener(&said, [&] { said.push_back("pouring"); });
    sys->onCannotPour.AddListener(&said, [&](const std::string& why) { said.push_back(why); });
    struct Case {
        const char* name;
        float containerAt, fillAt;
        Lines expected;
    };
    const Case cases[] = {
        {"at the feed", 0.0f, 0.0f, {"pouring"}},
        {"scoop away", 1.0f, 0.0f, {"Move the scoop over the hay first."}},
        {"bar full", 0.2f, 2.0f, {sys->barFullText}},
        {"almost full", 0.0f, 1.99f, {"pouring"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys->StopFeeding();
        said.clear();
        container->value(c.containerAt);
        fill->value(c.fillAt);
        for (Feed* f : feeds) sys->Feed(f);
        EXPECT_EQ(said, c.expected);
        EXPECT_EQ(sys->isFeeding, c.expected == Lines{"pouring"});
    }
}

TEST_F(FeedTest, ReleasingAnotherFeedStopsPouringButJudgesNothing) {
    sys->Feed(feeds[0]);
    fill->value(feeds[0]->targetValue);
    sys->SetNextFeed(feeds[1]);
    EXPECT_FALSE(sys->isFeeding);
    EXPECT_FALSE(anim->playing());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(sys->currentFeedIndex, 0);
    sys->SetNextFeed(nullptr);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(FeedTest, ResetStartsOverWithTheContainerAtTheFirstFeed) {
    PassCurrent();
    PassCurrent();
    fill->value(0.4f);
    sys->ResetFeed();
    EXPECT_EQ(container->value(), 0.0f);
    EXPECT_EQ(sys->currentFeedIndex, 0);
    EXPECT_EQ(fill->value(), 0.0f);
    EXPECT_EQ(target->value(), 0.5f);
    sys->Feed(feeds[0]);
    EXPECT_TRUE(sys->isFeeding);
}

TEST_F(FeedTest, AnIndexOutsideTheFeedsIsIgnored) {
    PassCurrent();
    for (int32_t bad : {-1, 3, 100}) {
        sys->SetCurrentFeedIndex(bad);
        EXPECT_EQ(sys->currentFeedIndex, 1);
    }
}

}  // namespace
