// GameUtils: grants for scene wiring. Each operation adds an amount (negative
// takes) to a currency or to a statistic of the selected horse through that
// value's own property and its write rule, then plays the matching reward
// animation and refreshes the statistics bar.
#pragma once

#include <cstdint>
#include <limits>

#include "horse/StatType.h"
#include "platform/scene/Component.h"

namespace Game {

// Sums of the wallet and the records stop at the ends of int32 instead of
// wrapping (a grant of 2^31 - 1 coins must not make the balance negative).
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    int32_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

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

    // ---- Grants by kind, for components that hold their grants as data
    // The matching Add operation (Level has none and grants nothing).
    static void Grant(StatType stat, int32_t amount);
    // Whether that grant would change the stored value under its write rule
    // (health and love stop at 0 and 100, the wallet at 0); false without a
    // hub or a selected horse.
    static bool WouldChange(StatType stat, int32_t amount);
};

}  // namespace Game
