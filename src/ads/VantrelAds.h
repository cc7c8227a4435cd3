// VantrelAds: the ad facade over AdMob and VideoNetwork. One lives on the
// persistent ad object of the main menu: on creation it copies its unit ids
// to the shared copies, registers as CoreData (a later one destroys its own
// object), starts both networks, loads the first interstitial and keeps
// AdMob ads preloaded with its refresh timers. Any part of the game then asks
// for banners, interstitials and rewarded videos through the static
// operations below; AdMob is tried first wherever both networks may serve.
// A request made while no facade is registered is ignored with a warning.
//
// A rewarded video pays through RewardedVideoController, whose operations
// record the reward before asking for the video.
#pragma once

#include <cstdint>
#include <string>

#include "ads/VideoShowResult.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

// Which network serves rewarded videos: only whether AdMob ones are preloaded.
enum class RewardedAdNetwork : int32_t { Admob = 0, VideoNetwork = 1, Both = 2 };

class VantrelAds : public platform::Component, public platform::VideoNetworkListener {
  public:
    // ---- Registration and authored ids
    static platform::Ref<VantrelAds> CoreData;
    std::string admobAppID;
    std::string admobBannerID;
    std::string admobBigBannerID;
    std::string admobInterstitialID;
    std::string admobRewardedID;
    std::string videoNetworkAdsID;
    // Shared copies that the static operations read.
    static std::string _admobBannerID;
    static std::string _admobBigBannerID;
    static std::string _admobInterstitialID;
    static std::string _admobRewardedID;
    RewardedAdNetwork rewardedAdNetwork = RewardedAdNetwork::Admob;

    // ---- Fixed values
    static constexpr const char* kSmallBannerName = "defaultBanner";
    static constexpr const char* kBigBannerName = "defaultBigBanner";
    static constexpr int32_t kBigBannerSize = 200;
    static constexpr int32_t kVerticalMargin = 0;
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kRewardedCompletedEvent = "onRewardedVideoCompleted";
    static constexpr const char* kRewardedClosedEvent = "onRewardedVideoClosed";
    static constexpr const char* kAdFailedWarning = "The ad did not finish due to an error.";
    static constexpr float kInterstitialRefreshFirst = 5, kInterstitialRefreshPeriod = 5;
    static constexpr float kRewardedRefreshFirst = 3, kRewardedRefreshPeriod = 8;

    // ---- Moments
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // ---- Small banner (320 x 50, "defaultBanner") at nine positions
    static void ShowAdmobBannerTopLeft();
    static void ShowAdmobBannerTopCenter();
    static void ShowAdmobBannerTopRight();
    static void ShowAdmobBannerMiddleLeft();
    static void ShowAdmobBannerMiddleCenter();
    static void ShowAdmobBannerMiddleRight();
    static void ShowAdmobBannerBottomLeft();
    static void ShowAdmobBannerBottomCenter();
    static void ShowAdmobBannerBottomRight();
    // ---- Big banner (200 x 200, "defaultBigBanner")
    static void ShowAdmobBigBannerTopLeft();
    static void ShowAdmobBigBannerTopCenter();
    static void ShowAdmobBigBannerTopRight();
    static void ShowAdmobBigBannerMiddleLeft();
    static void ShowAdmobBigBannerMiddleCenter();
    static void ShowAdmobBigBannerMiddleRight();
    static void ShowAdmobBigBannerBottomLeft();
    static void ShowAdmobBigBannerBottomCenter();
    static void ShowAdmobBigBannerBottomRight();
    static void RemoveBanner();
    static void RemoveBigBanner();

    // ---- Interstitials: shown only when ready, otherwise nothing happens
    static void ShowAdmobInterstitial();
    static void ShowVideoNetworkInterstitial();
    static void ShowAdmobVideoNetworkInterstitial();

    // ---- Rewarded videos (the reward is recorded by RewardedVideoController)
    static void ShowAdmobRewardedAd();
    static void ShowVideoNetworkRewardedAd();
    static void ShowAdmobVideoNetworkRewardedAd();

    // ---- Notifications (main thread)
    static void OnrewardedVideoEvent(std::string eventName, std::string msg);
    void OnVideoNetworkReady(std::string placementId) override;
    void OnVideoNetworkDidError(std::string message) override;
    void OnVideoNetworkDidStart(std::string placementId) override;
    void OnVideoNetworkDidFinish(std::string placementId, VideoShowResult showResult) override;

    // ---- Refresh timers
    void RefreshInterstitialAd();
    void RefreshRewardedAd();

  private:
    void StopListening();

    int32_t rewardedSubscription_ = 0;  // AdMob rewarded events, once per facade
    bool listening_ = false;            // VideoNetwork listener
};
