// AdMobBridge: what the game asks of the AdMob plugin: start-up, banners by
// screen position and instance name, one interstitial and one rewarded video
// loaded in the background, and the rewarded-video events. Loads and shows are
// answered later; every event reaches its handlers on the main thread.
// AdNetworks (AdNetworks.h) holds the running engine's bridge.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The nine places a banner can sit, relative to the screen.
enum class AdPosition : int32_t {
    TopLeft = 0,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

struct AdSize {
    int32_t width = 320;
    int32_t height = 50;
    // The standard banner.
    static constexpr AdSize Banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

// Request properties passed at start-up; the defaults are the bridge's own.
struct AdRequestProperties {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    bool muted = false;
    bool testing = false;
    bool nonPersonalizedOnly = false;
    int32_t appVolume = 100;
    std::string maxAdContentRating;  // empty: none
    std::vector<std::string> keywords;
};

class AdMobBridge {
  public:
    using RewardedVideoHandler =
        std::function<void(const std::string& eventName, const std::string& message)>;
    // The event that tells a rewarded video was watched to the end.
    static constexpr const char* kRewardedVideoCompleted = "onRewardedVideoCompleted";

    virtual ~AdMobBridge() = default;

    virtual void Initialize(const std::string& appId, const AdRequestProperties& properties) = 0;

    // ---- Banners: one per instance name; showing a name again replaces it.
    virtual void ShowBannerRelative(const std::string& unitId, AdSize size, AdPosition position,
                                    int32_t verticalMargin, const std::string& instanceName) = 0;
    // Nothing happens when no banner of that name is shown.
    virtual void RemoveBanner(const std::string& instanceName) = 0;

    // ---- Interstitial
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    // True while a loaded interstitial waits; false again once it is shown.
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // ---- Rewarded video
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    // Each subscription is called once per event; the id undoes it.
    virtual int32_t SubscribeRewardedVideoEvents(RewardedVideoHandler handler) = 0;
    virtual void UnsubscribeRewardedVideoEvents(int32_t id) = 0;
};

}  // namespace platform
