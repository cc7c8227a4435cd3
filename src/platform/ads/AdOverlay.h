// AdOverlay: draws what the simulated ad networks show, over everything else:
// each AdMob banner as its rectangle at its screen position, a full-screen
// interstitial with a close button, and a full-screen rewarded video with a
// countdown (closing it early skips it). It lives on a canvas of its own with
// a high sorting order, on the persistent ad object, and follows the networks
// each frame. Its operations also let scenarios choose what the next show of
// a network does ("player", "finish", "skip", "fail", "empty").
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

class TypeRegistry;

class AdOverlay : public Component {
  public:
    Ref<ui::RectTransform> smallBanner;  // shows the banner named smallBannerName
    std::string smallBannerName = "defaultBanner";
    Ref<ui::RectTransform> bigBanner;
    std::string bigBannerName = "defaultBigBanner";
    Ref<ui::RectTransform> interstitial;  // full-screen panel
    Ref<ui::RectTransform> rewarded;      // full-screen panel
    Ref<ui::Text> countdown;              // on the rewarded panel
    std::string countdownFormat = "{0}";  // {0}: whole seconds left

    void LateUpdate() override;

    // The player's close button on either panel.
    void Close();
    void NextAdMobShow(std::string outcome);
    void NextVideoNetworkShow(std::string outcome);

  private:
    friend void RegisterAdOverlay(platform::TypeRegistry& registry);
};

}  // namespace platform
