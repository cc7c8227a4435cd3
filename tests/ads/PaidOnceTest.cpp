// The whole chain on the simulated networks answering from their threads at
// random moments: reward buttons pressed again and again, videos that finish,
// skip, fail or are closed early, and the wallet grows by exactly one reward
// per completed video.
#include <gtest/gtest.h>

#include <random>

#include "AdsFixture.h"
#include "ads/RewaredAdsEvents.h"

namespace ads_test {
namespace {

class PaidOnce : public menu_test::Menu {};

TEST_F(PaidOnce, EveryCompletedRewardedVideoPaysItsCoinsExactlyOnce) {
    AdNetworks* networks = AdNetworks::Current();
    SimulatedAdMob* admob = networks->simulatedAdMob();
    SimulatedVideoNetwork* video = networks->simulatedVideoNetwork();
    ASSERT_TRUE(admob && video);
    for (SimulatedNetwork* n :
         {static_cast<SimulatedNetwork*>(admob), static_cast<SimulatedNetwork*>(video)}) {
        SimulatedNetworkSettings s = n->settings();
        s.loadDelay = 0.05;
        s.videoLength = 0.5;
        s.retryDelay = 0.2;
        s.fillRate = 0.7;
        n->settings(s);
        n->worker().jitter(50);
    }
    SceneObject* o = engine->CreateObject("Ads");
    o->SetActive(false);
    auto* facade = o->AddComponent<VantrelAds>();
    const AdSettings& ids = networks->settings();
    facade->admobAppID = ids.admob.appId;
    facade->admobRewardedID = facade->admobInterstitialID =
        ids.admob.ids.empty() ? "unit" : ids.admob.ids.back();
    facade->videoNetworkAdsID = ids.videoNetwork.appId;
    facade->rewardedAdNetwork = RewardedAdNetwork::Both;
    // Hundreds of videos in one day: the daily allowance is not what this is about.
    o->AddComponent<RewardedVideoController>()->dailyLimit = 1 << 20;
    o->SetActive(true);
    Log::enabled(false);

    std::mt19937 random(3);
    const AdShowOutcome outcomes[] = {AdShowOutcome::Player, AdShowOutcome::Finish,
                                      AdShowOutcome::Skip, AdShowOutcome::Fail};
    RewaredAdsEvents buttons;
    for (int frame = 0; frame < 6000; ++frame) {
        // Half the frames wait for the workers, the others take whatever has
        // arrived: answers land in random frames, but the workers keep up.
        networks->settle(random() % 2 == 0);
        // Like the player, who cannot reach the buttons under a full-screen ad.
        if (random() % 20 == 0 && !admob->shown() && !video->shown()) {
            admob->NextShow(outcomes[random() % 4]);
            video->NextShow(outcomes[random() % 4]);
            buttons.ShowRewaredAdCoins();
        }
        if (random() % 40 == 0) {
            admob->Close();
            video->Close();
        }
        Step(0.05f);
    }
    // Let what is still on its way arrive.
    admob->NextShow(AdShowOutcome::Empty);
    video->NextShow(AdShowOutcome::Empty);
    networks->settle(true);
    for (int frame = 0; frame < 40; ++frame) Step(0.05f);
    Log::enabled(true);

    int32_t completed = int32_t(admob->CountRequests("onRewardedVideoCompleted"));
    for (const std::string& r : video->requests()) completed += r == "finished";
    EXPECT_GT(completed, 10);
    EXPECT_EQ(manager->currentCoins(), 270 + 50 * completed);
}

}  // namespace
}  // namespace ads_test
