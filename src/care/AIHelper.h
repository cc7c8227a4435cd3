// AIHelper: argument-less calls that scene controls use to switch a horse.
#pragma once

#include "care/HorseAI.h"

namespace Game {

class AIHelper : public platform::Component {
  public:
    platform::Ref<HorseAI> horseAI;

    void FollowTarget();
    // Named for the button it sits behind; the horse goes to drink.
    void Roar();
};

}  // namespace Game
