// Game::GameManager: the hub of every scene that shows the player's horse. It
// holds the scene's roster (the Horse component, whose horseData is the
// selected record) and the wallet: coins and gems, each one integer in the
// preference store, read and written there at every access.
#pragma once

#include <cstdint>

#include "foundation/PlayerPrefInt.h"
#include "foundation/Singleton.h"
#include "platform/core/Object.h"

namespace Game {

class Horse;
class HorseDataSO;

class GameManager : public ZAROZURIV::Core::Singleton<GameManager> {
  public:
    // ---- Roster and wallet
    platform::Ref<Horse> horse;  // the scene's roster
    PlayerPrefInt _coins{"Coins", 270};
    PlayerPrefInt _gems{"Gems", 5};

    // Stored balance or the default; a negative write stores 0. No upper bound.
    int32_t currentCoins() const { return _coins.value(); }
    void currentCoins(int32_t value);
    int32_t currentGems() const { return _gems.value(); }
    void currentGems(int32_t value);

    // The record shown now (horse.horseData), or nothing when either is missing.
    HorseDataSO* selectedHorseData() const;
};

}  // namespace Game
