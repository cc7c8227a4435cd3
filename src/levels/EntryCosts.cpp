/*
 * TryPay completes the whole test before its first write, so a shortage of energy cannot leave
 * health or love already reduced.
 */
#include "levels/EntryCosts.h"

#include "horse/HorseDataSO.h"
#include "levels/LevelData.h"

namespace ZAROZURIV::LevelManagement {

bool EntryCosts::CanPay(const LevelData& level, const Game::HorseDataSO& horse) {
    if (horse.health() < level.healthCost) return false;
    if (horse.love() < level.loveCost) return false;
    // Meeting the cost exactly is enough: 30 energy passes a cost of 30.
    return horse.energy() >= level.energyCost;
}

bool EntryCosts::TryPay(const LevelData& level, Game::HorseDataSO& horse) {
    if (!CanPay(level, horse)) return false;
    horse.health(horse.health() - level.healthCost);
    horse.love(horse.love() - level.loveCost);
    horse.energy(horse.energy() - level.energyCost);
    return true;
}

}  // namespace ZAROZURIV::LevelManagement
