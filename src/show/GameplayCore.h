// GameplayCore: the run's interface in a show scene: the controls shown
// while riding, the timing slider and the Perfect / Good / Bad feedback. Its
// operations are wired to the jump control, the pause and resume buttons
// and, through LevelCore, to the level's events. Pausing stops scaled time,
// the sound and the run; a run that has finished stays finished on resume.
#pragma once

#include <cstdint>

#include "foundation/Singleton.h"
#include "horse/JumpRunPeers.h"
#include "platform/ui/Slider.h"

class GameplayCore : public ZAROZURIV::Core::Singleton<GameplayCore>, public Game::JumpRunPanel {
  public:
    platform::Ref<platform::SceneObject> gameplayUI;  // the controls shown while riding
    platform::Ref<platform::ui::Slider> jumpSlider;   // 0..1
    platform::Ref<platform::SceneObject> perfectScore;
    platform::Ref<platform::SceneObject> goodScore;
    platform::Ref<platform::SceneObject> badScore;

    // The jump control.
    void Jump();
    void PauseGame(bool active);
    // Starts or resumes the run.
    void EnterGameplay() { PauseGame(false); }
    void EnableControls(bool active);
    // 0 bad, 1 good, 2 perfect; other values show nothing.
    void ShowJumpScore(int32_t score) override;
    platform::ui::Slider* runSlider() const override { return jumpSlider.get(); }
};
