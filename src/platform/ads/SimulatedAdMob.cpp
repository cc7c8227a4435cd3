/*
 * Keeps what is loaded and who listens, and leaves delays, fills and the course of a show to the
 * base class. A load calls RequestFill, and a filled answer sets a ready flag; a show clears that
 * flag and hands over to StartShow, whose events become the event names RaiseRewarded sends out.
 * Initialize has to accept the application id first, because until then requests go out with a
 * blank id, which the base does not fill. Banners stand apart: they are kept by instance name and
 * have no separate show step.
 */
#include "platform/ads/SimulatedAdMob.h"

#include <fmt/format.h>

namespace platform {

namespace {
const char* PositionName(AdPosition p) {
    static constexpr const char* kNames[] = {"TopLeft",    "TopCenter",    "TopRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "BottomLeft", "BottomCenter", "BottomRight"};
    // A negative value turns into a huge index here, so the single bound test catches both ends.
    const auto i = size_t(p);
    return i < std::size(kNames) ? kNames[i] : "?";
}
}  // namespace

SimulatedAdMob::SimulatedAdMob(MainThreadQueue& mainThread, SimulatedNetworkSettings settings,
                               uint32_t seed)
    : SimulatedNetwork("AdMob", mainThread, std::move(settings), seed) {}

// The properties are stored even when the id is refused, and a later call with the right id can
// still turn loads on.
void SimulatedAdMob::Initialize(const std::string& appId, const AdRequestProperties& properties) {
    Record("initialize " + appId);
    properties_ = properties;
    // A wrong application id starts nothing: every later load goes unfilled.
    initialized_ = settings().appId.empty() || appId == settings().appId;
    if (!initialized_) Record("unknown application id " + appId);
}

void SimulatedAdMob::ShowBannerRelative(const std::string& unitId, AdSize size, AdPosition position,
                                        int32_t verticalMargin, const std::string& instanceName) {
    Record(fmt::format("show banner {} {} {}x{} {} margin {}", instanceName, unitId, size.width,
                       size.height, PositionName(position), verticalMargin));
    // The number tells this request from an earlier one under the same name. If a banner is asked
    // for as request 1 and again as request 2 before the first answer, answer 1 finds 2 in the map
    // and is dropped. The counter is not per name, so removing and adding a name again cannot
    // revive an old answer.
    const int64_t request = ++lastBannerRequest_;
    banners_[instanceName] = Banner{unitId, size, position, verticalMargin, false, request};
    RequestFill(initialized_ ? unitId : std::string(), [this, instanceName, request](bool filled) {
        auto it = banners_.find(instanceName);
        if (it == banners_.end() || it->second.request != request) return;  // removed or replaced
        if (!filled) {
            Record("banner " + instanceName + " not filled");
            banners_.erase(it);
            return;
        }
        it->second.loaded = true;
        Record("banner " + instanceName + " shown");
    });
}

void SimulatedAdMob::RemoveBanner(const std::string& instanceName) {
    Record("remove banner " + instanceName);
    banners_.erase(instanceName);
}

void SimulatedAdMob::LoadInterstitial(const std::string& unitId) {
    // One waits already (held back by the frequency cap): the SDK keeps it.
    if (interstitialReady_ && unitId == interstitialUnit_) return;
    Record("load interstitial " + unitId);
    interstitialUnit_ = unitId;
    RequestFill(initialized_ ? unitId : std::string(), [this](bool filled) {
        if (filled) interstitialReady_ = true;
        Record(filled ? "interstitial loaded" : "interstitial failed to load");
    });
}

bool SimulatedAdMob::IsInterstitialReady() const {
    // An ad held back by the cap stays loaded, so it becomes ready as time passes and needs no new
    // load.
    return interstitialReady_ && InterstitialAllowed();
}

void SimulatedAdMob::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Record(interstitialReady_ ? "show interstitial: held back by the frequency cap"
                                  : "show interstitial: nothing loaded");
        return;
    }
    interstitialReady_ = false;
    StartShow(AdFormat::Interstitial, interstitialUnit_, [](AdShowEvent) {});
}

void SimulatedAdMob::LoadRewardedVideo(const std::string& unitId) {
    Record("load rewarded video " + unitId);
    rewardedUnit_ = unitId;
    // Unlike the interstitial there is no early return: each call asks again and raises its own
    // event, even with a video waiting.
    RequestFill(initialized_ ? unitId : std::string(), [this](bool filled) {
        if (filled) rewardedReady_ = true;
        RaiseRewarded(filled ? "onRewardedVideoLoaded" : "onRewardedVideoFailedToLoad");
    });
}

bool SimulatedAdMob::IsRewardedVideoReady() const {
    return rewardedReady_;
}

void SimulatedAdMob::ShowRewardedVideo() {
    if (!rewardedReady_) {
        Record("show rewarded video: nothing loaded");
        return;
    }
    rewardedReady_ = false;
    StartShow(AdFormat::Rewarded, rewardedUnit_, [this](AdShowEvent event) {
        switch (event) {
            case AdShowEvent::Opened:
                RaiseRewarded("onRewardedVideoStarted");
                break;
            case AdShowEvent::Finished:
                // Completed has to go out before closed, since closed alone is how a handler
                // recognises a skipped video.
                RaiseRewarded(kRewardedVideoCompleted);
                RaiseRewarded("onRewardedVideoClosed");
                break;
            case AdShowEvent::Skipped:
                RaiseRewarded("onRewardedVideoClosed");
                break;
            case AdShowEvent::Failed:
                RaiseRewarded("onRewardedVideoFailedToShow");
                break;
        }
    });
}

int32_t SimulatedAdMob::SubscribeRewardedVideoEvents(RewardedVideoHandler handler) {
    // Ids start at 1 and count up, so an old id cannot match a newer subscription.
    handlers_.emplace_back(++lastHandler_, std::move(handler));
    return lastHandler_;
}

void SimulatedAdMob::UnsubscribeRewardedVideoEvents(int32_t id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void SimulatedAdMob::Emptied() {
    // Banners stay up, and nothing reloads by itself once ads are back: the caller has to load
    // again.
    interstitialReady_ = rewardedReady_ = false;
}

void SimulatedAdMob::RaiseRewarded(const std::string& eventName) {
    Record(eventName);
    // A handler may unsubscribe (or subscribe) while the event goes round.
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers) {
        // The copy keeps each callable alive while it runs, even if it unsubscribes itself. This
        // search leaves out those unsubscribed earlier in the round; one added during the round
        // waits for the next event.
        const bool still = std::any_of(handlers_.begin(), handlers_.end(),
                                       [id = id](const auto& h) { return h.first == id; });
        if (still) handler(eventName, "");
    }
}

}  // namespace platform
