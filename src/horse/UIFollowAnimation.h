// UIFollowAnimation: a reward icon (the follower) flying to its counter (the
// target) on unscaled time, so it also plays while the game is paused. While
// the follower sits on the target, onTargetReached is raised every frame;
// the scene wires it to hide the animation and put the icon back.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Game {

class UIFollowAnimation : public platform::Component {
  public:
    float maxSpeed = 1.0f;  // world units per real second
    platform::Ref<platform::ui::RectTransform> follower;
    platform::Ref<platform::ui::RectTransform> target;
    platform::BindableEvent<> onTargetReached;
    platform::Vector2 originalPosition{0, 0};  // the follower's position at creation

    // Puts the follower back where it was at creation.
    void ResetPosition();

    void OnCreate() override;
    void Update() override;

    static constexpr float kReachedDistance = 0.1f;
};

}  // namespace Game
