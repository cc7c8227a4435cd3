// SimulatedVideoNetwork: a VideoNetwork SDK of our own for machines with no ad
// network to reach. Initialising loads every placement of the settings on the
// network's worker; a filled placement is announced as ready, an unfilled one
// as an error and loads again after the retry delay; a shown placement loads
// its next ad by itself once the show ends. The default placement plays as
// an interstitial (closed by the player), the others as rewarded videos.
#pragma once

#include <map>

#include "platform/ads/SimulatedNetwork.h"
#include "platform/ads/VideoNetwork.h"

namespace platform {

class SimulatedVideoNetwork : public VideoNetwork, public SimulatedNetwork {
  public:
    SimulatedVideoNetwork(MainThreadQueue& mainThread, SimulatedNetworkSettings settings,
                          std::string defaultPlacement, uint32_t seed);

    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(VideoNetworkListener* listener) override;
    void RemoveListener(VideoNetworkListener* listener) override;
    bool IsReady() const override { return IsReady(defaultPlacement_); }
    bool IsReady(const std::string& placementId) const override;
    void Show() override { Show(defaultPlacement_); }
    void Show(const std::string& placementId) override;

    const std::string& defaultPlacement() const { return defaultPlacement_; }
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    size_t listeners() const { return listeners_.size(); }

  protected:
    void Emptied() override;
    void Refilled() override;

  private:
    void Load(const std::string& placement);
    template <typename Call>
    void Notify(Call call);

    std::string defaultPlacement_;
    bool initialized_ = false, testMode_ = false;
    std::map<std::string, bool> ready_;    // placement -> ready
    std::map<std::string, bool> loading_;  // placement -> a load is under way
    std::vector<VideoNetworkListener*> listeners_;
};

}  // namespace platform
