/*
 * Starts AdMob and VideoNetwork from one component's authored ids and serves banner, interstitial
 * and rewarded requests through static operations. Those requests pass through Networks, which
 * turns them away while CoreData is unset. Repeating timers load AdMob ads ahead of time, because
 * an interstitial or rewarded request shows only what is ready and loads nothing itself. Outcomes
 * return by two paths, the AdMob event subscription and the VideoNetwork listener, and both lead
 * to the RewardedVideoController, which decides whether anything is paid.
 */
#include "ads/VantrelAds.h"

#include "ads/RewardedVideoController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

using platform::AdMobBridge;
using platform::AdNetworks;
using platform::AdPosition;
using platform::AdSize;

platform::Ref<VantrelAds> VantrelAds::CoreData;
// OnCreate of every facade overwrites these four, a duplicate's included, so the ids in force are
// those of the facade created last.
std::string VantrelAds::_admobBannerID;
std::string VantrelAds::_admobBigBannerID;
std::string VantrelAds::_admobInterstitialID;
std::string VantrelAds::_admobRewardedID;

namespace {

// The networks of a static request, or nothing (with a warning) while no
// facade is registered: before then the shared ids are not known.
AdNetworks* Networks(const char* operation) {
    if (!VantrelAds::CoreData) {
        platform::Log::Warning(platform::Log::Format(
            "VantrelAds: {0} was asked for before any ad facade started; it is ignored.",
            operation));
        return nullptr;
    }
    // This can still be null, and without a warning, so callers test the result before they use
    // it.
    return AdNetworks::Current();
}

// The id, size and name are fixed and only the position varies. RemoveBanner passes the same name
// later, and the big banner has a name of its own so that each can be removed separately.
void SmallBanner(AdPosition position, const char* operation) {
    if (AdNetworks* n = Networks(operation))
        n->admob().ShowBannerRelative(VantrelAds::_admobBannerID, AdSize::Banner(), position,
                                      VantrelAds::kVerticalMargin, VantrelAds::kSmallBannerName);
}

void BigBanner(AdPosition position, const char* operation) {
    if (AdNetworks* n = Networks(operation))
        n->admob().ShowBannerRelative(
            VantrelAds::_admobBigBannerID,
            AdSize{VantrelAds::kBigBannerSize, VantrelAds::kBigBannerSize}, position,
            VantrelAds::kVerticalMargin, VantrelAds::kBigBannerName);
}

// True means that a show was asked for, not that the ad was watched. The combined operations use
// the result to decide whether the other network gets its turn.
bool ShowAdmobInterstitialIfReady(AdNetworks& n) {
    if (!n.admob().IsInterstitialReady()) return false;
    n.admob().ShowInterstitial();
    return true;
}

bool ShowVideoNetworkInterstitialIfReady(AdNetworks& n) {
    if (!n.videoNetwork().IsReady()) return false;
    n.videoNetwork().Show();
    return true;
}

bool ShowAdmobRewardedIfReady(AdNetworks& n) {
    if (!n.admob().IsRewardedVideoReady()) return false;
    n.admob().ShowRewardedVideo();
    return true;
}

// The placement is named in both calls, unlike the interstitial above. OnVideoNetworkDidFinish
// compares against the same name to tell a rewarded video from an interstitial, so all three uses
// must agree.
bool ShowVideoNetworkRewardedIfReady(AdNetworks& n) {
    if (!n.videoNetwork().IsReady(VantrelAds::kRewardedPlacement)) return false;
    n.videoNetwork().Show(VantrelAds::kRewardedPlacement);
    return true;
}

// Both networks' completions meet here. Without a registered controller the completion is dropped.
void GiveReward() {
    if (RewardedVideoController* controller = RewardedVideoController::_instance.get())
        controller->GiveReward();
}

// A rewarded video that ended without its completion.
void RewardMissed() {
    if (RewardedVideoController* controller = RewardedVideoController::_instance.get())
        controller->VideoClosed();
}

}  // namespace

// ---- Start-up -------------------------------------------------------------

