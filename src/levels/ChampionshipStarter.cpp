/*
 * Turns a click on a level button into a paid scene load. The click stores the button in levelUI,
 * and StartChampionShip then works from that stored reference. Its checks run before anything is
 * taken: an unlocked level, a panel, an idle loader, a horse, and last the costs. After the
 * payment only the stats refresh and the load remain.
 */
#include "levels/ChampionshipStarter.h"

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "levels/EntryCosts.h"
#include "levels/NotFitPopUp.h"
#include "levels/StuntLevelUI.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "scenes/StuntSceneManager.h"

using ZAROZURIV::LevelManagement::EntryCosts;
using ZAROZURIV::LevelManagement::LevelData;

namespace Game {

// The button is kept after the click, so a later direct call to StartChampionShip uses the last
// one handed over.
void ChampionshipStarter::StartChampionShipOnLevelClicked(StuntLevelUI* button) {
    levelUI = button;
    StartChampionShip();
}

void ChampionshipStarter::StartChampionShip() {
    StuntLevelUI* button = levelUI.get();
    const LevelData* level = button ? button->levelData.get() : nullptr;
    if (!level || !level->IsUnlocked()) return;
    // Pay only for a trip that can start: a button outside any panel, or no
    // loader, would take the costs and go nowhere.
    if (!button->selection()) {
        platform::Log::Warning("ChampionshipStarter: the level button has no level panel above it",
                               this);
        return;
    }
    StuntSceneManager* scenes = StuntSceneManager::Instance();
    if (!scenes || scenes->IsLoading()) return;
    GameManager* game = GameManager::Instance();
    HorseDataSO* horse = game ? game->selectedHorseData() : nullptr;
    if (!horse) {
        platform::Log::Warning(
            "ChampionshipStarter: there is no current horse to pay the entry costs", this);
        return;
    }
    // A refused payment changes nothing, so this branch has nothing to give back: with health 20
    // against a cost of 30 the horse keeps 20 and the pop-up receives the level.
    if (!EntryCosts::TryPay(*level, *horse)) {
        NotFitPopUp::Show(notFitPopUp.get(), level);
        return;
    }
    // Refreshed after the payment, so the display can pick up the reduced values; without a stats
    // manager the level still loads.
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
    button->LoadLevel();
}

void RegisterChampionshipStarter(platform::TypeRegistry& registry) {
    platform::RegisterType<ChampionshipStarter>(registry, "Game::ChampionshipStarter")
        .Base<platform::Component>()
        .Field("notFitPopUp", &ChampionshipStarter::notFitPopUp)
        .Operation("StartChampionShipOnLevelClicked",
                   &ChampionshipStarter::StartChampionShipOnLevelClicked)
        .Operation("StartChampionShip", &ChampionshipStarter::StartChampionShip)
        .Done();
}

}  // namespace Game
