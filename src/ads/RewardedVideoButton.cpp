/*
 * Polls RewardedVideoController and writes what it finds to a button and a text. Update decides
 * when to look, Refresh reads the allowance and builds the line, and Wait words the remaining
 * time. The last line written is kept, so the widgets are touched only when it changes.
 */
#include "ads/RewardedVideoButton.h"

#include "ads/RewardedVideoController.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Game {

void RegisterRewardedVideoButton(platform::TypeRegistry& registry) {
    platform::RegisterType<RewardedVideoButton>(registry, "Game::RewardedVideoButton")
        .Base<platform::Component>()
        .Field("reward", &RewardedVideoButton::reward)
        .Field("button", &RewardedVideoButton::button)
        .Field("status", &RewardedVideoButton::status)
        .Field("leftFormat", &RewardedVideoButton::leftFormat)
        .Field("waitFormat", &RewardedVideoButton::waitFormat)
        .Field("hoursFormat", &RewardedVideoButton::hoursFormat)
        .Field("minutesFormat", &RewardedVideoButton::minutesFormat)
        .Field("secondsFormat", &RewardedVideoButton::secondsFormat)
        .Operation("Refresh", &RewardedVideoButton::Refresh)
        .Done();
}

void RewardedVideoButton::OnActivate() {
    // An empty shown_ makes the next Refresh write both widgets again, even if the line is the
    // same as before.
    shown_.clear();
    Refresh();
}

void RewardedVideoButton::Update() {
    const RewardedVideoController* controller = RewardedVideoController::_instance.get();
    const bool paid = controller && controller->payments() != payments_;
    if (paid || platform::Time::realtimeSinceStartup() >= nextLook_) Refresh();
}

void RewardedVideoButton::Refresh() {
    // Set before the controller check, so a missing controller is looked for once a second, not
    // every frame.
    nextLook_ = platform::Time::realtimeSinceStartup() + 1.0;
    const RewardedVideoController* controller = RewardedVideoController::_instance.get();
    if (!controller) return;
    payments_ = controller->payments();
    const int32_t left = controller->VideosLeft(reward);
    const std::string line = left > 0 ? platform::Log::Format(leftFormat, left)
                                      : platform::Log::Format(
                                            waitFormat, Wait(controller->SecondsToNextVideo(reward)));
    if (line == shown_) return;
    shown_ = line;
    if (platform::ui::Button* b = button.get()) b->interactable(left > 0);
    if (platform::ui::Text* t = status.get()) t->text(line);
}

std::string RewardedVideoButton::Wait(int64_t seconds) const {
    // Zero or less reads as one second. From an hour on, minutes round down: 18720 gives 5 h 12
    // min and 3659 gives 1 h 0 min. Below that they round up: 61 gives 2 min.
    seconds = std::max<int64_t>(seconds, 1);
    if (seconds >= 3600) return platform::Log::Format(hoursFormat, seconds / 3600, seconds % 3600 / 60);
    // A part of a minute counts as a whole one, so the wait never reads "0 min".
    if (seconds >= 60) return platform::Log::Format(minutesFormat, (seconds + 59) / 60);
    return platform::Log::Format(secondsFormat, seconds);
}

}  // namespace Game
