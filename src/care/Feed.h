// Feed: one feed item of the feeding mini-game, carrying the amount it must
// be filled to (on the fill bar's scale).
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace Game {

class Feed : public platform::Component {
  public:
    float targetValue = 0;
    // Said when the player pours with the scoop away from this feed.
    std::string notHereText = "Move the scoop over this feed first.";
};

}  // namespace Game
