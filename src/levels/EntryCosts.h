// EntryCosts: the test a horse passes to enter a level, and its payment.
// Health, then love, then energy must each be at least the level's cost;
// the first that falls short stops the test and nothing is paid. When all
// pass, the three are paid in that order through the horse record's
// writers (health and love stay within 0..100). Used by the level flow
// (restart, next level) and by the championship entries.
#pragma once

namespace Game {
class HorseDataSO;
}

namespace ZAROZURIV::LevelManagement {

class LevelData;

class EntryCosts {
  public:
    static bool CanPay(const LevelData& level, const Game::HorseDataSO& horse);
    // Tests, and pays when the test passes. False: nothing changed.
    static bool TryPay(const LevelData& level, Game::HorseDataSO& horse);
};

}  // namespace ZAROZURIV::LevelManagement
