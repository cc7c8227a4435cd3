#include "horse/GameManager.h"

#include <algorithm>

#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

void GameManager::currentCoins(int32_t value) {
    _coins.value(std::max(value, 0));
}

void GameManager::currentGems(int32_t value) {
    _gems.value(std::max(value, 0));
}

HorseDataSO* GameManager::selectedHorseData() const {
    Horse* roster = horse.get();
    return roster ? roster->horseData.get() : nullptr;
}

namespace {
using Getter = int32_t (GameManager::*)() const;
using Setter = void (GameManager::*)(int32_t);
const bool registered =
    platform::RegisterType<GameManager>("Game::GameManager")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &GameManager::destroyOnLoad)
        .Field("horse", &GameManager::horse)
        .Field("_coins", &GameManager::_coins)
        .Field("_gems", &GameManager::_gems)
        .Property("currentCoins", static_cast<Getter>(&GameManager::currentCoins))
        .Property("currentGems", static_cast<Getter>(&GameManager::currentGems))
        .Property("Instance", &GameManager::Instance)
        .Operation("currentCoins", static_cast<Setter>(&GameManager::currentCoins))
        .Operation("currentGems", static_cast<Setter>(&GameManager::currentGems))
        .Done();
}  // namespace

}  // namespace Game
