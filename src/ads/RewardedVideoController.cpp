/*
 * Keeps one outstanding reward request and pays it when a video completes. A Show operation
 * records the index and then calls VantrelAds; on completion VantrelAds finds this controller
 * through _instance and calls GiveReward, which changes the GameManager or horse values and then
 * lets StatsUIManager animate and refresh. The link between request and payment is the pair
 * indexNumber and pending_.
 */
#include "ads/RewardedVideoController.h"

#include "ads/VantrelAds.h"
#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"

using Game::GameManager;
using Game::StatsUIManager;

platform::Ref<RewardedVideoController> RewardedVideoController::_instance;

void RewardedVideoController::OnCreate() {
    // A later controller stays unregistered; a destroyed one counts as absent.
    if (!_instance) _instance = this;
}

void RewardedVideoController::Record(int32_t index) {
    // There is one slot, not a queue: a request for index 1 followed by one for index 0 before any
    // completion pays 1 gem and no coins.
    indexNumber = index;
    pending_ = true;
}

void RewardedVideoController::ShowRewardedAdChoice(int32_t index) {
    Record(index);
    VantrelAds::ShowAdmobVideoNetworkRewardedAd();
}

void RewardedVideoController::ShowAdmobRewardedAd(int32_t index) {
    Record(index);
    VantrelAds::ShowAdmobRewardedAd();
}

void RewardedVideoController::ShowVideoNetworkRewardedAd(int32_t index) {
    Record(index);
    VantrelAds::ShowVideoNetworkRewardedAd();
}

void RewardedVideoController::GiveReward() {
    // One payment per requested video, however many completions arrive.
    if (!pending_) return;
    // Cleared before paying, so a completion that arrived during the payment would already find
    // nothing pending.
    pending_ = false;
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
            // Needs both a manager and a selected horse; with energy at 30 the setter is given 50.
            if (GameManager* m = GameManager::Instance())
                if (Game::HorseDataSO* horse = m->selectedHorseData())
                    horse->energy(horse->energy() + kEnergy);
            animation = &StatsUIManager::PlayEnergyAnimation;
            break;
        default:
            // An index outside 0 to 2 uses up the request without payment. Leaving here also means
            // that animation is set whenever the call below is reached.
            return;
    }
    if (StatsUIManager* stats = StatsUIManager::Instance()) (stats->*animation)();
    // Comes after the payment so that the refresh can read the new amounts.
    UpdateStats();
}

void RewardedVideoController::UpdateStats() {
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
}

namespace {
const bool kRegistered =
    platform::RegisterType<RewardedVideoController>("RewardedVideoController")
        .Base<platform::Component>()
        .Field("indexNumber", &RewardedVideoController::indexNumber)
        .Operation("ShowRewardedAdChoice", &RewardedVideoController::ShowRewardedAdChoice)
        .Operation("ShowAdmobRewardedAd", &RewardedVideoController::ShowAdmobRewardedAd)
        .Operation("ShowVideoNetworkRewardedAd",
                   &RewardedVideoController::ShowVideoNetworkRewardedAd)
        .Operation("GiveReward", &RewardedVideoController::GiveReward)
        .Operation("UpdateStats", &RewardedVideoController::UpdateStats)
        .Done();
}  // namespace
