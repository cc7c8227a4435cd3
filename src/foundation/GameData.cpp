/*
 * Keeps the coin counter within its bounds and turns the asset into a save state and back. Adding,
 * subtracting, setting and restoring all end in Clamp, which stores the result and notifies
 * listeners.
 */
#include "foundation/GameData.h"

#include "foundation/ISaveable.h"
#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

using platform::SaveValue;

void GameData::AddCoins(int32_t amount) {
    // Widened before adding, so 2147483647 + 1 reaches Clamp as 2147483648 instead of overflowing.
    Clamp(int64_t(coins) + amount);
}
void GameData::SubtractCoins(int32_t amount) {
    Clamp(int64_t(coins) - amount);
}
void GameData::SetCoins(int32_t amount) {
    Clamp(amount);
}
void GameData::ClampCoins() {
    Clamp(coins);
}

void GameData::Clamp(int64_t value) {
    // Below the minimum gives the minimum, else above the maximum the maximum.
    if (value < minMaxCoins.x)
        value = minMaxCoins.x;
    else if (value > minMaxCoins.y)
        value = minMaxCoins.y;
    // The narrowing loses nothing, because the value now lies between two int bounds or equals one
    // of them.
    coins = int32_t(value);
    // Listeners are called even when the clamped number equals the old one.
    if (!onCoinsUpdated.empty()) onCoinsUpdated();
}

SaveValue GameData::CaptureState() const {
    platform::SaveDictionary state;
    state.Set("debugMode", debugMode);
    state.Set("coins", coins);
    return state;
}

void GameData::RestoreState(const SaveValue& state) {
    debugMode = *RequireEntry(state, "debugMode", SaveValue::Kind::Bool).AsBool();
    coins = *RequireEntry(state, "coins", SaveValue::Kind::Int).AsInt();
    // The bounds are not part of the saved state, so a saved 500 under a maximum of 300 becomes
    // 300 here.
    ClampCoins();
}

void RegisterGameData(platform::TypeRegistry& registry) {
    platform::RegisterType<GameData>(registry, "ZAROZURIV::DataManagement::SaveSystem::GameData")
        .Base<platform::DataAsset>()
        .Field("debugMode", &GameData::debugMode)
        .Field("coins", &GameData::coins)
        .Field("minMaxCoins", &GameData::minMaxCoins)
        .Property("DebugMode", &GameData::DebugMode)
        .Property("Coins", &GameData::Coins)
        .Operation("AddCoins", &GameData::AddCoins)
        .Operation("SubtractCoins", &GameData::SubtractCoins)
        .Operation("SetCoins", &GameData::SetCoins)
        .Operation("ClampCoins", &GameData::ClampCoins)
        .Done();
}

}  // namespace ZAROZURIV::DataManagement::SaveSystem
