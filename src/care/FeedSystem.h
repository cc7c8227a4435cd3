// FeedSystem: runs the feeding mini-game. The player pours the feeds in
// order; each release is judged against the current feed's target with an
// absolute tolerance of 0.1 fill-bar units. Too little lets the player pour
// on, too much raises onFailed, a correct amount raises onCorrectAmount and
// moves on to the next feed, or raises onWin after the last one.
//
// The scene binds Feed, SetNextFeed and ResetFeed to its controls and wires
// the three outcome events; this component decides nothing about rewards.
// A press of Feed for the current feed either starts pouring (onPouring) or
// says why it cannot (onCannotPour with the reason: the scoop is away from
// the feed, or the bar is already full).
#pragma once

#include <string>
#include <vector>

#include "care/Feed.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/BindableEvent.h"
#include "platform/ui/Slider.h"

namespace Game {

class FeedSystem : public platform::Component {
  public:
    // How far, in fill-bar units, a release may miss the target and still count.
    static constexpr float kTolerance = 0.1f;
    // How far, in feeds, the container may stand from the current feed.
    static constexpr float kContainerTolerance = 0.25f;

    // ---- Authored
    std::vector<platform::Ref<Game::Feed>> feeds;
    platform::Ref<platform::ui::Slider> feedValueSlider;
    platform::Ref<platform::ui::Slider> feedContainerSlider;
    platform::Ref<platform::ui::Slider> targetValue;
    float feedSpeed = 0.75f;
    int32_t currentFeedIndex = 0;
    bool isFeeding = false;
    platform::Ref<platform::TimelinePlayer> feedAnim;
    platform::BindableEvent<> onFailed;
    platform::BindableEvent<> onWin;
    platform::BindableEvent<> onCorrectAmount;
    platform::BindableEvent<> onPouring;                  // pouring has started
    platform::BindableEvent<std::string> onCannotPour;    // why a press poured nothing
    std::string barFullText = "The bar is full. Press Start over.";

    // ---- Controls (bound in the scene)
    void Feed(Game::Feed* feed);
    void SetNextFeed(Game::Feed* feed);
    void StopFeeding();
    void SetCurrentFeedIndex(int32_t index);
    void ResetFeed();

    // ---- Moments
    void OnActivate() override;
    void Update() override;

  private:
    bool IsCurrent(const Game::Feed* feed) const;
};

}  // namespace Game
