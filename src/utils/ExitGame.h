// Ways to leave the game: ExitGame for a button (the exit button of a menu,
// the Yes of "Quit the game?"), Quit on an object of a scene where the back
// key should end the game. Quit acts only when no panel is open (an open
// BackPanel takes the key first); with `confirm` set it shows that
// question instead of quitting at once, so a stray press loses nothing.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Utils::MiniComponents {

class ExitGame : public platform::Component {
  public:
    void Exit();
};

}  // namespace ZAROZURIV::Utils::MiniComponents

class Quit : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> confirm;  // "Quit the game?"; none: quit at once

    void Update() override;  // the back key went down this frame: ask or quit
};
