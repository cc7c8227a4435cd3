// RewardedVideoController: decides what a completed rewarded video pays. A
// button asks it for a video with a reward index (0: 1 gem, 1: 50 coins,
// 2: 20 energy for the current horse); the index is recorded before the video
// is requested, so a completion that arrives at once pays what was asked
// for. The next completion of either network pays it once, with its reward
// animation and a refresh of the statistics bar; a repeated notification, or
// one that no request preceded, pays nothing. The first controller created
// registers itself (_instance); it sits on the persistent ad object.
//
// Each reward allows `dailyLimit` completed videos a local calendar day
// (platform::WallClock); once they are used a request for that reward asks
// for no video until the next day. The count is stored per reward under the
// int keys "RewardedVideo{index}Day" (the day it counts for) and
// "RewardedVideo{index}Watched"; a clock set back keeps the later day's
// count, so it never gives more. A video closed before its end pays nothing
// and raises onRewardMissed (the ad canvas says why).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/BindableEvent.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class RewardedVideoController : public platform::Component {
  public:
    static platform::Ref<RewardedVideoController> _instance;
    int32_t indexNumber = 0;  // the reward the next completed video pays
    int32_t dailyLimit = 5;   // completed videos a day, for each reward
    platform::BindableEvent<> onRewardMissed;  // a video closed before its end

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
    // A rewarded video ended without its completion (AdMob's close, or a
    // skipped VideoNetwork video): pays nothing, says so when it was owed.
    void VideoClosed();

    // ---- Daily allowance
    int32_t VideosLeft(int32_t index) const;
    // Seconds until `index` has videos again; 0 while it has some.
    int64_t SecondsToNextVideo(int32_t index) const;
    // Goes up with every payment, so reward buttons know to look again.
    int32_t payments() const { return payments_; }

    bool rewardPending() const { return pending_; }

  private:
    // False, with nothing recorded, when `index` has no video left today.
    bool Record(int32_t index);
    // Watched today (or on the later day a clock set back still counts).
    int32_t Watched(int32_t index) const;
    void CountWatched(int32_t index);
    static std::string DayKey(int32_t index);
    static std::string WatchedKey(int32_t index);

    bool pending_ = false;
    int32_t payments_ = 0;
};
