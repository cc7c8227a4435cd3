/*
 * Compares a horse's health, love and energy with a level's costs and takes them, with CanPay and
 * TryPay both resting on FirstShortfall so that they share one rule.
 */
#include "levels/EntryCosts.h"

#include "horse/HorseDataSO.h"
#include "levels/LevelData.h"

namespace ZAROZURIV::LevelManagement {

std::optional<Shortfall> EntryCosts::FirstShortfall(const LevelData& level,
                                                    const Game::HorseDataSO& horse) {
    using Game::StatType;
    // Having exactly the cost is enough: health 20 against 20 passes, while 19 returns Health with
    // have 19 and need 20.
    if (horse.health() < level.healthCost)
        return Shortfall{StatType::Health, horse.health(), level.healthCost};
    if (horse.love() < level.loveCost) return Shortfall{StatType::Love, horse.love(), level.loveCost};
    if (horse.energy() < level.energyCost)
        return Shortfall{StatType::Energy, horse.energy(), level.energyCost};
    return std::nullopt;
}

bool EntryCosts::CanPay(const LevelData& level, const Game::HorseDataSO& horse) {
    return !FirstShortfall(level, horse);
}

bool EntryCosts::TryPay(const LevelData& level, Game::HorseDataSO& horse) {
    if (!CanPay(level, horse)) return false;
    // All three stats were tested before this first write, so a shortfall in energy cannot leave
    // health already paid.
    horse.health(horse.health() - level.healthCost);
    horse.love(horse.love() - level.loveCost);
    horse.energy(horse.energy() - level.energyCost);
    return true;
}

}  // namespace ZAROZURIV::LevelManagement