void VantrelAds::OnCreate() {
    // The shared ids are filled in before CoreData is set, since a set CoreData is what lets the
    // static operations through to read them.
    _admobBannerID = admobBannerID;
    _admobBigBannerID = admobBigBannerID;
    _admobInterstitialID = admobInterstitialID;
    _admobRewardedID = admobRewardedID;

    platform::Engine& engine = platform::Engine::Get();
    if (!CoreData) {
        CoreData = this;
        engine.MarkPersistent(sceneObject());
    } else {
        // A later facade goes at the end of the frame; until then it starts
        // the networks again like the first, which changes nothing for them.
        engine.Destroy(sceneObject());
    }

    AdNetworks* networks = AdNetworks::Current();
    // Leaving here also skips both timers, so without the networks this facade loads nothing later
    // either, though it stays registered if it was the first.
    if (!networks) return;
    networks->admob().Initialize(admobAppID, platform::AdRequestProperties{});
    networks->videoNetwork().Initialize(videoNetworkAdsID, false);
    networks->admob().LoadInterstitial(_admobInterstitialID);
    // The timer finds its operation by this string, and RegisterVantrelAds registers the same
    // name; change both together. With a first delay of 5 and a period of 5 the checks fall at 5,
    // 10, 15 and so on, after the immediate load above.
    InvokeRepeating("RefreshInterstitialAd", kInterstitialRefreshFirst, kInterstitialRefreshPeriod);
    // Rewarded videos get no immediate load: the first comes from the timer at 3, with further
    // checks at 11, 19 and so on. With VideoNetwork chosen the timer is not started, so it neither
    // loads AdMob rewarded videos nor subscribes to their events.
    if (rewardedAdNetwork == RewardedAdNetwork::Admob ||
        rewardedAdNetwork == RewardedAdNetwork::Both)
        InvokeRepeating("RefreshRewardedAd", kRewardedRefreshFirst, kRewardedRefreshPeriod);
}

void VantrelAds::OnStart() {
    // Only the registered facade listens: a duplicate living out its last
    // frame must not hear (and pay for) the same notification again.
    if (CoreData.get() != this) return;
    if (AdNetworks* networks = AdNetworks::Current()) {
        networks->videoNetwork().AddListener(this);
        // Remembered so that StopListening removes only a listener that was really added.
        listening_ = true;
    }
}

void VantrelAds::OnDestroy() {
    StopListening();
}

// Undoes what OnStart and RefreshRewardedAd set up. It runs from OnDestroy, when the engine or its
// networks may already be gone, so both are looked up in a way that may give null, and then there
// is nothing to detach from.
void VantrelAds::StopListening() {
    platform::Engine* engine = platform::Engine::Current();
    AdNetworks* networks = engine ? engine->GetModule<AdNetworks>() : nullptr;
    if (!networks) return;
    // Notifications that arrive after the facade is gone are dropped.
    if (listening_) networks->videoNetwork().RemoveListener(this);
    // Zero stands for no subscription, here and in RefreshRewardedAd.
    if (rewardedSubscription_)
        networks->admob().UnsubscribeRewardedVideoEvents(rewardedSubscription_);
    // Clearing both marks makes a second call harmless: it finds nothing left to remove.
    listening_ = false;
    rewardedSubscription_ = 0;
}

// ---- Banners --------------------------------------------------------------

void VantrelAds::ShowAdmobBannerTopLeft() {
    // The nine operations differ only in position. The name passed along serves just the warning
    // that Networks logs when no facade is registered, so it should match the operation it stands
    // in.
    SmallBanner(AdPosition::TopLeft, "ShowAdmobBannerTopLeft");
}
void VantrelAds::ShowAdmobBannerTopCenter() {
    SmallBanner(AdPosition::TopCenter, "ShowAdmobBannerTopCenter");
}
void VantrelAds::ShowAdmobBannerTopRight() {
    SmallBanner(AdPosition::TopRight, "ShowAdmobBannerTopRight");
}
void VantrelAds::ShowAdmobBannerMiddleLeft() {
    SmallBanner(AdPosition::MiddleLeft, "ShowAdmobBannerMiddleLeft");
}
void VantrelAds::ShowAdmobBannerMiddleCenter() {
    SmallBanner(AdPosition::MiddleCenter, "ShowAdmobBannerMiddleCenter");
}
void VantrelAds::ShowAdmobBannerMiddleRight() {
    SmallBanner(AdPosition::MiddleRight, "ShowAdmobBannerMiddleRight");
}
void VantrelAds::ShowAdmobBannerBottomLeft() {
    SmallBanner(AdPosition::BottomLeft, "ShowAdmobBannerBottomLeft");
}
void VantrelAds::ShowAdmobBannerBottomCenter() {
    SmallBanner(AdPosition::BottomCenter, "ShowAdmobBannerBottomCenter");
}
void VantrelAds::ShowAdmobBannerBottomRight() {
    SmallBanner(AdPosition::BottomRight, "ShowAdmobBannerBottomRight");
}

