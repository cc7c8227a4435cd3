// LeaveRound: the way out of a show round that could cost the player the
// entry fee. Until the round has its result, leaving asks first ("Leave the
// round? The entry fee is not returned."): Ask() pauses a ride that is under
// way (the pause panel comes up under the question) and shows `confirm`,
// whose LEAVE calls Leave() and whose STAY closes it. Leave() raises
// `onLeave` (the scene's way to the menu; without it the level manager's
// BackToMenu). Once the result is in nothing is at stake, and Ask() leaves
// at once through the level manager, as the result card's MENU does.
//
// Scene use: on the show scene's run canvas, with `confirm` the question
// panel and `pausePanel` the run's pause panel. The MENU buttons, the back
// key on the start and pause panels (their BackPanel's onBack) and the
// scene's own back key (BackKeyEvent) call Ask().
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class LeaveRound : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> confirm;
    platform::Ref<platform::SceneObject> pausePanel;
    platform::BindableEvent<> onLeave;

    void Ask();
    void Leave();
    void Stay();

  private:
    friend void RegisterLeaveRound(platform::TypeRegistry& registry);
};

}  // namespace Game
