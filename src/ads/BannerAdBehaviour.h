// Game::BannerAdBehaviour and Game::SmallBannerAd: put a banner up shortly
// after their object is activated and take it down when it is deactivated.
// BannerAdBehaviour shows the big banner at the top left, SmallBannerAd the
// small one at the bottom centre. The delay counts real seconds, so it runs
// out while the game is paused too; showing again within it starts it over.
#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace Game {

class BannerAd : public platform::Component {
  public:
    float loadDelay = 0.2f;  // real seconds from ShowBanner to the request
    bool loadOnActivation = true;
    bool hideOnDeactivation = true;
    platform::RoutineHandle bannerLoadRoutine;  // the pending delayed show

    void OnActivate() override;
    void OnDeactivate() override;

    // Takes any banner down, then shows it after loadDelay.
    void ShowBanner();
    // Cancels a pending show and takes the banner down.
    void HideBanner();

  protected:
    virtual void RequestBanner() = 0;
    virtual void RemoveBannerAd() = 0;

  private:
    platform::Routine LoadRoutine();
};

class BannerAdBehaviour : public BannerAd {
  protected:
    void RequestBanner() override;
    void RemoveBannerAd() override;
};

class SmallBannerAd : public BannerAd {
  protected:
    void RequestBanner() override;
    void RemoveBannerAd() override;
};

}  // namespace Game