// The same nine positions for the square banner, which has its own unit id.
void VantrelAds::ShowAdmobBigBannerTopLeft() {
    BigBanner(AdPosition::TopLeft, "ShowAdmobBigBannerTopLeft");
}
void VantrelAds::ShowAdmobBigBannerTopCenter() {
    BigBanner(AdPosition::TopCenter, "ShowAdmobBigBannerTopCenter");
}
void VantrelAds::ShowAdmobBigBannerTopRight() {
    BigBanner(AdPosition::TopRight, "ShowAdmobBigBannerTopRight");
}
void VantrelAds::ShowAdmobBigBannerMiddleLeft() {
    BigBanner(AdPosition::MiddleLeft, "ShowAdmobBigBannerMiddleLeft");
}
void VantrelAds::ShowAdmobBigBannerMiddleCenter() {
    BigBanner(AdPosition::MiddleCenter, "ShowAdmobBigBannerMiddleCenter");
}
void VantrelAds::ShowAdmobBigBannerMiddleRight() {
    BigBanner(AdPosition::MiddleRight, "ShowAdmobBigBannerMiddleRight");
}
void VantrelAds::ShowAdmobBigBannerBottomLeft() {
    BigBanner(AdPosition::BottomLeft, "ShowAdmobBigBannerBottomLeft");
}
void VantrelAds::ShowAdmobBigBannerBottomCenter() {
    BigBanner(AdPosition::BottomCenter, "ShowAdmobBigBannerBottomCenter");
}
void VantrelAds::ShowAdmobBigBannerBottomRight() {
    BigBanner(AdPosition::BottomRight, "ShowAdmobBigBannerBottomRight");
}

// Only the small banner's name is passed; the big one needs RemoveBigBanner.
void VantrelAds::RemoveBanner() {
    if (AdNetworks* n = Networks("RemoveBanner")) n->admob().RemoveBanner(kSmallBannerName);
}

void VantrelAds::RemoveBigBanner() {
    if (AdNetworks* n = Networks("RemoveBigBanner")) n->admob().RemoveBanner(kBigBannerName);
}

// ---- Interstitials ----------------------------------------------------------

void VantrelAds::ShowAdmobInterstitial() {
    // The result is ignored on purpose of the operation: with no AdMob ad ready, VideoNetwork is
    // not tried.
    if (AdNetworks* n = Networks("ShowAdmobInterstitial")) ShowAdmobInterstitialIfReady(*n);
}

void VantrelAds::ShowVideoNetworkInterstitial() {
    if (AdNetworks* n = Networks("ShowVideoNetworkInterstitial"))
        ShowVideoNetworkInterstitialIfReady(*n);
}

void VantrelAds::ShowAdmobVideoNetworkInterstitial() {
    // VideoNetwork is asked only when AdMob has nothing ready, so at most one ad is shown for a
    // request. If neither is ready, nothing is shown and no warning is logged.
    if (AdNetworks* n = Networks("ShowAdmobVideoNetworkInterstitial"))
        if (!ShowAdmobInterstitialIfReady(*n)) ShowVideoNetworkInterstitialIfReady(*n);
}

// ---- Rewarded videos --------------------------------------------------------

void VantrelAds::ShowAdmobRewardedAd() {
    // No reward index is recorded here. A caller that wants the video to pay goes through
    // RewardedVideoController, which records the index first.
    if (AdNetworks* n = Networks("ShowAdmobRewardedAd")) ShowAdmobRewardedIfReady(*n);
}

void VantrelAds::ShowVideoNetworkRewardedAd() {
    if (AdNetworks* n = Networks("ShowVideoNetworkRewardedAd")) ShowVideoNetworkRewardedIfReady(*n);
}

void VantrelAds::ShowAdmobVideoNetworkRewardedAd() {
    // The same fallback as for interstitials, but VideoNetwork is asked about its rewarded
    // placement, not its default one.
    if (AdNetworks* n = Networks("ShowAdmobVideoNetworkRewardedAd"))
        if (!ShowAdmobRewardedIfReady(*n)) ShowVideoNetworkRewardedIfReady(*n);
}

