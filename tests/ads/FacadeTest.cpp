// The ad facade: start-up and its refresh timers, a later facade, the static
// banner, interstitial and rewarded operations with AdMob tried first, and
// requests made while no facade is registered, and leaving the game.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/InterstitialHelper.h"
#include "platform/app/Application.h"
#include "utils/ExitGame.h"

namespace ads_test {
namespace {

// Start-up runs inside AddFacade, when it activates the object, so everything up to the first Step
// is checked without a frame having passed.
TEST_F(Ads, StartUpCopiesTheIdsRegistersStartsBothNetworksAndLoadsTheFirstInterstitial) {
    AddFacade("1");
    EXPECT_EQ(VantrelAds::CoreData.get(), ads);
    EXPECT_EQ(VantrelAds::_admobBannerID, "banner1");
    EXPECT_EQ(VantrelAds::_admobBigBannerID, "big1");
    EXPECT_EQ(VantrelAds::_admobInterstitialID, "inter1");
    EXPECT_EQ(VantrelAds::_admobRewardedID, "rewarded1");
    EXPECT_EQ(Take(), (Calls{"admob init app1", "video init game1", "load interstitial inter1"}));
    // The bridge's default request properties: every flag off, volume 100.
    const AdRequestProperties& p = admob->properties;
    EXPECT_FALSE(p.tagForChildDirectedTreatment || p.tagForUnderAgeOfConsent || p.muted ||
                 p.testing || p.nonPersonalizedOnly);
    EXPECT_EQ(p.appVolume, 100);
    EXPECT_TRUE(p.maxAdContentRating.empty() && p.keywords.empty());

    // The facade survives a scene load; its listener is added on start.
    EXPECT_TRUE(video->listeners.empty());
    // Only this first frame runs the facade's start, which adds it as a listener.
    Step(0.1f);
    EXPECT_EQ(video->listeners, std::vector<VideoNetworkListener*>{ads});
    ASSERT_TRUE(engine->scenes().LoadSceneNow(0));
    EXPECT_EQ(VantrelAds::CoreData.get(), ads);
}

// Each case plays a new game for 20.1 s and counts the load requests as they pile up in `calls`,
// which is therefore not emptied between the checks.
TEST_F(Ads, RefreshTimersLoadOnlyWhatIsNotReadyAndTheRewardedOneRunsOnlyForAdmobAndBoth) {
    const struct {
        RewardedAdNetwork network;
        int32_t rewardedLoads;  // in 20 s: at 3, 11 and 19 s
    } cases[] = {{RewardedAdNetwork::Admob, 3},
                 {RewardedAdNetwork::Both, 3},
                 {RewardedAdNetwork::VideoNetwork, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(int32_t(c.network));
        // The old game goes first, while `calls` exists, since its shutdown still records into it.
        // The new game needs its own fakes, and `ads` must be null because AddFacade stores its
        // pointers only then; otherwise it would keep pointing at the destroyed facade.
        engine.reset();
        ads = nullptr;
        Menu::Start();
        InstallFakes();
        AddFacade("", c.network);
        Take();
        // 49 steps of 0.1 s stop just short of the refresh at 5 s; the next two steps carry the
        // clock to 5.1 s.
        Run(4.9f);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "load interstitial inter"), 0);
        Run(0.2f);  // 5 s: the first interstitial refresh
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "load interstitial inter"), 1);
        admob->interstitialReady = true;  // a ready interstitial is not loaded again
        // Up to 15.1 s, any refresh finds the interstitial ready, so the count has to stay at 1.
        Run(10);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "load interstitial inter"), 1);
        admob->interstitialReady = false;
        // Not ready again, so the refresh that falls between 15.1 and 20.1 s raises the count to
        // 2.
        Run(5);  // 20.1 s
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "load interstitial inter"), 2);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "load rewarded rewarded"),
                  c.rewardedLoads);
        // However many loads, the rewarded events are subscribed once.
        EXPECT_EQ(admob->handlers.size(), c.rewardedLoads ? 1u : 0u);
    }
}

// Repeated loads must not add repeated subscriptions: with ten handlers, a single completion would
// be reported ten times.
TEST_F(Ads, TenRewardedRefreshesThenOneCompletedAdmobVideoPayOnce) {
    AddFacade("");
    controller->ShowRewardedAdChoice(1);  // nothing ready: only recorded
    // The first refresh comes at 3 s and nine more follow 8 s apart, so the tenth is at 3 + 72 =
    // 75 s. The extra 0.1 s makes sure that it has run.
    Run(3 + 8 * 9 + 0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "load rewarded rewarded"), 10);
    ASSERT_EQ(admob->handlers.size(), 1u);
    admob->Raise("onRewardedVideoStarted");
    // The first completion uses up the recorded reward, so the repeated one finds nothing to pay.
    // Started and closed pay nothing either, which leaves 270 + 50 = 320 coins.
    admob->Raise("onRewardedVideoCompleted");
    admob->Raise("onRewardedVideoCompleted");  // a repeated notification
    admob->Raise("onRewardedVideoClosed");
    EXPECT_EQ(manager->currentCoins(), 270 + 50);
}

