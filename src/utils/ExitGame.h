// Ways to leave the game: ExitGame for a button (the exit button of a menu),
// Quit on an object of a scene where the back key should end the game.
#pragma once

#include "platform/scene/Component.h"

namespace ZAROZURIV::Utils::MiniComponents {

class ExitGame : public platform::Component {
  public:
    void Exit();
};

}  // namespace ZAROZURIV::Utils::MiniComponents

class Quit : public platform::Component {
  public:
    void Update() override;  // the back key went down this frame: quit
};
