// What a completed rewarded video pays: the reward table, the recorded index,
// one payment per requested video whichever network completes it, and the
// notifications that pay nothing.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/RewardedVideoButton.h"
#include "ads/RewaredAdsEvents.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/time/WallClock.h"

namespace ads_test {
namespace {

// The rows run in order on one wallet, so each states running totals and not what its own reward
// adds. Index 0 takes gems from 5 to 6, index 1 coins from 270 to 320, index 2 energy from 100 to
// 120, and index 3 changes nothing.
TEST_F(Ads, EachRewardIndexGrantsItsValuePlaysItsAnimationAndRefreshesTheBar) {
    AddFacade("");
    const struct {
        int32_t index;
        int32_t coins, gems, energy;
        std::vector<std::string> animations;
    } cases[] = {
        {0, 270, 6, 100, {"GemReward"}},
        {1, 320, 6, 100, {"CoinReward", "GemReward"}},
        {2, 320, 6, 120, {"CoinReward", "GemReward", "EnergyReward"}},
        {3, 320, 6, 120, {"CoinReward", "GemReward", "EnergyReward"}},
    };
    // A known starting energy lets the table state totals: 100 until index 2 adds 20.
    records[0]->energy(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Changed behind the bar's back: only a refresh shows it.
        records[0]->xp(records[0]->xp() + 1);
        // GiveReward takes no index. It pays the one recorded by this call, so the two must stay
        // in this order.
        controller->ShowRewardedAdChoice(c.index);
        controller->GiveReward();
        EXPECT_EQ(manager->currentCoins(), c.coins);
        EXPECT_EQ(manager->currentGems(), c.gems);
        EXPECT_EQ(records[0]->energy(), c.energy);
        // Animations stay shown from row to row, so the list grows. Its order is not the order of
        // payment: the gem is paid first, yet CoinReward heads the list.
        EXPECT_EQ(ShownAnimations(), c.animations);
        const bool refreshed = c.index <= 2;
        // The xp has just gone up by one, so the label matches the record only if the bar was
        // redrawn. Index 3 leaves the old number standing, and the comparison is then expected to
        // be false.
        EXPECT_EQ(Shown(stats->xp) == std::to_string(records[0]->xp()), refreshed);
        EXPECT_EQ(Shown(stats->coins), std::to_string(270 + (c.index >= 1 ? 50 : 0)));
    }
}

// The completion arrives inside the show call, before the button's method has returned. Were the
// index recorded after the show, a press would pay the reward of the press before it: the gems
// row, which follows a coins row, would add 50 coins in place of a gem.
TEST_F(Ads, TheRewardIsRecordedBeforeTheVideoIsAskedForSoAnAtOnceCompletionPaysIt) {
    AddFacade("");
    admob->onShowRewarded = [&] { admob->Raise("onRewardedVideoCompleted"); };
    RewaredAdsEvents buttons;
    const struct {
        void (RewaredAdsEvents::*button)();
        int32_t coins, gems;
    } cases[] = {{&RewaredAdsEvents::ShowRewaredAdCoins, 320, 5},
                 {&RewaredAdsEvents::ShowRewaredAdGems, 320, 6},
                 {&RewaredAdsEvents::ShowRewaredAdCoins, 370, 6}};
    Run(3.1f);  // the rewarded refresh subscribes
    // Totals carry over between presses: 270 + 50 = 320 coins, then a sixth gem, then 320 + 50 =
    // 370 coins.
    for (auto c : cases) {
        admob->rewardedReady = true;
        (buttons.*c.button)();
        EXPECT_EQ(manager->currentCoins(), c.coins);
        EXPECT_EQ(manager->currentGems(), c.gems);
    }
}

TEST_F(Ads, AVideoAskedForWhileNothingIsReadyStillRecordsItsRewardForTheNextCompletion) {
    AddFacade("");
    Step(0.1f);
    // Drops the calls made while the facade started, so the next Take holds what the choice itself
    // caused.
    Take();
    controller->ShowRewardedAdChoice(2);
    EXPECT_EQ(Take(), Calls{});  // nothing shown
    EXPECT_EQ(controller->indexNumber, 2);
    const int32_t energy = records[0]->energy();
    // The completion comes from a network that was never asked to show anything. It still pays,
    // because the reward is looked up by the recorded index: 2 is worth 20 energy.
    video->Finish("rewardedVideo", VideoShowResult::Finished);
    EXPECT_EQ(records[0]->energy(), energy + 20);
}

TEST_F(Ads, VideoNetworkResultsFinishedPaysOnlyForTheRewardedPlacementFailedWarnsSkippedIsQuiet) {
    AddFacade("");
    Step(0.1f);
    LogCapture log;
    const struct {
        const char* placement;
        VideoShowResult result;
        int32_t gems;
        bool warned;
    } cases[] = {
        {"video", VideoShowResult::Finished, 5, false},  // an interstitial watched to the end
        {"video", VideoShowResult::Failed, 5, true},
        {"rewardedVideo", VideoShowResult::Failed, 5, true},
        {"rewardedVideo", VideoShowResult::Skipped, 5, false},
        {"rewardedVideo", VideoShowResult::Finished, 6, false},
        {"rewardedVideo", VideoShowResult::Finished, 6, false},  // repeated: paid already
    };
    // One request serves all six rows. The Failed and Skipped results leave it open, the first
    // Finished for rewardedVideo takes gems from 5 to 6, and the second finds nothing left to pay.
    // A request inside the loop would give the last row a payment of its own.
    controller->ShowVideoNetworkRewardedAd(0);
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << c.placement << " " << int32_t(c.result));
        // Cleared per row, so a warning from the row before is not counted again.
        log.Clear();
        video->Finish(c.placement, c.result);
        EXPECT_EQ(manager->currentGems(), c.gems);
        EXPECT_EQ(log.Count(LogLevel::Warning, "The ad did not finish due to an error."),
                  c.warned ? 1u : 0u);
    }
    EXPECT_EQ(controller->indexNumber, 0);  // the index stays recorded
}

