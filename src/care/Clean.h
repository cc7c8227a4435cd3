// Clean: the counter of cleaning actions that the soap and shower tools (and
// scene bindings) drive. onValueAchieved is raised once, at the action that
// makes the count equal to the required number; counting goes on after it.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

namespace Game {

class Clean : public platform::Component {
  public:
    int32_t requiredValue = 0;
    int32_t currentValue = 0;  // never reset: a tool keeps its count across deactivation
    platform::BindableEvent<> onValueAchieved;
    platform::BindableEvent<> onValueIncremented;

    void IncrementValue();
};

}  // namespace Game