// ---- Notifications ----------------------------------------------------------

void VantrelAds::OnrewardedVideoEvent(std::string eventName, std::string /*msg*/) {
    // Names are compared as text, and an event with another name is ignored.
    if (eventName == kRewardedCompletedEvent) GiveReward();
    // Closed comes after the completion too; the controller knows whether it paid.
    if (eventName == kRewardedClosedEvent) RewardMissed();
}

// These three do nothing: readiness is asked for at the moment of a show, so no state has to be
// kept from them.
void VantrelAds::OnVideoNetworkReady(std::string) {}
void VantrelAds::OnVideoNetworkDidError(std::string) {}
void VantrelAds::OnVideoNetworkDidStart(std::string) {}

// Result and placement together decide. Finished on "rewardedVideo" pays and Skipped on it reports
// a miss, while either result on another placement does nothing.
void VantrelAds::OnVideoNetworkDidFinish(std::string placementId, VideoShowResult showResult) {
    switch (showResult) {
        case VideoShowResult::Failed:
            platform::Log::Warning(kAdFailedWarning);
            break;
        case VideoShowResult::Finished:
            // Only a rewarded video pays; an interstitial watched to the end does not.
            if (placementId == kRewardedPlacement) GiveReward();
            break;
        case VideoShowResult::Skipped:
            if (placementId == kRewardedPlacement) RewardMissed();
            break;
    }
}

// ---- Refresh timers -----------------------------------------------------------

void VantrelAds::RefreshInterstitialAd() {
    // Read directly, not through Networks: OnCreate has filled the shared ids before it starts
    // this timer.
    AdNetworks* networks = AdNetworks::Current();
    // A ready ad is left alone. After a failed load the ad is still not ready, so the next tick
    // simply asks again and no error handling is needed.
    if (!networks || networks->admob().IsInterstitialReady()) return;
    networks->admob().LoadInterstitial(_admobInterstitialID);
}

void VantrelAds::RefreshRewardedAd() {
    AdNetworks* networks = AdNetworks::Current();
    if (!networks || networks->admob().IsRewardedVideoReady()) return;
    networks->admob().LoadRewardedVideo(_admobRewardedID);
    // One subscription however many loads, so that one video pays once.
    if (!rewardedSubscription_)
        rewardedSubscription_ = networks->admob().SubscribeRewardedVideoEvents(
            [](const std::string& eventName, const std::string& msg) {
                // A static call with nothing captured, so the callback holds no pointer to a
                // facade that could be destroyed before an event arrives.
                OnrewardedVideoEvent(eventName, msg);
            });
}

// The authored ids are registered as fields, and the two refresh operations under the names the
// timers use. The static show operations are not registered here.
void RegisterVantrelAds(platform::TypeRegistry& registry) {
    platform::RegisterEnum<RewardedAdNetwork>(registry, "RewardedAdNetwork",
                                              {{"Admob", RewardedAdNetwork::Admob},
                                               {"VideoNetwork", RewardedAdNetwork::VideoNetwork},
                                               {"Both", RewardedAdNetwork::Both}});
    platform::RegisterEnum<VideoShowResult>(registry, "VideoShowResult",
                                            {{"Failed", VideoShowResult::Failed},
                                             {"Skipped", VideoShowResult::Skipped},
                                             {"Finished", VideoShowResult::Finished}});
    platform::RegisterType<VantrelAds>(registry, "VantrelAds")
        .Base<platform::Component>()
        .Field("admobAppID", &VantrelAds::admobAppID)
        .Field("admobBannerID", &VantrelAds::admobBannerID)
        .Field("admobBigBannerID", &VantrelAds::admobBigBannerID)
        .Field("admobInterstitialID", &VantrelAds::admobInterstitialID)
        .Field("admobRewardedID", &VantrelAds::admobRewardedID)
        .Field("videoNetworkAdsID", &VantrelAds::videoNetworkAdsID)
        .Field("rewardedAdNetwork", &VantrelAds::rewardedAdNetwork)
        .Operation("RefreshInterstitialAd", &VantrelAds::RefreshInterstitialAd)
        .Operation("RefreshRewardedAd", &VantrelAds::RefreshRewardedAd)
        .Done();
}
