// What a completed rewarded video pays: the reward table, the recorded index,
// one payment per requested video whichever network completes it, and the
// notifications that pay nothing.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/RewaredAdsEvents.h"

namespace ads_test {
namespace {

// The rows run on one game and add up: index 0 gives 1 gem (5 to 6), index 1 gives 50 coins (270
// to 320), index 2 gives 20 energy (100 to 120), and index 3 matches no reward and changes
// nothing.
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
    records[0]->energy(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Changed behind the bar's back: only a refresh shows it.
        records[0]->xp(records[0]->xp() + 1);
        // No network is ready, so this only records the index and arms the reward; GiveReward then
        // pays it directly, without a video. Each row has to arm again, because a payment uses the
        // reward up.
        controller->ShowRewardedAdChoice(c.index);
        controller->GiveReward();
        EXPECT_EQ(manager->currentCoins(), c.coins);
        EXPECT_EQ(manager->currentGems(), c.gems);
        EXPECT_EQ(records[0]->energy(), c.energy);
        EXPECT_EQ(ShownAnimations(), c.animations);
        // Index 3 pays nothing and refreshes nothing, so the bar still shows the old xp.
        const bool refreshed = c.index <= 2;
        EXPECT_EQ(Shown(stats->xp) == std::to_string(records[0]->xp()), refreshed);
        EXPECT_EQ(Shown(stats->coins), std::to_string(270 + (c.index >= 1 ? 50 : 0)));
    }
}

// The fake completes the video inside the show call, before that call returns. If the index were
// recorded only afterwards, the completion would pay nothing or the reward of the previous button.
TEST_F(Ads, TheRewardIsRecordedBeforeTheVideoIsAskedForSoAnAtOnceCompletionPaysIt) {
    AddFacade("");
    admob->onShowRewarded = [&] { admob->Raise("onRewardedVideoCompleted"); };
    RewaredAdsEvents buttons;
    // Totals run on from row to row: 270 + 50 coins, then 5 + 1 gems, then 50 coins more. Going
    // back to coins shows that each press replaces the recorded index.
    const struct {
        void (RewaredAdsEvents::*button)();
        int32_t coins, gems;
    } cases[] = {{&RewaredAdsEvents::ShowRewaredAdCoins, 320, 5},
                 {&RewaredAdsEvents::ShowRewaredAdGems, 320, 6},
                 {&RewaredAdsEvents::ShowRewaredAdCoins, 370, 6}};
    // Without this wait no handler is subscribed, and the raised completion would reach nobody.
    Run(3.1f);  // the rewarded refresh subscribes
    for (auto c : cases) {
        // The fake clears this flag on each show, so it is set again for every press.
        admob->rewardedReady = true;
        (buttons.*c.button)();
        EXPECT_EQ(manager->currentCoins(), c.coins);
        EXPECT_EQ(manager->currentGems(), c.gems);
    }
}

TEST_F(Ads, AVideoAskedForWhileNothingIsReadyStillRecordsItsRewardForTheNextCompletion) {
    AddFacade("");
    // The facade adds itself as a listener in this frame; without it, Finish below would notify no
    // one.
    Step(0.1f);
    Take();
    controller->ShowRewardedAdChoice(2);
    EXPECT_EQ(Take(), Calls{});  // nothing shown
    EXPECT_EQ(controller->indexNumber, 2);
    const int32_t energy = records[0]->energy();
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
    // Arms a single gem reward for the whole table. It must outlast the interstitial, failed and
    // skipped rows, be paid by the fifth row (5 to 6 gems) and be gone by the sixth.
    controller->ShowVideoNetworkRewardedAd(0);
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << c.placement << " " << int32_t(c.result));
        log.Clear();
        video->Finish(c.placement, c.result);
        EXPECT_EQ(manager->currentGems(), c.gems);
        EXPECT_EQ(log.Count(LogLevel::Warning, "The ad did not finish due to an error."),
                  c.warned ? 1u : 0u);
    }
    // Whether a reward is still owed is therefore kept apart from the index, which payment does
    // not reset.
    EXPECT_EQ(controller->indexNumber, 0);  // the index stays recorded
}

TEST_F(Ads,
       InVideoNetworkModeNoAdmobRewardedVideoIsLoadedAndTheCoinsButtonShowsTheRewardedPlacement) {
    AddFacade("", RewardedAdNetwork::VideoNetwork);
    // Long enough for the refreshes at 3, 11, 19 and 27 s that the AdMob mode would have made.
    Run(30);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("load rewarded", 0) == 0; }),
              0);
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
    // Destroys only the component; the facade on the same object stays subscribed and still
    // receives the event.
    engine->DestroyNow(controller);
    admob->Raise("onRewardedVideoCompleted");  // no controller: nothing
    EXPECT_EQ(manager->currentCoins(), 270);

    engine->DestroyNow(object);
    // The facade must take itself off both networks when it is destroyed, since they outlive it
    // and would otherwise call into a dead object.
    EXPECT_TRUE(admob->handlers.empty());
    EXPECT_TRUE(video->listeners.empty());
    // A new controller in a later scene registers; still nothing reaches it.
    auto* later = engine->CreateObject("Later")->AddComponent<RewardedVideoController>();
    EXPECT_EQ(RewardedVideoController::_instance.get(), later);
    // Arms 50 coins on the new controller, so a notification that still got through would show up
    // in the balance.
    later->ShowRewardedAdChoice(1);
    admob->Raise("onRewardedVideoCompleted");
    video->Finish("rewardedVideo", VideoShowResult::Finished);
    EXPECT_EQ(manager->currentCoins(), 270);
}

TEST_F(Ads, ALaterControllerStaysUnregisteredAndIsNotDestroyed) {
    AddFacade("");
    SceneObject* other = engine->CreateObject("Other");
    auto* second = other->AddComponent<RewardedVideoController>();
    // Gives a destruction put off to the end of the frame time to happen: a later facade loses its
    // object that way, a later controller must not.
    Step(0.1f);
    EXPECT_EQ(RewardedVideoController::_instance.get(), controller);
    EXPECT_EQ(second->sceneObject(), other);
    EXPECT_TRUE(Ref<SceneObject>(other));
}

}  // namespace
}  // namespace ads_test
