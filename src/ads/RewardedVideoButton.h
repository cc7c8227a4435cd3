// RewardedVideoButton: keeps a reward button in step with the day's
// allowance of RewardedVideoController. While videos are left, `status`
// reads "{0} left today" and the button can be pressed; once they are used,
// the button is greyed and `status` says when the next one comes ("Next in
// 5 h 12 min"). It looks again once a second (real time, so also while the
// game is paused) and at once after a reward is paid.
//
// Scene use: on each "free rewards" button, with `reward` the index its
// click asks for (0 gem, 1 coins, 2 energy), `button` on it and `status` on
// a child Text. The texts are authored; {0} is the number or the wait.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

class RewardedVideoButton : public platform::Component {
  public:
    int32_t reward = 0;
    platform::Ref<platform::ui::Button> button;
    platform::Ref<platform::ui::Text> status;
    std::string leftFormat = "{0} left today";
    std::string waitFormat = "Next in {0}";
    std::string hoursFormat = "{0} h {1} min";  // the wait from an hour on
    std::string minutesFormat = "{0} min";
    std::string secondsFormat = "{0} s";

    void OnActivate() override;
    void Update() override;
    void Refresh();

    // The wait in the authored formats: whole hours and minutes, minutes, or seconds.
    std::string Wait(int64_t seconds) const;

  private:
    double nextLook_ = 0;
    int32_t payments_ = -1;
    std::string shown_;

    friend void RegisterRewardedVideoButton(platform::TypeRegistry& registry);
};

}  // namespace Game
