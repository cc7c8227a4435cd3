// ScoopOverFeeds: keeps the feeding scene's scoop over the feed that the
// container slider points at. Slider value i stands for feeds[i]; between two
// whole values the scoop is on its way from one feed to the next, so it
// moves with the slider as the player drags it.
//
// Scene use: on the scoop, with the container slider and the feeds in the
// slider's order; `offset` lifts the scoop above the feed it is over.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"

namespace Game {

class ScoopOverFeeds : public platform::Component {
  public:
    platform::Ref<platform::ui::Slider> slider;
    std::vector<platform::Ref<platform::SceneObject>> feeds;
    platform::Vector3 offset{0, 1.2f, 0};

    // Where the scoop stands for a slider value.
    platform::Vector3 PositionFor(float value) const;

  protected:
    void LateUpdate() override;

  private:
    friend void RegisterScoopOverFeeds(platform::TypeRegistry& registry);
};

}  // namespace Game
