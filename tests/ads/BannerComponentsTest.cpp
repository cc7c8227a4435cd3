// The banner components: a show 0.2 real seconds after activation, started
// over by a second ShowBanner, cancelled by deactivation, and the removal
// always requested.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/BannerAdBehaviour.h"
#include "platform/time/Time.h"

namespace ads_test {
namespace {

// Each test builds on a facade that has already started and two banner objects that are still
// inactive, so the test itself picks the moment of activation.
class Banners : public Ads {
  protected:
    SceneObject* small = nullptr;
    SceneObject* big = nullptr;
    Game::SmallBannerAd* smallAd = nullptr;

    void SetUp() override {
        Ads::SetUp();
        AddFacade("");
        small = engine->CreateObject("Small");
        // Inactive before the component is added, so its activation moment waits until the test
        // calls SetActive(true).
        small->SetActive(false);
        smallAd = small->AddComponent<Game::SmallBannerAd>();
        big = engine->CreateObject("Big");
        big->SetActive(false);
        big->AddComponent<Game::BannerAdBehaviour>();
        // Drops the facade's start-up requests, leaving only banner requests for the tests to
        // compare.
        Take();
    }
};

TEST_F(Banners, EachShowsItsBannerAfterTheDelayEvenWhilePausedAndRemovesItOnDeactivation) {
    Time::timeScale(0);
    small->SetActive(true);
    big->SetActive(true);
    // Activation asks for a removal at once; only the show waits for the delay.
    EXPECT_EQ(Take(), (Calls{"remove defaultBanner", "remove defaultBigBanner"}));
    Run(0.1f);
    EXPECT_EQ(Take(), Calls{});
    // Now 0.3 s after activation, past the 0.2 s delay although the time scale is 0.
    Run(0.2f);
    EXPECT_EQ(Take(), (Calls{"banner defaultBanner banner 320x50 7 0",
                             "banner defaultBigBanner big 200x200 0 0"}));
    small->SetActive(false);
    big->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"remove defaultBanner", "remove defaultBigBanner"}));
}

TEST_F(Banners, DeactivatedWithinTheDelayOnlyRemoves) {
    small->SetActive(true);
    Run(0.1f);
    small->SetActive(false);
    Run(1);
    // One removal comes from activation and one from deactivation; the pending show was cancelled.
    EXPECT_EQ(Take(), (Calls{"remove defaultBanner", "remove defaultBanner"}));
}

TEST_F(Banners, TwoQuickShowsGiveOneShowTheDelayAfterTheSecond) {
    small->SetActive(true);
    Run(0.1f);
    smallAd->ShowBanner();
    Take();
    Run(0.1f);
    EXPECT_EQ(Take(), Calls{});  // 0.2 s after the first call: cancelled
    Run(0.1f);
    EXPECT_EQ(Take(), Calls{"banner defaultBanner banner 320x50 7 0"});
    Run(1);
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(Banners, SettingsTurnTheActivationMomentsOff) {
    // Set while the object is still inactive, because activation already depends on it.
    smallAd->loadOnActivation = false;
    smallAd->hideOnDeactivation = false;
    small->SetActive(true);
    Run(1);
    small->SetActive(false);
    EXPECT_EQ(Take(), Calls{});
}

}  // namespace
}  // namespace ads_test
