// Level: the component at the root of each level's template object. The
// show run tells it whether the run was won or lost; three real seconds
// later (also while the game is paused) it raises its own event and hands
// the result to the scene's PrisonLevelManager. One result per level: a
// second report while the first is on its way, or after it, is dropped so
// nothing is paid or unlocked twice.
#pragma once

#include "horse/JumpRunPeers.h"
#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::LevelManagement {

class Level : public platform::Component, public Game::JumpRunLevel {
  public:
    static constexpr float kLevelEndDelay = 3.0f;  // real seconds

    platform::BindableEvent<> onLevelStart;
    platform::BindableEvent<> onLevelFinished;
    platform::BindableEvent<> onLevelFailed;

    virtual void StartLevel();
    void FinishLevel() override { LevelWin(true); }
    void LevelFailed() override { LevelWin(false); }
    void LevelWin(bool win);

    // A result has been reported (its wait may still be running).
    bool resultReported() const { return resultReported_; }

  private:
    platform::Routine LevelEnd(bool win);

    bool resultReported_ = false;
};

}  // namespace ZAROZURIV::LevelManagement
