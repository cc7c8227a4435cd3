// PlayerController: turns the "Horizontal" and "Vertical" input axes into
// torque on its own physics body, for free-riding set-ups.
#pragma once

#include "platform/scene/Component.h"

class PlayerController : public platform::Component {
  public:
    float Speed = 0;

    void Update() override;
};
