// LevelCore: sits on a level's template so that the level's own events
// (start, finish, failure) can reach the run's interface, which lives in
// the scene.
#pragma once

#include "platform/scene/Component.h"

class LevelCore : public platform::Component {
  public:
    void PauseGame(bool active);
    void EnableControls(bool active);
};
