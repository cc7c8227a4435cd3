#include "ads/AdTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterAdTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/ads")) return;
    Game::RegisterBannerAdBehaviour(registry);
    ::RegisterInterstitialHelper(registry);
    Game::RegisterRewardedVideoButton(registry);
    ::RegisterRewardedVideoController(registry);
    ::RegisterRewaredAdsEvents(registry);
    ::RegisterVantrelAds(registry);
}

}  // namespace Game