TEST_F(Ads,
       InVideoNetworkModeNoAdmobRewardedVideoIsLoadedAndTheCoinsButtonShowsTheRewardedPlacement) {
    AddFacade("", RewardedAdNetwork::VideoNetwork);
    // Long enough for the rewarded refresh, which other tests here see at work after 3.1 s, to
    // come round several times.
    Run(30);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("load rewarded", 0) == 0; }),
              0);
    // With no handler subscribed, an AdMob completion has no way to reach the wallet in this mode.
    EXPECT_TRUE(admob->handlers.empty());
    video->rewardedReady = true;
    Take();
    RewaredAdsEvents().ShowRewaredAdCoins();
    EXPECT_EQ(Take(), Calls{"video rewardedVideo"});
    video->Finish("rewardedVideo", VideoShowResult::Finished);
    EXPECT_EQ(manager->currentCoins(), 320);
}

TEST_F(Ads, NotificationsAfterTheFacadeIsGoneAndCompletionsWithoutAControllerPayNothing) {
    AddFacade("");
    Run(3.1f);
    controller->ShowRewardedAdChoice(1);
    SceneObject* object = ads->sceneObject();
    // Only the controller goes. The facade is still subscribed, so the completion below is
    // delivered and must cope with having nobody to pay.
    engine->DestroyNow(controller);
    admob->Raise("onRewardedVideoCompleted");  // no controller: nothing
    EXPECT_EQ(manager->currentCoins(), 270);

    // Destroying the facade's object must remove its subscriptions from both networks, or they
    // would go on calling a destroyed component.
    engine->DestroyNow(object);
    EXPECT_TRUE(admob->handlers.empty());
    EXPECT_TRUE(video->listeners.empty());
    // A new controller in a later scene registers; still nothing reaches it.
    auto* later = engine->CreateObject("Later")->AddComponent<RewardedVideoController>();
    EXPECT_EQ(RewardedVideoController::_instance.get(), later);
    // The reward is recorded, so a completion that did arrive would be paid. The unchanged 270
    // coins therefore show that the link from the networks is gone.
    later->ShowRewardedAdChoice(1);
    admob->Raise("onRewardedVideoCompleted");
    video->Finish("rewardedVideo", VideoShowResult::Finished);
    EXPECT_EQ(manager->currentCoins(), 270);
}

