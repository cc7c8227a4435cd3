// SimulatedNetwork: what both simulated ad networks share. Requests are
// answered on the network's own AdWorker thread after the configured delay
// and filled at the configured rate; a shown full-screen ad reports opened,
// then finished, skipped or failed, each raised on the worker and handed to
// the main thread. It keeps a request log (also written to the engine log as
// information) and the state the ad overlay draws: which full-screen ad is up
// and how long its video still runs.
//
// Everything here except the worker's jobs runs on the main thread. The jobs
// read only what they captured, the random source and the id of the show
// they may end, all of which only the worker touches.
// Depends on: ads/AdWorker, ads/AdSettings, core/Log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/InterstitialCap.h"

namespace platform {

enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1 };
enum class AdShowEvent : int32_t { Opened, Finished, Skipped, Failed };

// The full-screen ad on screen.
struct ShownAd {
    int64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string placement;  // what was shown (unit id or placement)
    double requestedAt = 0;
    double length = 0;  // rewarded videos: how long the video plays
    bool opened = false;
};

class SimulatedNetwork {
  public:
    SimulatedNetwork(std::string name, MainThreadQueue& mainThread,
                     SimulatedNetworkSettings settings, uint32_t seed);
    virtual ~SimulatedNetwork();
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    const std::string& name() const { return name_; }
    const SimulatedNetworkSettings& settings() const { return settings_; }
    // Applies to requests made from now on.
    void settings(const SimulatedNetworkSettings& s) { settings_ = s; }

    // ---- Clock (the engine's real time, published each frame)
    void AdvanceTo(double now) { worker_.AdvanceTo(now); }
    void Settle() { worker_.Settle(); }
    double now() const { return worker_.now(); }
    AdWorker& worker() { return worker_; }

    // ---- Outcome of the next show; "empty" holds until another is chosen.
    void NextShow(AdShowOutcome outcome);
    bool empty() const { return empty_; }

    // ---- The full-screen ad
    const ShownAd* shown() const { return shown_ ? &*shown_ : nullptr; }
    // Seconds the shown rewarded video still plays (0 when none).
    double remaining() const;
    // The player's close button: ends the shown ad (a rewarded video closed
    // before its end is skipped).
    void Close();

    // ---- Frequency cap of interstitials, shared with the other network (none: no cap)
    void cap(std::shared_ptr<InterstitialCap> cap) { cap_ = std::move(cap); }
    const InterstitialCap* cap() const { return cap_.get(); }
    // False while the cap holds interstitials back.
    bool InterstitialAllowed() const { return !cap_ || cap_->Allows(now()); }

    // ---- Request log
    const std::vector<std::string>& requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    size_t CountRequests(std::string_view prefix) const;

  protected:
    void Record(std::string line);
    // Asks for one ad of `id`; `answer(filled)` runs on the main thread once the
    // worker has answered.
    void RequestFill(const std::string& id, std::function<void(bool filled)> answer);
    // Puts an ad on screen; `onEvent` hears opened and then how it ended.
    void StartShow(AdFormat format, const std::string& placement,
                   std::function<void(AdShowEvent)> onEvent);
    // Main thread, later: runs `work` at the next frame start after `delay`.
    void After(double delay, std::function<void()> work);
    bool Knows(const std::string& id) const;
    // The network was told to have nothing to show: drop what is loaded.
    virtual void Emptied() {}
    // ... and has ads again.
    virtual void Refilled() {}

  private:
    // Worker: hands one show event back to the main thread.
    void Deliver(int64_t id, AdShowEvent event);
    void OnShowEvent(int64_t id, AdShowEvent event);

    std::string name_;
    SimulatedNetworkSettings settings_;
    std::vector<std::string> requests_;
    std::optional<AdShowOutcome> next_;
    bool empty_ = false;
    std::optional<ShownAd> shown_;
    std::function<void(AdShowEvent)> onShowEvent_;
    int64_t lastShowId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::shared_ptr<InterstitialCap> cap_;

    // Worker-only state.
    std::mt19937 random_;
    int64_t playing_ = 0;  // the show the worker may still end

    AdWorker worker_;  // last: stopped first, before the state its jobs use
};

}  // namespace platform
