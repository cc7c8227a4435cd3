// BackKeyEvent: the back key (Escape; the phone's back button) as an event
// for scene wiring, raised only when no panel is open (an open BackPanel
// takes the key first and closes). The care scenes' back-to-menu button
// carries one wired to the same loader as the button, so the key and the
// button leave alike. One per scene.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

namespace Game {

class BackKeyEvent : public platform::Component {
  public:
    platform::BindableEvent<> onBackKey;

    void Update() override;
};

}  // namespace Game
