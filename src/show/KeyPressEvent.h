// KeyPressEvent: raises onKeyDown when its key goes down while it is active,
// so a scene can give a keyboard key to a control (Space for the jump).
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

namespace Game {

class KeyPressEvent : public platform::Component {
  public:
    platform::KeyCode key = platform::KeyCode::None;
    platform::BindableEvent<> onKeyDown;

    void Update() override;
};

}  // namespace Game
