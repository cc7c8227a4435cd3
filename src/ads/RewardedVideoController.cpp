/*
 * Requests rewarded videos, pays for them and keeps a daily count per reward. The three Show
 * functions pass through Record, which checks the allowance and notes the index; GiveReward later
 * pays that index, and VideoClosed reports a close while payment is still open. The request lives
 * in this object, the day and count in BrixPlayerPrefs under keys made from the index.
 * RewardedVideoButton reads the allowance through _instance.
 */
#include "ads/RewardedVideoController.h"

#include "ads/VantrelAds.h"
#include "foundation/BrixPlayerPrefs.h"
#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/WallClock.h"

using Game::GameManager;
using platform::WallClock;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;
using Game::StatsUIManager;

platform::Ref<RewardedVideoController> RewardedVideoController::_instance;

void RewardedVideoController::OnCreate() {
    // A later controller stays unregistered; a destroyed one counts as absent.
    if (!_instance) _instance = this;
}

bool RewardedVideoController::Record(int32_t index) {
    if (VideosLeft(index) <= 0) {
        platform::Log::Info(
            platform::Log::Format("RewardedVideoController: no video left today for reward {0}",
                                  index),
            this);
        return false;
    }
    // A second request before a completion replaces the index, so only the latest is paid. A
    // refused request returns earlier and leaves an open one as it was.
    indexNumber = index;
    pending_ = true;
    return true;
}

void RewardedVideoController::ShowRewardedAdChoice(int32_t index) {
    // Recorded before the show, so a completion finds its index even if it arrives at once.
    if (Record(index)) VantrelAds::ShowAdmobVideoNetworkRewardedAd();
}

void RewardedVideoController::ShowAdmobRewardedAd(int32_t index) {
    if (Record(index)) VantrelAds::ShowAdmobRewardedAd();
}

void RewardedVideoController::ShowVideoNetworkRewardedAd(int32_t index) {
    if (Record(index)) VantrelAds::ShowVideoNetworkRewardedAd();
}

void RewardedVideoController::GiveReward() {
    // One payment per requested video, however many completions arrive.
    if (!pending_) return;
    pending_ = false;
    // Picked in the switch but played only after the payment and the count are done.
    void (StatsUIManager::*animation)() = nullptr;
    switch (indexNumber) {
        case 0:
            if (GameManager* m = GameManager::Instance()) m->currentGems(m->currentGems() + kGems);
            animation = &StatsUIManager::PlayGemAnimation;
            break;
        case 1:
            if (GameManager* m = GameManager::Instance())
                m->currentCoins(m->currentCoins() + kCoins);
            animation = &StatsUIManager::PlayCoinAnimation;
            break;
        case 2:
            if (GameManager* m = GameManager::Instance())
                if (Game::HorseDataSO* horse = m->selectedHorseData())
                    horse->energy(horse->energy() + kEnergy);
            animation = &StatsUIManager::PlayEnergyAnimation;
            break;
        // An index without a reward ends here: nothing is counted or played, and the request is
        // already closed.
        default:
            return;
    }
    CountWatched(indexNumber);
    if (StatsUIManager* stats = StatsUIManager::Instance()) (stats->*animation)();
    UpdateStats();
}

void RewardedVideoController::UpdateStats() {
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
}

// pending_ stays set, so a completion that arrives after the close still pays.
void RewardedVideoController::VideoClosed() {
    // After a completion nothing is owed any more; a close before it is.
    if (pending_) onRewardMissed.Invoke();
}

// ---- Daily allowance ----------------------------------------------------------

std::string RewardedVideoController::DayKey(int32_t index) {
    return platform::Log::Format("RewardedVideo{0}Day", index);
}

std::string RewardedVideoController::WatchedKey(int32_t index) {
    return platform::Log::Format("RewardedVideo{0}Watched", index);
}

int32_t RewardedVideoController::Watched(int32_t index) const {
    if (!BrixPlayerPrefs::HasInt(DayKey(index))) return 0;
    // Only a later day starts afresh; a clock set back keeps the stored day's count.
    if (WallClock::LocalDay() > BrixPlayerPrefs::LoadInt(DayKey(index))) return 0;
    return std::max(0, BrixPlayerPrefs::LoadInt(WatchedKey(index)));
}

void RewardedVideoController::CountWatched(int32_t index) {
    const int32_t watched = Watched(index) + 1;
    // The day is stored only with the first video of a count; later ones leave it alone. With day
    // 100 and count 3 stored, a video on day 101 starts from 0 and stores day 101 and count 1.
    if (watched == 1) BrixPlayerPrefs::SaveInt(int32_t(WallClock::LocalDay()), DayKey(index));
    BrixPlayerPrefs::SaveInt(watched, WatchedKey(index));
    // RewardedVideoButton compares this number with the one it last saw and refreshes at once when
    // they differ.
    ++payments_;
}

int32_t RewardedVideoController::VideosLeft(int32_t index) const {
    // Stays at zero if dailyLimit is set below the number already watched.
    return std::max(0, dailyLimit - Watched(index));
}

int64_t RewardedVideoController::SecondsToNextVideo(int32_t index) const {
    if (VideosLeft(index) > 0) return 0;
    // The count holds until the day after the stored one (later than tomorrow
    // when the clock was set back).
    const int64_t today = WallClock::LocalDay();
    const int64_t stored = BrixPlayerPrefs::LoadInt(DayKey(index));
    // With day 102 stored and today 100, two days (172800 s) are added to the time until day 101,
    // which reaches the start of day 103, the first day Watched treats as new.
    return WallClock::SecondsToNextLocalDay() + std::max<int64_t>(0, stored - today) * 86400;
}

void RegisterRewardedVideoController(platform::TypeRegistry& registry) {
    platform::RegisterType<RewardedVideoController>(registry, "RewardedVideoController")
        .Base<platform::Component>()
        .Field("indexNumber", &RewardedVideoController::indexNumber)
        .Field("dailyLimit", &RewardedVideoController::dailyLimit)
        .Field("onRewardMissed", &RewardedVideoController::onRewardMissed)
        .Operation("ShowRewardedAdChoice", &RewardedVideoController::ShowRewardedAdChoice)
        .Operation("ShowAdmobRewardedAd", &RewardedVideoController::ShowAdmobRewardedAd)
        .Operation("ShowVideoNetworkRewardedAd",
                   &RewardedVideoController::ShowVideoNetworkRewardedAd)
        .Operation("GiveReward", &RewardedVideoController::GiveReward)
        .Operation("UpdateStats", &RewardedVideoController::UpdateStats)
        .Operation("VideoClosed", &RewardedVideoController::VideoClosed)
        .Done();
}
