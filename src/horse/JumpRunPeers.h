// What the hub's jump run drives in a show scene. The run lives in
// Game::GameManager beside the roster and the wallet, but the parts it drives
// sit in layers above the hub: the run's panel (GameplayCore, in the show),
// the level that is won or failed (Level) and the manager that keeps the stars
// (PrisonLevelManager, both in the level flow). Each of them implements one
// of these, and the run finds it among the active components of the loaded
// scenes:
//   if (auto* level = engine.FindFirst<Game::JumpRunLevel>()) level->FinishLevel();
#pragma once

#include <cstdint>

namespace platform::ui {
class Slider;
}

namespace Game {

// The run's panel: the timing slider and the Perfect / Good / Bad feedback.
class JumpRunPanel {
  public:
    virtual platform::ui::Slider* runSlider() const = 0;
    // 0 bad, 1 good, 2 perfect.
    virtual void ShowJumpScore(int32_t score) = 0;

  protected:
    ~JumpRunPanel() = default;
};

// The level the run reports its result to.
class JumpRunLevel {
  public:
    virtual void FinishLevel() = 0;
    virtual void LevelFailed() = 0;

  protected:
    ~JumpRunLevel() = default;
};

// Keeps the run's stars as the current level's score.
class JumpRunStars {
  public:
    virtual void SetStar(int32_t value) = 0;

  protected:
    ~JumpRunStars() = default;
};

}  // namespace Game
