// GameData: the toolkit's save data asset: a debug switch for the log output
// and a coin counter kept inside authored bounds, separate from the player's
// wallet. GameDataManager saves it under "gameDATA"; every change of the coins
// calls onCoinsUpdated.
#pragma once

#include <cstdint>

#include "platform/content/DataAsset.h"
#include "platform/core/Callback.h"
#include "platform/core/Math.h"
#include "platform/nrbf/SaveValue.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

class GameData : public platform::DataAsset {
  public:
    bool debugMode = false;
    int32_t coins = 0;
    platform::Vector2Int minMaxCoins{0, 0};  // x minimum, y maximum
    platform::Callback<> onCoinsUpdated;

    bool DebugMode() const { return debugMode; }
    int32_t Coins() const { return coins; }

    // Sums are taken without overflow, then clamped.
    void AddCoins(int32_t amount);
    void SubtractCoins(int32_t amount);
    void SetCoins(int32_t amount);
    void ClampCoins();

    platform::SaveValue CaptureState() const;
    // "debugMode" must be a bool and "coins" an int (else SaveStateError).
    void RestoreState(const platform::SaveValue& state);

  private:
    void Clamp(int64_t value);
};

}  // namespace ZAROZURIV::DataManagement::SaveSystem
