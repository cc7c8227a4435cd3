/*
 * Forwards two interstitial requests to VantrelAds and keeps no state; registering them as
 * operations lets them be called by name, and the choice of ad network stays behind the VantrelAds
 * call.
 */
#include "ads/InterstitialHelper.h"

#include "ads/VantrelAds.h"
#include "platform/core/TypeRegistry.h"

void InterstitialHelper::ShowInterstitialAd() {
    VantrelAds::ShowAdmobVideoNetworkInterstitial();
}
void InterstitialHelper::ShowInterstitialAdmobAd() {
    VantrelAds::ShowAdmobInterstitial();
}

void RegisterInterstitialHelper(platform::TypeRegistry& registry) {
    platform::RegisterType<InterstitialHelper>(registry, "InterstitialHelper")
        .Base<platform::Component>()
        .Operation("ShowInterstitialAd", &InterstitialHelper::ShowInterstitialAd)
        .Operation("ShowInterstitialAdmobAd", &InterstitialHelper::ShowInterstitialAdmobAd)
        .Done();
}