// Daily allowance: a fixed calendar clock, a fresh one after each test.
class DailyVideos : public Ads {
  protected:
    // Noon, so a day later and a day back are plain days.
    static constexpr int64_t kNoon = 1798804800;  // 2027-01-01 12:00 UTC
    void SetUp() override {
        Ads::SetUp();
        // The clock is fixed before the facade is added and before any video is watched, so the
        // days that get stored all follow from kNoon.
        WallClock::SetFixed(kNoon);
        AddFacade("");
        Run(3.1f);  // the rewarded refresh subscribes
        admob->onShowRewarded = [&] { admob->Raise("onRewardedVideoCompleted"); };
    }
    void TearDown() override {
        // The fixed time is set through static calls and would otherwise carry over into the tests
        // that run after this one.
        WallClock::Reset();
        Ads::TearDown();
    }
    // A coins video asked for while one is ready; true when one was shown.
    bool WatchCoins() {
        // Readiness is granted before the press, so a refusal can come only from the allowance.
        // The Take that follows drops older calls, which lets a non-empty list after the press
        // mean that a video was shown.
        admob->rewardedReady = true;
        Take();
        RewaredAdsEvents().ShowRewaredAdCoins();
        return !Take().empty();
    }
};

TEST_F(DailyVideos, EachRewardAllowsItsDailyLimitAndAnotherDayOrAClockSetBackNeverGivesMore) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(WatchCoins()) << i;
    EXPECT_EQ(manager->currentCoins(), 270 + 5 * 50);
    EXPECT_EQ(controller->VideosLeft(1), 0);
    EXPECT_EQ(controller->VideosLeft(0), 5);  // each reward counts apart
    // The sixth press finds a video ready and is still refused; the coins stay at 270 + 250 = 520.
    EXPECT_FALSE(WatchCoins());
    EXPECT_EQ(manager->currentCoins(), 270 + 5 * 50);
    EXPECT_EQ(controller->SecondsToNextVideo(1), WallClock::SecondsToNextLocalDay());
    EXPECT_EQ(controller->SecondsToNextVideo(0), 0);
    using ZAROZURIV::DataManagement::BrixPlayerPrefs;
    // The count and its day are kept in the preferences under keys that contain the reward's
    // index, which is what keeps the rewards apart and lets a new controller carry on.
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("RewardedVideo1Watched"), 5);
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("RewardedVideo1Day"), WallClock::LocalDay());

    const struct {
        const char* name;
        int64_t offset;  // from noon of the day the five were watched
        int32_t left;
    } days[] = {
        {"a day back", -86400, 0},
        {"two days back", -2 * 86400, 0},
        {"the same day, later", 6 * 3600, 0},
        {"the next day", 86400, 5},
    };
    // The next day has to be the last row: its video starts a new count under a new day, and the
    // rows before it rely on the five already watched.
    for (auto d : days) {
        SCOPED_TRACE(d.name);
        WallClock::SetFixed(kNoon + d.offset);
        EXPECT_EQ(controller->VideosLeft(1), d.left);
        EXPECT_EQ(WatchCoins(), d.left > 0);
        // The wait is the rest of the shown day plus one whole day for each day the clock went
        // back: -(-172800) / 86400 = 2 for two days.
        if (d.offset < 0) {  // held until the day after the one they were watched on
            EXPECT_EQ(controller->SecondsToNextVideo(1),
                      WallClock::SecondsToNextLocalDay() + (-d.offset / 86400) * 86400);
        }
    }
    // The last row watched one video on the new day, so 5 - 1 = 4 remain.
    EXPECT_EQ(controller->VideosLeft(1), 4);
    // A game started again reads the same count.
    auto* later = engine->CreateObject("Later")->AddComponent<RewardedVideoController>();
    EXPECT_EQ(later->VideosLeft(1), 4);
    // What is stored is the number watched, not the number left, so a changed limit takes effect
    // at once: 3 - 1 = 2.
    later->dailyLimit = 3;
    EXPECT_EQ(later->VideosLeft(1), 2);
}

