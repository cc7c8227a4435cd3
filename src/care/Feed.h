// Feed: one feed item of the feeding mini-game, carrying the amount it must
// be filled to (on the fill bar's scale).
#pragma once

#include "platform/scene/Component.h"

namespace Game {

class Feed : public platform::Component {
  public:
    float targetValue = 0;
};

}  // namespace Game