// A second facade repeats the start-up and overwrites the shared ids, but the first stays
// registered and remains the only one with timers and a listener.
TEST_F(Ads, ALaterFacadeStartsTheNetworksAgainAndGoesAtTheEndOfItsFrameWithoutItsTimers) {
    AddFacade("1");
    Step(0.1f);
    Take();
    SceneObject* second = AddFacade("2")->sceneObject();
    // The reference turns false once the object is destroyed, while the raw pointer would dangle
    // after the next step.
    const Ref<SceneObject> secondRef(second);
    EXPECT_EQ(Take(), (Calls{"admob init app2", "video init game2", "load interstitial inter2"}));
    EXPECT_EQ(VantrelAds::CoreData.get(), ads);
    EXPECT_EQ(VantrelAds::_admobInterstitialID, "inter2");  // the copies hold the second's values
    Step(0.1f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(video->listeners, std::vector<VideoNetworkListener*>{ads});
    // The first facade is now 6.2 s old, so its rewarded refresh at 3 s and its interstitial
    // refresh at 5 s have each run once. Timers left over from the second facade would have added
    // a second pair of loads.
    Run(6);  // only the first facade's timers run, with the shared ids
    EXPECT_EQ(Take(), (Calls{"load rewarded rewarded2", "load interstitial inter2"}));
}

// Each recorded show reads: instance name, unit id, size, position number, margin. The positions
// count row by row from top left, 0, to bottom right, 8, so bottom center is 7.
TEST_F(Ads, BannerOperationsAskForTheirSizePositionAndInstanceName) {
    AddFacade("");
    Take();
    using Op = void (*)();
    // The operations are static, so plain function pointers can hold them; each one acts through
    // the registered facade.
    const struct {
        Op op;
        const char* call;
    } cases[] = {
        {&VantrelAds::ShowAdmobBannerTopLeft, "banner defaultBanner banner 320x50 0 0"},
        {&VantrelAds::ShowAdmobBannerTopCenter, "banner defaultBanner banner 320x50 1 0"},
        {&VantrelAds::ShowAdmobBannerTopRight, "banner defaultBanner banner 320x50 2 0"},
        {&VantrelAds::ShowAdmobBannerMiddleLeft, "banner defaultBanner banner 320x50 3 0"},
        {&VantrelAds::ShowAdmobBannerMiddleCenter, "banner defaultBanner banner 320x50 4 0"},
        {&VantrelAds::ShowAdmobBannerMiddleRight, "banner defaultBanner banner 320x50 5 0"},
        {&VantrelAds::ShowAdmobBannerBottomLeft, "banner defaultBanner banner 320x50 6 0"},
        {&VantrelAds::ShowAdmobBannerBottomCenter, "banner defaultBanner banner 320x50 7 0"},
        {&VantrelAds::ShowAdmobBannerBottomRight, "banner defaultBanner banner 320x50 8 0"},
        {&VantrelAds::ShowAdmobBigBannerTopLeft, "banner defaultBigBanner big 200x200 0 0"},
        {&VantrelAds::ShowAdmobBigBannerTopCenter, "banner defaultBigBanner big 200x200 1 0"},
        {&VantrelAds::ShowAdmobBigBannerTopRight, "banner defaultBigBanner big 200x200 2 0"},
        {&VantrelAds::ShowAdmobBigBannerMiddleLeft, "banner defaultBigBanner big 200x200 3 0"},
        {&VantrelAds::ShowAdmobBigBannerMiddleCenter, "banner defaultBigBanner big 200x200 4 0"},
        {&VantrelAds::ShowAdmobBigBannerMiddleRight, "banner defaultBigBanner big 200x200 5 0"},
        {&VantrelAds::ShowAdmobBigBannerBottomLeft, "banner defaultBigBanner big 200x200 6 0"},
        {&VantrelAds::ShowAdmobBigBannerBottomCenter, "banner defaultBigBanner big 200x200 7 0"},
        {&VantrelAds::ShowAdmobBigBannerBottomRight, "banner defaultBigBanner big 200x200 8 0"},
        {&VantrelAds::RemoveBanner, "remove defaultBanner"},
        {&VantrelAds::RemoveBigBanner, "remove defaultBigBanner"},
    };
    for (auto c : cases) {
        c.op();
        // Comparing the whole list also catches an operation that asks for more than its one
        // request.
        EXPECT_EQ(Take(), Calls{c.call});
    }
}

// Each row sets the readiness of both networks, runs one operation and expects at most one show.
// When both are ready, the combined operations must choose AdMob and leave the video network
// alone.
TEST_F(Ads, InterstitialsAndRewardedVideosTryAdmobFirstAndShowOnlyWhatIsReady) {
    AddFacade("");
    InterstitialHelper helper;
    using Op = void (*)();
    const struct {
        const char* name;
        Op op;
        bool admobReady, videoReady;
        const char* shown;  // nullptr: nothing
    } cases[] = {
        {"admob interstitial", &VantrelAds::ShowAdmobInterstitial, true, true,
         "admob interstitial"},
        {"admob interstitial", &VantrelAds::ShowAdmobInterstitial, false, true, nullptr},
        {"video interstitial", &VantrelAds::ShowVideoNetworkInterstitial, true, true,
         "video default"},
        {"video interstitial", &VantrelAds::ShowVideoNetworkInterstitial, true, false, nullptr},
        {"either interstitial", &VantrelAds::ShowAdmobVideoNetworkInterstitial, true, true,
         "admob interstitial"},
        {"either interstitial", &VantrelAds::ShowAdmobVideoNetworkInterstitial, false, true,
         "video default"},
        {"either interstitial", &VantrelAds::ShowAdmobVideoNetworkInterstitial, false, false,
         nullptr},
        {"admob rewarded", &VantrelAds::ShowAdmobRewardedAd, true, true, "admob rewarded"},
        {"admob rewarded", &VantrelAds::ShowAdmobRewardedAd, false, true, nullptr},
        {"video rewarded", &VantrelAds::ShowVideoNetworkRewardedAd, true, true,
         "video rewardedVideo"},
        {"video rewarded", &VantrelAds::ShowVideoNetworkRewardedAd, true, false, nullptr},
        {"either rewarded", &VantrelAds::ShowAdmobVideoNetworkRewardedAd, true, true,
         "admob rewarded"},
        {"either rewarded", &VantrelAds::ShowAdmobVideoNetworkRewardedAd, false, true,
         "video rewardedVideo"},
        {"either rewarded", &VantrelAds::ShowAdmobVideoNetworkRewardedAd, false, false, nullptr},
    };
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << " admob " << c.admobReady << " video " << c.videoReady);
        // Only the flags of the row's own kind can be true. In a rewarded row both interstitial
        // flags are off, so an operation that checked the wrong kind would show nothing and fail
        // the row.
        const bool rewarded = std::string(c.name).find("rewarded") != std::string::npos;
        admob->interstitialReady = !rewarded && c.admobReady;
        admob->rewardedReady = rewarded && c.admobReady;
        video->defaultReady = !rewarded && c.videoReady;
        video->rewardedReady = rewarded && c.videoReady;
        // Empties the list so that a row sees only what its own operation asked for.
        Take();
        c.op();
        EXPECT_EQ(Take(), c.shown ? Calls{c.shown} : Calls{});
    }
    // The helper's two operations, for buttons and events.
    video->defaultReady = true;
    // The last row left AdMob not ready, so the AdMob-only operation shows nothing, while the
    // combined one below falls back to the video network's default placement.
    helper.ShowInterstitialAdmobAd();
    EXPECT_EQ(Take(), Calls{});
    helper.ShowInterstitialAd();
    EXPECT_EQ(Take(), Calls{"video default"});
}

