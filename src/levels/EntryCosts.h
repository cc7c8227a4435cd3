// EntryCosts: the test a horse passes to enter a level, and its payment.
// Health, then love, then energy must each be at least the level's cost;
// the first that falls short stops the test and nothing is paid. When all
// pass, the three are paid in that order through the horse record's
// writers (health and love stay within 0..100). Used by the level flow
// (restart, next level) and by the championship entries.
#pragma once

#include <cstdint>
#include <optional>

#include "horse/StatType.h"

namespace Game {
class HorseDataSO;
}

namespace ZAROZURIV::LevelManagement {

class LevelData;

// The stat that stops the test: what the horse has and what the level asks.
struct Shortfall {
    Game::StatType stat = Game::StatType::Health;
    int32_t have = 0, need = 0;
};

class EntryCosts {
  public:
    // The first stat, in test order, that falls short; none when the horse can pay.
    static std::optional<Shortfall> FirstShortfall(const LevelData& level,
                                                   const Game::HorseDataSO& horse);
    static bool CanPay(const LevelData& level, const Game::HorseDataSO& horse);
    // Tests, and pays when the test passes. False: nothing changed.
    static bool TryPay(const LevelData& level, Game::HorseDataSO& horse);
};

}  // namespace ZAROZURIV::LevelManagement
