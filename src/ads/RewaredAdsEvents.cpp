/*
 * Turns each argument-less button operation into a reward index and passes it to the registered
 * controller, which records it before asking for the video. No state is kept here.
 */
#include "ads/RewaredAdsEvents.h"

#include "ads/RewardedVideoController.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

void RewaredAdsEvents::Show(int32_t index) {
    RewardedVideoController* controller = RewardedVideoController::_instance.get();
    if (!controller) {
        // Without a controller a watched video could pay nothing: show none.
        platform::Log::Warning(
            "RewaredAdsEvents: no RewardedVideoController is registered; no video is shown.", this);
        return;
    }
    controller->ShowRewardedAdChoice(index);
}

// The numbers are the controller's reward indexes, not the order of these operations: coins are 1,
// gems 0 and energy 2. A swapped number would pay another button's reward.
void RewaredAdsEvents::ShowRewaredAdCoins() {
    Show(1);
}
void RewaredAdsEvents::ShowRewaredAdGems() {
    Show(0);
}
void RewaredAdsEvents::ShowRewaredAdEnergy() {
    Show(2);
}

void RegisterRewaredAdsEvents(platform::TypeRegistry& registry) {
    platform::RegisterType<RewaredAdsEvents>(registry, "RewaredAdsEvents")
        .Base<platform::Component>()
        .Operation("ShowRewaredAdCoins", &RewaredAdsEvents::ShowRewaredAdCoins)
        .Operation("ShowRewaredAdGems", &RewaredAdsEvents::ShowRewaredAdGems)
        .Operation("ShowRewaredAdEnergy", &RewaredAdsEvents::ShowRewaredAdEnergy)
        .Done();
}
