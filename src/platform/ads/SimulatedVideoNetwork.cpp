/*
 * Turns loads and shows of named placements into listener notifications. Initialize starts a Load
 * for each placement; an answer either marks it ready or schedules another Load, and Show uses up
 * the mark and loads again after the show, so the cycle runs without the game's help. The
 * callbacks from the base all arrive on the main thread, which is why the maps and the listener
 * list need no lock. Listeners are plain pointers that this class does not own.
 */
#include "platform/ads/SimulatedVideoNetwork.h"

#include <algorithm>

namespace platform {

SimulatedVideoNetwork::SimulatedVideoNetwork(MainThreadQueue& mainThread,
                                             SimulatedNetworkSettings settings,
                                             std::string defaultPlacement, uint32_t seed)
    : SimulatedNetwork("VideoNetwork", mainThread, std::move(settings), seed),
      defaultPlacement_(std::move(defaultPlacement)) {}

void SimulatedVideoNetwork::Initialize(const std::string& gameId, bool testMode) {
    Record("initialize " + gameId + (testMode ? " (test mode)" : ""));
    testMode_ = testMode;
    if (!settings().appId.empty() && gameId != settings().appId) {
        // A wrong game id starts nothing, as with the real SDK.
        Record("unknown game id " + gameId);
        // initialized_ is still false here, so a later call with the right id can start the loads.
        return;
    }
    if (initialized_) return;  // the SDK starts once; later calls change nothing
    initialized_ = true;
    std::vector<std::string> placements = settings().ids;
    // The default placement is loaded even if the settings do not list it, and then goes first:
    // with ids a and b and default d, the order is d, a, b.
    if (std::find(placements.begin(), placements.end(), defaultPlacement_) == placements.end())
        placements.insert(placements.begin(), defaultPlacement_);
    for (const std::string& p : placements) Load(p);
}

void SimulatedVideoNetwork::AddListener(VideoNetworkListener* listener) {
    // Refusing duplicates means a listener hears each notification once and one removal is enough.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void SimulatedVideoNetwork::RemoveListener(VideoNetworkListener* listener) {
    std::erase(listeners_, listener);
}

bool SimulatedVideoNetwork::IsReady(const std::string& placementId) const {
    // Looked up with find, so asking about an unknown placement answers false and adds no entry.
    auto it = ready_.find(placementId);
    const bool loaded = it != ready_.end() && it->second;
    // The default placement is the interstitial, which the frequency cap may hold back.
    return loaded && (placementId != defaultPlacement_ || InterstitialAllowed());
}

void SimulatedVideoNetwork::Load(const std::string& placement) {
    // Allows one request per placement at a time; a placement seen for the first time starts as
    // false.
    if (loading_[placement]) return;
    loading_[placement] = true;
    Record("load " + placement);
    RequestFill(placement, [this, placement](bool filled) {
        // Cleared on either answer, or the retry below would be turned away by the check in Load.
        loading_[placement] = false;
        if (filled) {
            ready_[placement] = true;
            Record("ready " + placement);
            Notify([&](VideoNetworkListener& l) { l.OnVideoNetworkReady(placement); });
            return;
        }
        Record("no fill " + placement);
        Notify([&](VideoNetworkListener& l) {
            l.OnVideoNetworkDidError("No fill for placement " + placement);
        });
        After(settings().retryDelay, [this, placement] { Load(placement); });
    });
}

void SimulatedVideoNetwork::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        Record("show " + placementId + ": not ready");
        Notify([&](VideoNetworkListener& l) {
            l.OnVideoNetworkDidError("Placement " + placementId + " is not ready");
        });
        return;
    }
    // Cleared before the show starts, so a second Show before the reload is answered as not ready.
    ready_[placementId] = false;
    const AdFormat format =
        placementId == defaultPlacement_ ? AdFormat::Interstitial : AdFormat::Rewarded;
    StartShow(format, placementId, [this, placementId](AdShowEvent event) {
        if (event == AdShowEvent::Opened) {
            Notify([&](VideoNetworkListener& l) { l.OnVideoNetworkDidStart(placementId); });
            return;
        }
        const VideoShowResult result = event == AdShowEvent::Finished  ? VideoShowResult::Finished
                                       : event == AdShowEvent::Skipped ? VideoShowResult::Skipped
                                                                       : VideoShowResult::Failed;
        Notify([&](VideoNetworkListener& l) { l.OnVideoNetworkDidFinish(placementId, result); });
        // Runs after a failed or skipped show too, since the loaded ad was used up either way.
        Load(placementId);  // the SDK keeps its placements filled by itself
    });
}

void SimulatedVideoNetwork::Emptied() {
    // Entries are set to false rather than erased, because Refilled walks them to know what to
    // reload.
    for (auto& [placement, ready] : ready_) ready = false;
}

void SimulatedVideoNetwork::Refilled() {
    if (!initialized_) return;
    // This map holds only placements that were filled at least once; the others have their own
    // retries going.
    for (auto& [placement, ready] : ready_)
        if (!ready) Load(placement);
}

template <typename Call>
void SimulatedVideoNetwork::Notify(Call call) {
    // A listener may remove itself (or another) while the notification goes round.
    const auto listeners = listeners_;
    // Pointers are compared before use, so a listener removed and destroyed during the round is
    // not touched.
    for (VideoNetworkListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
}

}  // namespace platform
