// RewaredAdsEvents: the rewarded-video buttons' target (the name is spelled
// so). Each operation asks the registered RewardedVideoController for a
// video, AdMob first, with its reward.
#pragma once

#include "platform/scene/Component.h"

class RewaredAdsEvents : public platform::Component {
  public:
    void ShowRewaredAdCoins();   // 50 coins
    void ShowRewaredAdGems();    // 1 gem
    void ShowRewaredAdEnergy();  // 20 energy

  private:
    void Show(int32_t index);
};
