// AdNetworks: the running engine's two ad networks, the AdMob bridge and the
// VideoNetwork SDK. On first use it starts the simulated networks with the
// settings of content/settings/ads.json (a file that cannot be used is
// reported and the built-in values are kept). Each frame, at the input step,
// it publishes the engine's real clock to the networks' worker threads; with
// `settle` on (the default, for headless runs and tests) it then waits until
// the workers have answered every request whose time has come, so an answer
// reaches the game at the start of the frame after its time. With `settle`
// off the answers arrive whenever the workers send them.
// Depends on: scene/Engine, core/ContentFolder, ads/*.
#pragma once

#include <memory>

#include "platform/ads/AdMobBridge.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/scene/Engine.h"

namespace platform {

class AdNetworks : public EngineModule {
  public:
    AdNetworks(Engine& engine, const AdSettings& settings);
    ~AdNetworks() override;

    // The running engine's networks (started on first use); nullptr without an engine.
    static AdNetworks* Current();

    AdMobBridge& admob() { return *admob_; }
    VideoNetwork& videoNetwork() { return *videoNetwork_; }
    // The simulated networks, or nullptr once replaced.
    SimulatedAdMob* simulatedAdMob() { return simulatedAdMob_; }
    SimulatedVideoNetwork* simulatedVideoNetwork() { return simulatedVideoNetwork_; }
    const AdSettings& settings() const { return settings_; }

    // Tests: other networks (either may be null to keep the current one).
    void Replace(std::unique_ptr<AdMobBridge> admob, std::unique_ptr<VideoNetwork> videoNetwork);

    bool settle() const { return settle_; }
    void settle(bool on) { settle_ = on; }

    void OnInput(Engine& engine) override;

  private:
    AdSettings settings_;
    std::unique_ptr<AdMobBridge> admob_;
    std::unique_ptr<VideoNetwork> videoNetwork_;
    SimulatedAdMob* simulatedAdMob_ = nullptr;
    SimulatedVideoNetwork* simulatedVideoNetwork_ = nullptr;
    bool settle_ = true;
};

}  // namespace platform
