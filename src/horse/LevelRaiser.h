// LevelRaiser: what turns a horse's XP into levels after a grant. The grants
// live with the wallet here, but levels and their rewards are the progress
// code's, which builds on the horse records; Game::HorseLevels (on every
// statistics bar) implements this, and a grant finds it among the active
// components of the loaded scenes:
//   if (auto* raiser = engine.FindFirst<LevelRaiser>()) raiser->Raise(record);
// Without one the level waits for the next grant or the next scene's bar.
#pragma once

namespace Game {

class HorseDataSO;

class LevelRaiser {
  public:
    // Raises `record` to the level of its XP and pays each level passed;
    // returns whether the level rose.
    virtual bool Raise(HorseDataSO& record) = 0;

  protected:
    ~LevelRaiser() = default;
};

}  // namespace Game
