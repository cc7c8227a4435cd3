// LevelFinishUI: the panel shown when a run ends. When it opens it pays the
// run's reward, coinsRewardPerStar coins per star and kXPReward experience
// to the ridden horse (also after a failed run), refreshes the statistics
// bar and shows one star image per star won. The reward is paid once per
// run however often the panel is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelFinishUI : public platform::Component {
  public:
    static constexpr int32_t kXPReward = 50;

    std::vector<platform::Ref<platform::ui::Image>> stars;  // one per star, in order
    platform::Ref<platform::ui::Text> coinsText;            // optional: the coins won

    void OnActivate() override;
};