// The quit request is checked right after Exit, without a step in between, so it cannot depend on
// a frame passing or on the ad being closed.
TEST_F(Ads, LeavingTheGameAsksForAnInterstitialAndQuitsWithoutWaiting) {
    AddFacade("");
    auto* exit =
        engine->CreateObject("Exit")->AddComponent<ZAROZURIV::Utils::MiniComponents::ExitGame>();
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "interstitial ready" : "nothing ready");
        admob->interstitialReady = ready;
        // Clears the facade's start-up requests in the first round, so that only what Exit asks
        // for is compared.
        Take();
        exit->Exit();
        EXPECT_EQ(Take(), ready ? Calls{"admob interstitial"} : Calls{});
        EXPECT_TRUE(platform::Application::quitRequested());
    }
}

// This test adds no facade, so the static operations find none registered and must return without
// touching a network.
TEST_F(Ads, RequestsWhileNoFacadeIsRegisteredAreIgnoredWithAWarning) {
    LogCapture log;
    // With both ads ready, the empty call list can only come from the missing facade, not from a
    // lack of ads.
    admob->interstitialReady = admob->rewardedReady = true;
    VantrelAds::ShowAdmobBannerBottomCenter();
    VantrelAds::RemoveBigBanner();
    VantrelAds::ShowAdmobVideoNetworkInterstitial();
    VantrelAds::ShowAdmobRewardedAd();
    EXPECT_TRUE(calls.empty());
    // One warning for each of the four operations, the banner removal included.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(
        log.Contains("ShowAdmobBannerBottomCenter was asked for before any ad facade started"));
}

}  // namespace
}  // namespace ads_test
