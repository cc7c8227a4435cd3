// RewardedVideoController: decides what a completed rewarded video pays. A
// button asks it for a video with a reward index (0: 1 gem, 1: 50 coins,
// 2: 20 energy for the current horse); the index is recorded before the video
// is requested, so a completion that arrives at once pays what was asked
// for. The next completion of either network pays it once, with its reward
// animation and a refresh of the statistics bar; a repeated notification, or
// one that no request preceded, pays nothing. The first controller created
// registers itself (_instance); it sits on the persistent ad object.
#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class RewardedVideoController : public platform::Component {
  public:
    static platform::Ref<RewardedVideoController> _instance;
    int32_t indexNumber = 0;  // the reward the next completed video pays

    static constexpr int32_t kGems = 1, kCoins = 50, kEnergy = 20;

    void OnCreate() override;

    // ---- Bound to buttons: record `index`, then ask for a video.
    void ShowRewardedAdChoice(int32_t index);
    void ShowAdmobRewardedAd(int32_t index);
    void ShowVideoNetworkRewardedAd(int32_t index);

    // Pays the recorded reward, once per request.
    void GiveReward();
    // A full refresh of the statistics bar.
    void UpdateStats();

    bool rewardPending() const { return pending_; }

  private:
    void Record(int32_t index);

    bool pending_ = false;
};
