// GameUtils: grants for scene wiring. Each operation adds an amount (negative
// takes) to a currency or to a statistic of the selected horse through that
// value's own property and its write rule, then plays the matching reward
// animation and refreshes the statistics bar.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace Game {

class GameUtils : public platform::Component {
  public:
    void AddGems(int32_t amount);
    void AddCoins(int32_t amount);
    void AddXP(int32_t xp);
    void AddHealth(int32_t health);
    void AddLove(int32_t love);
    void AddEnergy(int32_t energy);
    // A full refresh of the statistics bar.
    void UpdateStats();
};

}  // namespace Game
