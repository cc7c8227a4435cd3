#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// Calls SetActive only on a change, so it can run each frame; an unset view is ignored.
void Show(const Ref<ui::RectTransform>& view, bool on) {
    if (view && view->sceneObject()->activeSelf() != on) view->sceneObject()->SetActive(on);
}

void Place(const Ref<ui::RectTransform>& view, const SimulatedAdMob::Banner* banner) {
    Show(view, banner && banner->loaded);
    if (!view || !banner || !banner->loaded) return;
    // Positions count row by row from the top left: 7, the bottom center, gives column 1, row 2
    // and the anchor (0.5, 0).
    const int32_t p = int32_t(banner->position);
    const int32_t column = p % 3, row = p / 3;  // row 0 is the top
    const Vector2 anchor{0.5f * float(column), 1.0f - 0.5f * float(row)};
    view->anchorMin(anchor);
    view->anchorMax(anchor);
    // With the pivot equal to the anchor, the banner's own edge or corner lies on the matching one
    // of its parent.
    view->pivot(anchor);
    const float margin = float(banner->verticalMargin);
    // The margin pushes inward: 10 gives y = -10 in the top row and +10 in the bottom row. The
    // middle row ignores it.
    view->anchoredPosition({0, row == 0 ? -margin : row == 2 ? margin : 0});
    view->sizeDelta({float(banner->size.width), float(banner->size.height)});
}

const SimulatedAdMob::Banner* Find(SimulatedAdMob* admob, const std::string& name) {
    if (!admob) return nullptr;
    auto it = admob->banners().find(name);
    return it == admob->banners().end() ? nullptr : &it->second;
}

// AdMob is asked first, so if both networks show an ad, its ad is the one drawn and closed first.
SimulatedNetwork* Showing(AdNetworks& networks) {
    if (auto* a = networks.simulatedAdMob(); a && a->shown()) return a;
    if (auto* v = networks.simulatedVideoNetwork(); v && v->shown()) return v;
    return nullptr;
}

void Choose(SimulatedNetwork* network, const std::string& outcome, const Object* context) {
    AdShowOutcome o;
    // The name is checked before the network, so a misspelt outcome is logged even when there is
    // no network to receive it.
    if (!ParseAdShowOutcome(outcome, o)) {
        Log::Error(
            "AdOverlay: '" + outcome + "' is not an outcome (player, finish, skip, fail or empty)",
            context);
        return;
    }
    if (network) network->NextShow(o);
}

}  // namespace

void AdOverlay::LateUpdate() {
    AdNetworks* networks = AdNetworks::Current();
    if (!networks) return;
    Place(smallBanner, Find(networks->simulatedAdMob(), smallBannerName));
    Place(bigBanner, Find(networks->simulatedAdMob(), bigBannerName));
    SimulatedNetwork* network = Showing(*networks);
    const ShownAd* ad = network ? network->shown() : nullptr;
    Show(interstitial, ad && ad->format == AdFormat::Interstitial);
    Show(rewarded, ad && ad->format == AdFormat::Rewarded);
    if (ad && ad->format == AdFormat::Rewarded && countdown) {
        // Rounded up, so 4.2 seconds left reads as 5.
        const int32_t seconds = int32_t(std::ceil(network->remaining()));
        countdown->text(Log::Format(countdownFormat, seconds));
    }
}

void AdOverlay::Close() {
    if (AdNetworks* networks = AdNetworks::Current())
        if (SimulatedNetwork* network = Showing(*networks)) network->Close();
}

void AdOverlay::NextAdMobShow(std::string outcome) {
    AdNetworks* networks = AdNetworks::Current();
    Choose(networks ? networks->simulatedAdMob() : nullptr, outcome, this);
}

void AdOverlay::NextVideoNetworkShow(std::string outcome) {
    AdNetworks* networks = AdNetworks::Current();
    Choose(networks ? networks->simulatedVideoNetwork() : nullptr, outcome, this);
}

void RegisterAdOverlay(platform::TypeRegistry& registry) {
    RegisterType<AdOverlay>(registry, "Ads::AdOverlay")
        .Base<Component>()
        .Field("smallBanner", &AdOverlay::smallBanner)
        .Field("smallBannerName", &AdOverlay::smallBannerName)
        .Field("bigBanner", &AdOverlay::bigBanner)
        .Field("bigBannerName", &AdOverlay::bigBannerName)
        .Field("interstitial", &AdOverlay::interstitial)
        .Field("rewarded", &AdOverlay::rewarded)
        .Field("countdown", &AdOverlay::countdown)
        .Field("countdownFormat", &AdOverlay::countdownFormat)
        .Operation("Close", &AdOverlay::Close)
        .Operation("NextAdMobShow", &AdOverlay::NextAdMobShow)
        .Operation("NextVideoNetworkShow", &AdOverlay::NextVideoNetworkShow)
        .Done();
}

}  // namespace platform
