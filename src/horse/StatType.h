// StatType: which value a statistics item stands for.
#pragma once

#include <cstdint>

namespace Game {

enum class StatType : int32_t {
    Energy = 0,
    Health = 1,
    Love = 2,
    Level = 3,
    XP = 4,
    Coins = 5,
    Gems = 6,
};

}  // namespace Game
