/*
 * Puts a banner up after a delay and takes it down again. BannerAd holds the timing, and its two
 * subclasses only choose which VantrelAds calls request and remove their banner. Showing starts by
 * hiding, so one object has at most one request waiting.
 */
#include "ads/BannerAdBehaviour.h"

#include "ads/BannerType.h"
#include "ads/VantrelAds.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

void BannerAd::OnActivate() {
    if (loadOnActivation) ShowBanner();
}

void BannerAd::OnDeactivate() {
    if (hideOnDeactivation) HideBanner();
}

void BannerAd::ShowBanner() {
    HideBanner();
    bannerLoadRoutine = StartRoutine(LoadRoutine());
}

void BannerAd::HideBanner() {
    // The handle stays set after the routine has run out, so this may also stop a finished one.
    // Stopping comes before the removal, so no late request can follow it.
    if (bannerLoadRoutine) StopRoutine(bannerLoadRoutine);
    bannerLoadRoutine = {};
    RemoveBannerAd();
}

platform::Routine BannerAd::LoadRoutine() {
    // loadDelay is read as the wait begins; a later change counts from the next show.
    co_await platform::WaitRealSeconds{loadDelay};
    RequestBanner();
}

void BannerAdBehaviour::RequestBanner() {
    VantrelAds::ShowAdmobBigBannerTopLeft();
}
void BannerAdBehaviour::RemoveBannerAd() {
    VantrelAds::RemoveBigBanner();
}
void SmallBannerAd::RequestBanner() {
    VantrelAds::ShowAdmobBannerBottomCenter();
}
void SmallBannerAd::RemoveBannerAd() {
    VantrelAds::RemoveBanner();
}

namespace {
// Both types name Component as their base, so the fields inherited from BannerAd are registered
// for each of them here.
template <typename T>
bool RegisterBanner(platform::TypeRegistry& registry, const char* name) {
    return platform::RegisterType<T>(registry, name)
        .template Base<platform::Component>()
        .Field("loadDelay", &T::loadDelay)
        .Field("loadOnActivation", &T::loadOnActivation)
        .Field("hideOnDeactivation", &T::hideOnDeactivation)
        .Operation("ShowBanner", &T::ShowBanner)
        .Operation("HideBanner", &T::HideBanner)
        .Done();
}

}  // namespace

void RegisterBannerAdBehaviour(platform::TypeRegistry& registry) {
    platform::RegisterEnum<BannerType>(registry, "Game::BannerType",
                                       {{"Small", BannerType::Small}, {"Big", BannerType::Big}});
    RegisterBanner<BannerAdBehaviour>(registry, "Game::BannerAdBehaviour");
    RegisterBanner<SmallBannerAd>(registry, "Game::SmallBannerAd");
}

}  // namespace Game
