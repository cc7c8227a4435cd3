// SimulatedAdMob: an AdMob bridge of our own for machines with no ad network
// to reach. Banners, the interstitial and the rewarded video load on the
// network's worker after the configured delay and fill at the configured
// rate; a unit id the settings do not list is never filled. Rewarded-video
// events go to every subscription on the main thread:
//   "onRewardedVideoLoaded", "onRewardedVideoFailedToLoad",
//   "onRewardedVideoStarted", "onRewardedVideoCompleted" (then
//   "onRewardedVideoClosed"), "onRewardedVideoClosed" alone when skipped,
//   "onRewardedVideoFailedToShow".
#pragma once

#include <map>

#include "platform/ads/AdMobBridge.h"
#include "platform/ads/SimulatedNetwork.h"

namespace platform {

class SimulatedAdMob : public AdMobBridge, public SimulatedNetwork {
  public:
    struct Banner {
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::BottomCenter;
        int32_t verticalMargin = 0;
        bool loaded = false;  // on screen once the network has filled it
        int64_t request = 0;
    };

    SimulatedAdMob(MainThreadQueue& mainThread, SimulatedNetworkSettings settings, uint32_t seed);

    void Initialize(const std::string& appId, const AdRequestProperties& properties) override;
    void ShowBannerRelative(const std::string& unitId, AdSize size, AdPosition position,
                            int32_t verticalMargin, const std::string& instanceName) override;
    void RemoveBanner(const std::string& instanceName) override;
    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo() override;
    int32_t SubscribeRewardedVideoEvents(RewardedVideoHandler handler) override;
    void UnsubscribeRewardedVideoEvents(int32_t id) override;

    // ---- For the overlay and tests
    const std::map<std::string, Banner>& banners() const { return banners_; }
    bool initialized() const { return initialized_; }
    const AdRequestProperties& requestProperties() const { return properties_; }
    size_t subscriptions() const { return handlers_.size(); }

  protected:
    void Emptied() override;

  private:
    void RaiseRewarded(const std::string& eventName);

    bool initialized_ = false;
    AdRequestProperties properties_;
    std::map<std::string, Banner> banners_;
    int64_t lastBannerRequest_ = 0;
    bool interstitialReady_ = false, rewardedReady_ = false;
    std::string interstitialUnit_, rewardedUnit_;
    std::vector<std::pair<int32_t, RewardedVideoHandler>> handlers_;
    int32_t lastHandler_ = 0;
};

}  // namespace platform
