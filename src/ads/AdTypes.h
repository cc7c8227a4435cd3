// AdTypes: the types of src/ads (components, data assets, records and
// enumerations) and the function that registers them. RegisterAdTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// AdTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/ads into `registry`; a second call does nothing.
void RegisterAdTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterAdTypes only.
void RegisterBannerAdBehaviour(platform::TypeRegistry& registry);
void RegisterRewardedVideoButton(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterInterstitialHelper(platform::TypeRegistry& registry);
void RegisterRewardedVideoController(platform::TypeRegistry& registry);
void RegisterRewaredAdsEvents(platform::TypeRegistry& registry);
void RegisterVantrelAds(platform::TypeRegistry& registry);
