// VantrelAds: the ad facade. This is the stand-in the scene loader calls
// until the ads land: the static requests exist and do nothing yet.
#pragma once

#include "platform/scene/Component.h"

class VantrelAds : public platform::Component {
public:
    static void RemoveBanner();
    static void RemoveBigBanner();
    static void ShowAdmobBigBannerTopLeft();
    static void ShowAdmobVideoNetworkInterstitial();
    static void ShowVideoNetworkInterstitial();
};
