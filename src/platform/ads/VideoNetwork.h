// VideoNetwork: what the game asks of the second ad network's SDK: start-up
// with a game id, listeners, and placements that are ready or not and can be
// shown. The SDK loads its placements by itself; the end of a show comes back
// as a finish notification with a VideoShowResult. Every notification reaches
// the listeners on the main thread. AdNetworks (AdNetworks.h) holds the
// running engine's SDK.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// How a shown ad ended.
enum class VideoShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

class VideoNetworkListener {
  public:
    virtual ~VideoNetworkListener() = default;
    virtual void OnVideoNetworkReady(std::string placementId) = 0;
    virtual void OnVideoNetworkDidError(std::string message) = 0;
    virtual void OnVideoNetworkDidStart(std::string placementId) = 0;
    virtual void OnVideoNetworkDidFinish(std::string placementId, VideoShowResult showResult) = 0;
};

class VideoNetwork {
  public:
    virtual ~VideoNetwork() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // A listener hears every placement's notifications until it is removed;
    // it must be removed before it is destroyed.
    virtual void AddListener(VideoNetworkListener* listener) = 0;
    virtual void RemoveListener(VideoNetworkListener* listener) = 0;

    // The default placement (no id) or a named one.
    virtual bool IsReady() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show() = 0;
    virtual void Show(const std::string& placementId) = 0;
};

}  // namespace platform