TEST_F(DailyVideos, TheButtonShowsWhatIsLeftThenGreysAndSaysWhenTheNextVideoComes) {
    SceneObject* o = engine->CreateObject("Coins");
    // Kept inactive until its fields are set, so the component does not start without its button
    // and label.
    o->SetActive(false);
    auto* b = o->AddComponent<Game::RewardedVideoButton>();
    b->reward = 1;
    b->button = o->AddComponent<ui::Button>();
    b->status = engine->CreateObject("Status", o)->AddComponent<ui::Text>();
    o->SetActive(true);
    EXPECT_EQ(b->status->text(), "5 left today");
    WatchCoins();
    Step(0.1f);  // a payment shows at once
    EXPECT_EQ(b->status->text(), "4 left today");
    for (int i = 0; i < 4; ++i) WatchCoins();
    Step(0.1f);
    EXPECT_FALSE(b->button->interactable());
    EXPECT_EQ(b->status->text(), "Next in " + b->Wait(WallClock::SecondsToNextLocalDay()));
    WallClock::SetFixed(kNoon + 86400);
    Run(1.1f);  // looked at again within a second
    EXPECT_TRUE(b->button->interactable());
    EXPECT_EQ(b->status->text(), "5 left today");

    // From an hour up, leftover seconds are dropped: 43170 s reads 11 h 59 min. Below an hour,
    // minutes are rounded up, so 61 s reads 2 min and 3599 s reads 60 min. Below a minute it
    // counts seconds, with 1 s as the least.
    const struct {
        int64_t seconds;
        const char* text;
    } waits[] = {{11 * 3600 + 59 * 60 + 30, "11 h 59 min"}, {3600, "1 h 0 min"},
                 {3599, "60 min"}, {61, "2 min"}, {60, "1 min"}, {59, "59 s"}, {0, "1 s"}};
    for (auto w : waits) EXPECT_EQ(b->Wait(w.seconds), w.text) << w.seconds;
}

TEST_F(DailyVideos, AVideoClosedBeforeItsEndPaysNothingAndSaysSoOnce) {
    int missed = 0;
    controller->onRewardMissed.AddListener(controller, [&] { ++missed; });
    // The hook from SetUp would complete each video at once; without it, the rows decide how a
    // video ends.
    admob->onShowRewarded = nullptr;
    const struct {
        const char* name;
        std::vector<const char*> events;  // AdMob's, or "video:" + a VideoNetwork result
        int32_t coins;
        int missed;
    } cases[] = {
        {"watched", {"onRewardedVideoCompleted", "onRewardedVideoClosed"}, 50, 0},
        {"closed early", {"onRewardedVideoClosed"}, 0, 1},
        {"skipped on VideoNetwork", {"video:skipped"}, 0, 1},
        {"VideoNetwork finished", {"video:finished"}, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t coins = manager->currentCoins();
        missed = 0;
        // Each row needs a request of its own. With the one after the loop that makes five, which
        // stays within the daily allowance.
        WatchCoins();
        for (const char* e : c.events) {
            const std::string event = e;
            if (event == "video:skipped")
                video->Finish("rewardedVideo", VideoShowResult::Skipped);
            else if (event == "video:finished")
                video->Finish("rewardedVideo", VideoShowResult::Finished);
            else
                admob->Raise(event);
        }
        // Coins add up over the rows, so the gain is measured from the row's start. In the watched
        // row the close follows a payment and must not count as a miss.
        EXPECT_EQ(manager->currentCoins() - coins, c.coins);
        EXPECT_EQ(missed, c.missed);
    }
    // A skipped interstitial owes nothing.
    missed = 0;
    WatchCoins();
    admob->Raise("onRewardedVideoCompleted");
    video->Finish("video", VideoShowResult::Skipped);
    EXPECT_EQ(missed, 0);
}

TEST_F(Ads, ALaterControllerStaysUnregisteredAndIsNotDestroyed) {
    AddFacade("");
    SceneObject* other = engine->CreateObject("Other");
    auto* second = other->AddComponent<RewardedVideoController>();
    // A frame passes first, so that a removal put off until the end of a frame would show in the
    // checks.
    Step(0.1f);
    EXPECT_EQ(RewardedVideoController::_instance.get(), controller);
    EXPECT_EQ(second->sceneObject(), other);
    EXPECT_TRUE(Ref<SceneObject>(other));
}

}  // namespace
}  // namespace ads_test
