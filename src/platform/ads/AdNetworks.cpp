#include "platform/ads/AdNetworks.h"

#include "platform/core/ContentFolder.h"
#include "platform/core/Log.h"

namespace platform {

AdNetworks::AdNetworks(Engine& engine, const AdSettings& settings) : settings_(settings) {
    auto admob =
        std::make_unique<SimulatedAdMob>(engine.mainThread(), settings.admob, settings.seed);
    // A different stream for the second network when a seed is given.
    auto video = std::make_unique<SimulatedVideoNetwork>(engine.mainThread(), settings.videoNetwork,
                                                         settings.defaultPlacement,
                                                         settings.seed ? settings.seed + 1 : 0);
    // One cap for both networks; the session starts with the networks.
    auto cap = std::make_shared<InterstitialCap>(settings.interstitialCap,
                                                 engine.time().realtimeSinceStartup);
    admob->cap(cap);
    video->cap(cap);
    simulatedAdMob_ = admob.get();
    simulatedVideoNetwork_ = video.get();
    admob_ = std::move(admob);
    videoNetwork_ = std::move(video);
    // Requests made in the frame that starts the networks count from its time.
    for (SimulatedNetwork* n : {static_cast<SimulatedNetwork*>(simulatedAdMob_),
                                static_cast<SimulatedNetwork*>(simulatedVideoNetwork_)})
        n->AdvanceTo(engine.time().realtimeSinceStartup);
}

AdNetworks::~AdNetworks() = default;

AdNetworks* AdNetworks::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (AdNetworks* n = engine->GetModule<AdNetworks>()) return n;
    AdSettings settings;
    std::string error;
    const std::string path = ContentFolder::Resolve(AdSettings::kFile);
    if (!AdSettings::Load(path, settings, error)) {
        Log::Error("Ads: " + error + "; the networks keep their built-in settings");
        settings = AdSettings();
    }
    return &engine->AddModule<AdNetworks>(*engine, settings);
}

void AdNetworks::Replace(std::unique_ptr<AdMobBridge> admob,
                         std::unique_ptr<VideoNetwork> videoNetwork) {
    // The assignment destroys the old network, so the plain pointer to it must be cleared as well.
    if (admob) {
        admob_ = std::move(admob);
        simulatedAdMob_ = nullptr;
    }
    if (videoNetwork) {
        videoNetwork_ = std::move(videoNetwork);
        simulatedVideoNetwork_ = nullptr;
    }
}

void AdNetworks::OnInput(Engine& engine) {
    const double now = engine.time().realtimeSinceStartup;
    for (SimulatedNetwork* n : {static_cast<SimulatedNetwork*>(simulatedAdMob_),
                                static_cast<SimulatedNetwork*>(simulatedVideoNetwork_)}) {
        if (!n) continue;
        n->AdvanceTo(now);
        // Comes after AdvanceTo, so that the wait covers what the new time has made due.
        if (settle_) n->Settle();
    }
}

}  // namespace platform
