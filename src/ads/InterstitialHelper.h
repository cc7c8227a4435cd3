// InterstitialHelper: lets buttons and events ask for an interstitial.
#pragma once

#include "platform/scene/Component.h"

class InterstitialHelper : public platform::Component {
  public:
    void ShowInterstitialAd();       // AdMob, else VideoNetwork
    void ShowInterstitialAdmobAd();  // AdMob only
};
